/*
 * Shows one photo on a white panel, either at its own size or centred, with a check box that hides
 * it. Loading replaces picture_ and drops the centring; CentraFoto() sets it again, and the event
 * filter on the panel then repeats it at every resize. A click on the panel writes the picture to
 * a temporary file and opens that in the viewer.
 */
#include "masters/forms/photo_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include "core/image_file.h"
#include "masters/record_photos.h"
#include "storage/archive_names.h"

namespace masters {

TFrameVsFt::TFrameVsFt(QWidget* parent) : QFrame(parent) {
  Panel_Foto = new QFrame(this);
  Panel_Foto->setAutoFillBackground(true);
  QPalette white = Panel_Foto->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_Foto->setPalette(white);
  Panel_Foto->setCursor(Qt::PointingHandCursor);
  Panel_Foto->setMinimumSize(160, 120);
  Image_Foto = new QLabel(Panel_Foto);
  Image_Foto->hide();
  CheckBox_VisFoto = new QCheckBox(QStringLiteral("Visualizza Foto"), this);
  CheckBox_VisFoto->setToolTip(QStringLiteral("Visualizza/Nasconde Foto"));
  CheckBox_VisFoto->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel_Foto, 1);
  layout->addWidget(CheckBox_VisFoto);
  Panel_Foto->installEventFilter(this);
  // Ticking the box shows the label only if a picture is loaded.
  connect(CheckBox_VisFoto, &QCheckBox::toggled, this,
          [this](bool shown) { Image_Foto->setVisible(shown && HasPicture()); });
}

// With the box unticked or no element, the image is hidden and no file is read.
void TFrameVsFt::LeggiFoto(storage::PArchivio archive, storage::PuntElem element, bool centre) {
  const bool shown = CheckBox_VisFoto->isChecked() && element != nullptr;
  Image_Foto->setVisible(shown);
  if (!shown) return;
  LeggiFotoDaFile(storage::GetElementPhotoPath(archive, element));
  // Must follow the loading, which resets centred_.
  if (centre) CentraFoto();
}

void TFrameVsFt::LeggiFotoDaFile(const QString& fileName) {
  picture_ = QPixmap();
  centred_ = false;
  const bool exists = QFile::exists(fileName);
  // A file that is not a readable picture clears the picture and hides it.
  if (exists) picture_.load(fileName);
  // Undoes the stretching and size a previous centring may have left.
  Image_Foto->setScaledContents(false);
  Image_Foto->setPixmap(picture_);
  Image_Foto->resize(picture_.size());
  Image_Foto->setVisible(CheckBox_VisFoto->isChecked() && exists && HasPicture());
}

void TFrameVsFt::CentraFoto() {
  // Leaves centred_ false, so later resizes do nothing either.
  if (!HasPicture()) return;
  centred_ = true;
  const PhotoPlace place =
      PlacePhotoInPanel(picture_.width(), picture_.height(), Panel_Foto->width(), Panel_Foto->height());
  Image_Foto->setScaledContents(place.stretched);
  Image_Foto->setGeometry(place.left, place.top, place.width, place.height);
}

bool TFrameVsFt::eventFilter(QObject* watched, QEvent* event) {
  // A centred photo stays centred when the panel gets its size (first showing, resizing).
  if (watched == Panel_Foto && event->type() == QEvent::Resize && centred_) CentraFoto();
  // The label does not handle mouse presses, so a click on the picture also arrives at the panel.
  if (watched == Panel_Foto && event->type() == QEvent::MouseButtonPress && Image_Foto->isVisible() &&
      CheckBox_VisFoto->isChecked() && HasPicture()) {
    const QString temporary = storage::GetTempPhotoPath();
    // The viewer opens only if the temporary copy could be written.
    if (core::WriteImageFile(picture_.toImage(), temporary, "jpg")) OpenPhotoViewer(temporary);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace masters
