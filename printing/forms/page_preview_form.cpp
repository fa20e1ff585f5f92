/*
 * Shows one rendered page in a modal window and lets the user copy, save or print it, or ask for
 * its layout to be edited. Prepare has to run before exec, because the menu commands work on
 * picture_, which it fills. Mouse events of the picture arrive through eventFilter: a release sets
 * the shared preview point, which the hint and the coordinates message then read. The wish to edit
 * leaves the window through PagePreview().EditRequested, not through a return value. The window's
 * size and place are loaded when it is shown and saved in done.
 */
#include "printing/forms/page_preview_form.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/invio_button.h"
#include "core/forms/shell_dialogs.h"
#include "core/help_files.h"
#include "core/image_file.h"
#include "core/messages.h"
#include "core/ui_port.h"
#include "core/window_positions.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"

namespace printing {

namespace {

const QString kFormName = QStringLiteral("FormAntpSt");
const QString kTitle = QStringLiteral("Anteprima di Stampa");

// Holds the busy cursor for one scope, so it is taken off on every way out of the command. Copying
// is deleted because a second destructor would reset the cursor early.
class BusyCursor {
 public:
  BusyCursor() { core::Ui().setBusyCursor(true); }
  ~BusyCursor() { core::Ui().setBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TFormAntpSt::TFormAntpSt(QWidget* parent) : QDialog(parent) {
  setObjectName(kFormName);
  setWindowTitle(kTitle);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  Image1 = new QLabel;
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  Image1->installEventFilter(this);
  ScrollBox1->setWidget(Image1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);
  PopupMenu1 = new QMenu(this);
  ModificaModulo1 = PopupMenu1->addAction(QStringLiteral("Modifica Modulo"), this, &TFormAntpSt::ModificaModuloClick);
  CoordinatePunto1 =
      PopupMenu1->addAction(QStringLiteral("Coordinate punto"), this, &TFormAntpSt::CoordinatePuntoClick);
  CopiaInAppunti1 = PopupMenu1->addAction(QStringLiteral("Copia in appunti"), this, &TFormAntpSt::CopiaInAppuntiClick);
  PopupMenu1->addSeparator();
  // One handler serves the four depths: the lambda carries its own depth into SalvaImmagineClick.
  const auto save = [this](const QString& caption, SavedImageDepth depth) {
    return PopupMenu1->addAction(caption, this, [this, depth] { SalvaImmagineClick(depth); });
  };
  SalvaMonocromatica1 = save(QStringLiteral("Salva immagine monocromatica"), SavedImageDepth::Monochrome);
  Salva8bit1 = save(QStringLiteral("Salva immagine a colori (8 bit)"), SavedImageDepth::Colours8);
  Salva16bit1 = save(QStringLiteral("Salva immagine a colori (16 bit)"), SavedImageDepth::Colours16);
  Salva32bit1 = save(QStringLiteral("Salva immagine a colori (32 bit)"), SavedImageDepth::Unchanged);
  PopupMenu1->addSeparator();
  Stampa1 = PopupMenu1->addAction(QStringLiteral("Stampa"), this, &TFormAntpSt::StampaClick);
  connect(Image1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
  resize(820, 640);
  core::InvioPressesNothing(*this);
}

void TFormAntpSt::Prepare(const QImage& page, bool allowEdit, const QString& caption) {
  // The deep copy keeps the shown picture apart from the shared page bitmap the caller passes in.
  picture_ = page.copy();
  Image1->setPixmap(QPixmap::fromImage(picture_));
  // The scroll area does not resize its widget, so the label takes the picture's size here. That
  // makes a mouse position on the label equal to a pixel of the page.
  Image1->resize(picture_.size());
  ModificaModulo1->setVisible(allowEdit);
  setWindowTitle(caption.isEmpty() ? kTitle : caption);
  // Cleared for each preview, so that a request left by an earlier one is not taken for an answer
  // to this one.
  PagePreview().EditRequested = false;
}

void TFormAntpSt::ModificaModuloClick() {
  // A double click comes here without passing through the menu, so the hidden action is what
  // blocks editing when Prepare got allowEdit false.
  if (!ModificaModulo1->isVisible()) return;
  PagePreview().EditRequested = true;
  accept();
}

void TFormAntpSt::CoordinatePuntoClick() { core::ShowMessageText(PreviewPointMessage()); }

void TFormAntpSt::CopiaInAppuntiClick() {
  BusyCursor busy;
  QGuiApplication::clipboard()->setImage(picture_);
}

void TFormAntpSt::SalvaImmagineClick(SavedImageDepth depth) {
  core::FileChoice choice;
  choice.title = kTitle;
  choice.folder = PreviewImageStartFolder();
  choice.fileName = PagePreview().PreviewImageName;
  choice.filter = PreviewImageFilter();
  const QString chosen = core::ChooseFileToSave(
      choice, [](const QString& name) { return core::ReplaceExtension(name, QStringLiteral("bmp")); });
  if (chosen.isEmpty()) return;
  // Set after the file chooser has closed, so the busy cursor covers the writing and not the
  // user's choice.
  BusyCursor busy;
  if (!SavePreviewImage(picture_, depth, chosen)) core::ShowError(QStringLiteral("Impossibile scrivere ") + chosen);
}

void TFormAntpSt::StampaClick() {
  // Printing goes through a PNG in a temporary file; if that cannot be written, nothing is sent to
  // the printer.
  const QString file = core::GetGraphTempFile();
  if (!core::WriteImageFile(picture_, file, "png")) {
    core::ShowError(QStringLiteral("Impossibile scrivere ") + file);
    return;
  }
  core::PrintImageFile(file);
}

void TFormAntpSt::ImageReleased(int px, int py) {
  PreviewPointAt(px, py);
  Image1->setToolTip(PreviewPointHint());
}

bool TFormAntpSt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1) {
    // The button is not tested, so a right click sets the point too. A double click is preceded by
    // the release of its first click, so the point is already set when editing is asked for.
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      ImageReleased(int(mouse->position().x()), int(mouse->position().y()));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      ModificaModuloClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormAntpSt::showEvent(QShowEvent* event) {
  int& width = loaded_[0];
  int& height = loaded_[1];
  int& top = loaded_[2];
  int& left = loaded_[3];
  // loaded_ holds width, height, top, left, while setGeometry wants left and top first. Without a
  // stored position of positive size, the constructor's 820 by 640 stays.
  if (core::LoadWindowPosition(kFormName, width, height, top, left) && width > 0 && height > 0)
    setGeometry(left, top, width, height);
  QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window all end here, so one place is enough to save the
// position.
void TFormAntpSt::done(int result) {
  core::SaveWindowPosition(kFormName, width(), height(), y(), x(), loaded_[0], loaded_[1], loaded_[2], loaded_[3]);
  QDialog::done(result);
}

void InstallPagePreviewForm() {
  // exec returns when the window is closed, so EditRequested is settled by the time the preview
  // call comes back.
  InstallPagePreviewWindow([](bool allowEdit, const QString& caption) {
    TFormAntpSt form;
    form.Prepare(PagePreview().PreviewPageBitmap, allowEdit, caption);
    form.exec();
  });
  InstallPrinterDevice();
}

}  // namespace printing
