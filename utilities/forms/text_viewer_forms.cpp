// The text window and the rich-text viewer.
#include "utilities/forms/text_viewer_forms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/window_colours_form.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/rich_text.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "core/window_colours.h"
#include "core/working_folders.h"

namespace utilities {

namespace text_viewer_forms {

// Opens two modal windows, one for plain text and one for rich text, and prints what they hold.
// InstallTextViewerForms hands over a TextViewerOpener, which builds a new window for each
// request, lets Show fill it, runs it and reads the outcome before the window is destroyed. The
// constructors set defaults and placeholder text that Show then replaces where the request says
// so. The shared base KeptPlaceDialog restores the place at the first show and stores it in done.
// Plain text is printed line by line through MemoLines and PrintTextLines, rich text by its own
// QTextDocument.
QFont FixedPitchFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  return font;
}

// setPointSize needs a size above 0; ShowMemoText asks for a custom font only when the size is
// above 1 and the name is not blank.
QFont MemoFontOf(const MemoFont& m) {
  QFont font(m.name);
  font.setPointSize(m.size);
  font.setBold(m.styles.bold);
  font.setItalic(m.styles.italic);
  font.setUnderline(m.styles.underline);
  font.setStrikeOut(m.styles.strikeOut);
  return font;
}

// Walks the text blocks, so a line wrapped on screen still counts as one line. An empty memo has
// one empty block and gives a list with one empty string, not an empty list.
QStringList MemoLines(const QPlainTextEdit& memo) {
  QStringList lines;
  for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) lines.append(b.text());
  return lines;
}

// The button is created without a parent; addWidget gives it the panel that owns the row's layout,
// and the panel then deletes it.
QPushButton* AddButton(QHBoxLayout* row, const QString& caption, const QString& hint = {}) {
  auto* button = new QPushButton(caption);
  if (!hint.isEmpty()) button->setToolTip(hint);
  row->addWidget(button);
  return button;
}

class TextViewerOpener : public TextViewerWindows {
 public:
  TextWindowResult runTextWindow(const TextWindowRequest& request) override {
    TFormAgg form;
    form.Show(request);
    // Here the window itself is never shown: Show has set the text and font, and only the print
    // dialog appears. Since showEvent does not run, no window place is loaded or stored either.
    if (request.printNow) {
      form.PrintMemoText();
      return form.Result();
    }
    form.exec();
    return form.Result();
  }
  bool runRichTextViewer(const RichTextViewerRequest& request) override {
    TFormVisMan form;
    form.Show(request);
    form.exec();
    return form.Saved();
  }
};

}  // namespace text_viewer_forms

using namespace text_viewer_forms;

TFormAgg::TFormAgg(QWidget* parent) : KeptPlaceDialog(parent) {
  setObjectName(QStringLiteral("FormAgg"));
  setWindowTitle(kTextWindowCaption);
  resize(640, 460);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  // This font stays when the request sets fixedFont without customFont; otherwise Show replaces
  // it.
  Memo1->setFont(FixedPitchFont());
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setPlainText(kTextWindowEmptyText);
  layout->addWidget(Memo1, 1);
  auto* panel = new QWidget(this);
  core::PaintBackground(*panel, core::WindowColours().PanelColor);
  auto* row = new QHBoxLayout(panel);
  row->addStretch(1);
  BitBtn_OK = AddButton(row, QStringLiteral("OK"));
  BitBtn_Stampa = AddButton(row, QStringLiteral("Stampa"));
  BitBtn_Chiudi = AddButton(row, QStringLiteral("Chiudi"));
  layout->addWidget(panel);
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  connect(BitBtn_OK, &QPushButton::clicked, this, &TFormAgg::BitBtn_OKClick);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] {
    // closeAfterPrint_ is read at the click, so the value Show sets later than this connection
    // counts. A cancelled or failed print leaves the window open, and closing this way does not
    // set saved_.
    if (PrintMemoText() && closeAfterPrint_) accept();
  });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *BitBtn_OK);
}

void TFormAgg::Show(const TextWindowRequest& request) {
  setWindowTitle(request.title);
  Memo1->setPlainText(request.lines.join(QLatin1Char('\n')));
  // A custom font wins over fixedFont; with neither of them the memo takes the application's font.
  if (request.customFont) {
    Memo1->setFont(MemoFontOf(request.font));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, core::QtWindowColour(quint32(request.font.colour), *Memo1));
    Memo1->setPalette(palette);
  } else if (!request.fixedFont) {
    Memo1->setFont(QApplication::font());
  }
  BitBtn_OK->setVisible(request.okShown);
  BitBtn_Stampa->setVisible(request.printShown);
  closeAfterPrint_ = request.closeAfterPrint;
  if (request.noWrap) {
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  Memo1->setReadOnly(!request.editable);
  Memo1->setFocus();
}

