/*
 * Shows one picture in a modal window, at its own size or fitted. No layout is used: FitPicture()
 * places the picture and the two corner buttons by hand, so it runs after loading, after each
 * resize and after a change of mode. The mode lives in the shared customisation, not in the
 * window, so the next viewer opens with the one last chosen.
 */
#include "masters/forms/photo_viewer_form.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "core/custom_parameters_state.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "masters/record_photos.h"

namespace masters {

namespace {

QToolButton* CornerButton(QWidget* parent, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TFormCatImg::TFormCatImg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Visualizza Foto"));
  setAutoFillBackground(true);
  QPalette cream = palette();
  cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  setPalette(cream);
  Image1 = new QLabel(this);
  Image1->setScaledContents(true);
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on the picture closes the window
  SpeedButton1 = CornerButton(this, QStringLiteral("↔"), QStringLiteral("Ingrandisci/Riduci"));
  SpeedButton2 = CornerButton(this, QStringLiteral("✕"), QStringLiteral("Chiudi"));
  Adatta1 = new QAction(QStringLiteral("Ingrandisci/Riduci"), this);
  Chiudi1 = new QAction(QStringLiteral("Chiudi"), this);
  addAction(Adatta1);
  addAction(Chiudi1);
  // The window's actions form its right-click menu, which is why only the left button closes it.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormCatImg::AdattaClick);
  connect(Adatta1, &QAction::triggered, this, &TFormCatImg::AdattaClick);
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::accept);
  connect(Chiudi1, &QAction::triggered, this, &QDialog::accept);
  resize(640, 480);
  core::InvioPressesNothing(*this);
}

// An unreadable file still reaches FitPicture(), which then hides the label.
void TFormCatImg::LoadPicture(const QString& fileName) {
  picture_ = QPixmap();
  // A file that is not a readable picture leaves the window empty.
  if (QFile::exists(fileName)) picture_.load(fileName);
  Image1->setPixmap(picture_);
  FitPicture();
}

void TFormCatImg::FitPicture() {
  // Placed from the right edge inwards: at width 640 and buttons 24 wide, the closing one starts
  // at 640 - 24 - 4 = 612 and the other at 612 - 24 - 2 = 586.
  SpeedButton2->move(width() - SpeedButton2->sizeHint().width() - 4, 4);
  SpeedButton1->move(SpeedButton2->x() - SpeedButton1->sizeHint().width() - 2, 4);
  // Keeps both buttons above the picture, which may cover the same corner.
  SpeedButton1->raise();
  SpeedButton2->raise();
  if (picture_.isNull()) {
    Image1->hide();
    return;
  }
  const PhotoPlace place = PlacePhotoInViewer(picture_.width(), picture_.height(), width(), height(),
                                              core::Customisation().PhotoFitToWindow);
  Image1->setGeometry(place.left, place.top, place.width, place.height);
  Image1->show();
}

// The flag is switched first because FitPicture() reads it.
void TFormCatImg::AdattaClick() {
  core::Customisation().PhotoFitToWindow = !core::Customisation().PhotoFitToWindow;
  FitPicture();
}

void TFormCatImg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitPicture();
}

void TFormCatImg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) accept();
  QDialog::mousePressEvent(event);
}

namespace {

class PhotoViewerForm : public PhotoViewer {
 public:
  // Each photo gets a new window, destroyed on return. The position is restored after loading; a
  // change of size refits the picture through resizeEvent().
  void run(const QString& fileName) override {
    TFormCatImg form;
    form.LoadPicture(fileName);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormCatImg"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormCatImg"), place);
  }
};

}  // namespace

void InstallPhotoViewerForm() {
  // Static because the installer receives only its address.
  static PhotoViewerForm viewer;  // the window, installed once for the run
  InstallPhotoViewer(&viewer);
}

}  // namespace masters
