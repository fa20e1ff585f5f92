// TFormVisMes: the information window.
#include "setup/forms/info_window_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/outside_programs.h"
#include "core/rich_text.h"
#include "setup/about_box.h"

namespace setup {

// Shows a rich text file in a window with zoom, printing and optional links. The file is loaded
// once into original_, which is never displayed; the browser gets a clone, and each zoom step
// replaces that clone with a new one scaled from original_. Links in the text and the two link
// labels both end in OpenWithItsProgram. The window's position is restored at the first show and
// handed back for keeping when the dialog finishes.
TFormVisMes::TFormVisMes(const InfoWindowRequest& request, QWidget* parent) : QDialog(parent) {
  // This name is passed both to RestoreWindowPosition and to KeepWindowPosition, so the two calls
  // must go on using the same one.
  setObjectName(QStringLiteral("TFormVisMes"));
  setWindowTitle(request.caption.isEmpty() ? QStringLiteral("Informazioni") : request.caption);
  NuovoRichEdit = new QTextBrowser(this);
  // With link opening off, a click leaves the displayed document in place and only emits
  // anchorClicked, which is connected below.
  NuovoRichEdit->setOpenLinks(false);
  NuovoRichEdit->setOpenExternalLinks(false);
  original_ = new QTextDocument(this);
  core::LoadRichTextFile(request.fileName, *original_);
  // Base size for text that has no point size of its own; ApplyZoom scales it like any other size.
  baseSize_ = original_->defaultFont().pointSizeF();
  NuovoRichEdit->setDocument(original_->clone(this));
  connect(NuovoRichEdit, &QTextBrowser::anchorClicked, this,
          [](const QUrl& url) { core::OpenWithItsProgram(url.toString()); });
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
  Button_Ridc = new QPushButton(QStringLiteral("−"), this);
  Button_Ridc->setToolTip(QStringLiteral("Zoom -"));
  Button_Ingr = new QPushButton(QStringLiteral("+"), this);
  Button_Ingr->setToolTip(QStringLiteral("Zoom +"));
  Button_Ridc->setFixedWidth(36);
  Button_Ingr->setFixedWidth(36);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ridc, &QPushButton::clicked, this, &TFormVisMes::ZoomOutClick);
  connect(Button_Ingr, &QPushButton::clicked, this, &TFormVisMes::ZoomInClick);
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    core::PrintOnPrinter(printer, [&] {
      // Prints the document on display, so the current zoom also applies to the paper.
      NuovoRichEdit->document()->print(&printer);
      return true;
    });
  });
  Button_Stampa->setVisible(request.showPrint);

  Panel3 = new QWidget(this);
  Label4_Agg = new QLabel(QStringLiteral("Aggiornamenti"), Panel3);
  Label4_Agg->setToolTip(
      QStringLiteral("Informazioni sugli aggiornamenti GRATUITI del programma dal nostro sito web ") +
      MakerUpdatesPage());
  Label2_Video = new QLabel(QStringLiteral("Videocorsi"), Panel3);
  Label2_Video->setToolTip(QStringLiteral("Consente la visualizzazione di Video Corsi Su YouTube"));
  for (QLabel* l : {Label4_Agg, Label2_Video}) {
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    l->installEventFilter(this);
  }
  auto* links = new QHBoxLayout(Panel3);
  links->setContentsMargins(0, 0, 0, 0);
  links->addWidget(new QLabel(QStringLiteral("Informazioni su:"), Panel3));
  links->addWidget(Label4_Agg);
  links->addWidget(Label2_Video);
  links->addStretch();
  // A link to a page the installation does not have would open nothing.
  Label4_Agg->setVisible(!MakerUpdatesPage().isEmpty());
  Label2_Video->setVisible(!MakerVideoCoursesPage().isEmpty());
  // isHidden is used because isVisible would be false for both labels while the dialog itself is
  // not yet shown. The panel goes away when both of its links are hidden, even if the request asks
  // for links.
  Panel3->setVisible(request.showLinks && !(Label4_Agg->isHidden() && Label2_Video->isHidden()));

  Panel2 = new QWidget(this);
  Label2 = new QLabel(request.label2Text, Panel2);
  Label3 = new QLabel(request.label3Text, Panel2);
  auto* p2 = new QVBoxLayout(Panel2);
  p2->setContentsMargins(0, 0, 0, 0);
  p2->addWidget(Label2);
  p2->addWidget(Label3);
  // The panel depends on label2Text alone: a label3Text given without it stays hidden.
  Panel2->setVisible(!request.label2Text.isEmpty());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button_Ridc);
  buttons->addWidget(Button_Ingr);
  buttons->addWidget(Panel3, 1);
  buttons->addWidget(Button_Stampa);
  buttons->addWidget(close);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Panel2);
  main->addWidget(NuovoRichEdit, 1);
  main->addLayout(buttons);
  resize(640, 480);
  NuovoRichEdit->setFocus();
  core::InvioPressesNothing(*this);
}

// Every piece of text is drawn at its own size times the zoom, from the document as loaded.
void TFormVisMes::ApplyZoom() {
  // Starting again from original_ keeps rounding and the lower limit from adding up: after zooming
  // out and back to 100, the sizes are the loaded ones.
  QTextDocument* zoomed = original_->clone(this);
  QTextCursor cursor(zoomed);
  for (QTextBlock block = zoomed->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat format = fragment.charFormat();
      // A fragment without an explicit size reports 0 and takes baseSize_. At zoom_ 150 a 12 point
      // fragment becomes 18, and one without a size on a base of 10 becomes 15. The result is held
      // at 1 point or more, since a font size must be positive.
      const double size = format.fontPointSize() > 0 ? format.fontPointSize() : baseSize_;
      format.setFontPointSize(std::max(1.0, size * zoom_ / 100.0));
      cursor.setPosition(fragment.position());
      // Moving with KeepAnchor selects exactly this fragment, so the format set next touches no
      // other text.
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  QTextDocument* previous = NuovoRichEdit->document();
  NuovoRichEdit->setDocument(zoomed);
  // Clones belong to the dialog, not to the browser, so setDocument does not free them and they
  // would pile up with each zoom step. The old one is deleted only after the browser has let go of
  // it, and original_ is spared because later zooms clone it.
  if (previous != original_) delete previous;
}

void TFormVisMes::ZoomOutClick() {
  zoom_ = ZoomOutStep(zoom_);
  ApplyZoom();
}

void TFormVisMes::ZoomInClick() {
  zoom_ = ZoomInStep(zoom_);
  ApplyZoom();
}

bool TFormVisMes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label4_Agg) core::OpenWithItsProgram(MakerUpdatesPage());
    if (watched == Label2_Video) core::OpenWithItsProgram(MakerVideoCoursesPage());
  }
  // The event is passed on even after a link was opened, so the label still handles the release
  // itself.
  return QDialog::eventFilter(watched, event);
}

void TFormVisMes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show restores the position; showing the dialog again leaves it where the user
  // moved it.
  if (positionLoaded_) return;
  positionLoaded_ = true;
  position_ = core::RestoreWindowPosition(*this, objectName());
}

// accept, reject and the window's close button all end here, so each way of closing keeps the
// position. A dialog that was never shown has loaded no position and stores none. The saving comes
// before QDialog::done, which hides the window.
void TFormVisMes::done(int r) {
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(r);
}

}  // namespace setup