// The lines are the memo's present text even when the window was closed with "Chiudi", so a caller
// must look at saved before it uses them.
TextWindowResult TFormAgg::Result() const { return {.saved = saved_, .printed = printed_, .lines = MemoLines(*Memo1)}; }

void TFormAgg::BitBtn_OKClick() {
  saved_ = true;
  accept();
}

QFont TFormAgg::PrintFont() const {
  QFont font = Memo1->font();
  // The memo's default font is sized in pixels, which would come out tiny at a printer's
  // resolution; a point size replaces it and keeps the physical height. A setting of 0 or less
  // becomes 1, as Qt accepts only positive sizes.
  font.setPointSize(std::max(1, core::SystemData().PrintFontSize));
  return font;
}

bool TFormAgg::PrintMemoText() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The busy cursor starts only after the dialog is accepted, so the early return above has
  // nothing to undo.
  core::Ui().setBusyCursor(true);
  const bool printed =
      core::PrintOnPrinter(printer, [&] { return PrintTextLines(printer, MemoLines(*Memo1), PrintFont()) > 0; });
  core::Ui().setBusyCursor(false);
  // One successful print is remembered: a later attempt that fails does not turn printed_ back to
  // false.
  printed_ = printed_ || printed;
  return printed;
}

void KeptPlaceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get several show events, for instance when hidden and shown again; only the first
  // restores the place, so a window the user has moved since is not pulled back. The object name
  // is the key, so the constructors must set it before the first show.
  if (!positionLoaded_) {
    position_ = core::RestoreWindowPosition(*this, objectName());
    positionLoaded_ = true;
  }
}

// QDialog's accept and reject both end here, so one override covers the buttons and the window's
// close box. The place is stored before QDialog::done hides the window, and only if it was loaded,
// which leaves a never shown dialog's entry alone.
void KeptPlaceDialog::done(int result) {
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

TFormVisMan::TFormVisMan(QWidget* parent) : KeptPlaceDialog(parent) {
  setObjectName(QStringLiteral("FormVisMan"));
  setWindowTitle(kRichTextViewerCaption);
  resize(760, 540);
  auto* layout = new QVBoxLayout(this);
  RichEdit1 = new QTextEdit(this);
  RichEdit1->setReadOnly(true);
  RichEdit1->setPlainText(kRichTextViewerEmptyText);
  // Taken before any zoom, as the 100% size that applyZoom scales from. Qt gives -1 for a font
  // sized in pixels, and applyZoom then does nothing.
  baseFontSize_ = RichEdit1->font().pointSizeF();
  layout->addWidget(RichEdit1, 1);
  auto* panel = new QWidget(this);
  core::PaintBackground(*panel, core::WindowColours().PanelColor);
  auto* row = new QHBoxLayout(panel);
  BitBtn_Stampa = AddButton(row, QStringLiteral("Stampa"));
  BitBtn_ZoomMeno = AddButton(row, QStringLiteral("Zoom -"), QStringLiteral("Riduce la dimensione del testo"));
  BitBtn_ZoomPiu = AddButton(row, QStringLiteral("Zoom +"), QStringLiteral("Aumenta la dimensione del testo"));
  row->addStretch(1);
  BitBtn_Salva = AddButton(row, QStringLiteral("Salva"), QStringLiteral("Salva eventuali variazioni effettuate"));
  BitBtn_Word = AddButton(row, QStringLiteral(" Word"), QStringLiteral("Apre il programma Word (solo se installato) "));
  BitBtn_Chiudi = AddButton(row, QStringLiteral("Chiudi"));
  layout->addWidget(panel);
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormVisMan::StampaClick);
  connect(BitBtn_ZoomMeno, &QPushButton::clicked, this, &TFormVisMan::ZoomMinusClick);
  connect(BitBtn_ZoomPiu, &QPushButton::clicked, this, &TFormVisMan::ZoomPlusClick);
  connect(BitBtn_Salva, &QPushButton::clicked, this, &TFormVisMan::SalvaClick);
  connect(BitBtn_Word, &QPushButton::clicked, this, &TFormVisMan::WordClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPressesNothing(*this);
}

void TFormVisMan::Show(const RichTextViewerRequest& request) {
  saved_ = false;
  if (!request.title.isEmpty()) setWindowTitle(request.title);
  fileName_ = request.fileName;
  // Without a separate target, "Salva" writes back to the file that was read.
  saveFileName_ = request.saveFileName.isEmpty() ? request.fileName : request.saveFileName;
  // When there is no such file, the placeholder text from the constructor stays in the window.
  if (QFileInfo(fileName_).isFile()) {
    QTextDocument* document = RichEdit1->document();
    core::LoadRichTextFile(fileName_, *document);
  }
  // Loading leaves the cursor after the text, where the window would scroll: it opens at the
  // start, with the title in sight.
  RichEdit1->moveCursor(QTextCursor::Start);
  BitBtn_Stampa->setVisible(request.showPrint);
  // The button needs both the request and a configured program, so it is hidden when there is
  // nothing to start.
  BitBtn_Word->setVisible(request.showWord && !TextViewers().WordProcessorProgram.isEmpty());
  BitBtn_Salva->setVisible(request.editable);
  RichEdit1->setReadOnly(!request.editable);
}

void TFormVisMan::applyZoom() {
  if (baseFontSize_ <= 0) return;
  QFont font = RichEdit1->font();
  // Scales from the base size and not from the present one, so repeated steps do not pile up
  // rounding: a base of 10 points at zoom_ 120 gives 12, and back at 100 exactly 10.
  font.setPointSizeF(baseFontSize_ * zoom_ / 100.0);
  RichEdit1->document()->setDefaultFont(font);
}

void TFormVisMan::ZoomMinusClick() {
  zoom_ = ZoomedOut(zoom_);
  applyZoom();
}

void TFormVisMan::ZoomPlusClick() {
  zoom_ = ZoomedIn(zoom_);
  applyZoom();
}

void TFormVisMan::SalvaClick() {
  core::RichTextFile file{.path = saveFileName_, .readAsRichText = true, .loaded = true};
  // Marks the document as changed, so it reaches the save in that state even if the user typed
  // nothing.
  RichEdit1->document()->setModified(true);
  // The target folder is made first; mkpath also succeeds when it already exists. If either step
  // fails, the window stays open with the text still in it and saved_ is not set.
  if (!QDir().mkpath(QFileInfo(saveFileName_).absolutePath()) ||
      !core::SaveRichTextFile(file, *RichEdit1->document())) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + saveFileName_);
    return;
  }
  saved_ = true;
  accept();
}

void TFormVisMan::WordClick() {
  // Closes the viewer without setting saved_, so edits not yet saved are dropped. The object
  // outlives this call, because exec returns only once the click handler has ended.
  reject();
  const QString program = TextViewers().WordProcessorProgram;
  if (program.isEmpty()) return;
  core::StartOutsideProgram({.program = program,
                             .arguments = {core::GetHelpFolderFile(QStringLiteral("PelmarwMan.rtf"))},
                             .workingFolder = core::WorkingFolders().ProgramFolder});
}

void TFormVisMan::StampaClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Set before printing starts, since the print job takes its name when the painter begins on the
  // printer.
  printer.setDocName(windowTitle());
  core::PrintOnPrinter(printer, [&] {
    RichEdit1->document()->print(&printer);
    return true;
  });
}

int PrintTextLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font) {
  QPainter painter(&device);
  if (!painter.isActive()) return 0;
  painter.setFont(font);
  // Measured for the device and not the screen, so the heights are in the same units as the page
  // rectangle.
  const QFontMetrics metrics(painter.font(), &device);
  const QRect page = painter.viewport();
  const int lineHeight = qMax(1, metrics.lineSpacing());
  int pages = 1;
  // y is the baseline of the line, so the first one sits one ascent below the top edge.
  int y = metrics.ascent();
  for (const QString& line : lines) {
    // Tested before drawing, so text that exactly fills a page adds no blank one. With height 100,
    // ascent 8, descent 2 and spacing 10 the baselines run from 8 to 98, ten lines; the eleventh,
    // at 108, goes to a new page at 8.
    if (y > page.height() - metrics.descent()) {
      device.newPage();
      ++pages;
      y = metrics.ascent();
    }
    painter.drawText(0, y, line);
    y += lineHeight;
  }
  // An empty list still gives 1, as the painter has already opened the first page; 0 means only
  // that painting could not start.
  return pages;
}

void InstallTextViewerForms() {
  static TextViewerOpener opener;  // the window, installed once for the run
  InstallTextViewerWindows(&opener);
}

}  // namespace utilities
