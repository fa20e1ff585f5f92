// The text preview window: the report in an editor, its file commands, edit menu and printing.
#include "printing/forms/form_anteprima_st.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/text_box_tabs.h"
#include "core/forms/window_colours_form.h"
#include "core/messages.h"
#include "core/rich_text.h"
#include "core/routine_calls.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "printing/forms/form_an_st_parametri.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/text_preview.h"

namespace printing {

namespace {

// Shows text in one editor window with two uses: a report taken from the shared TextPreview()
// state, and a text file to read or edit. The same instance serves both for the whole run, so
// PrepareReport and PrepareFileEditor must each set buttons, wrapping and read-only state before
// exec. Files are loaded by Open and written by SaveTo, with PathName as the link between them.
// The document's modified flag decides whether closing asks to save, so loading and saving clear
// it.
const QString kTextPreviewFormName = QStringLiteral("FormAnteprimaSt");
// Stands in PathName for a text without a file: SalvaClick compares with it to know that a name
// must be asked first.
const QString kUnnamedText = QStringLiteral("SenzaNome");
constexpr int kExportModule = 26;  // export and modification of archives

// Adds the extension only where there is none: "elenco" becomes "elenco.rtf", while "note.txt" and
// "elenco.v2" stay as they are.
QString WithRtfExtension(const QString& name) {
  return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".rtf") : name;
}

core::FileChoice TextFileChoice(const QString& folder, const QString& name) {
  core::FileChoice choice;
  choice.title = QStringLiteral("Anteprima dati");
  choice.folder = folder;
  choice.fileName = name;
  choice.filter = core::DialogFilterOf(
      QStringLiteral("Rich text files (*.rtf)|*.rtf|Files di testo (*.txt)|*.txt|Tutti i files|*.*"));
  return choice;
}

}  // namespace

TFormAnteprimaSt::TFormAnteprimaSt(QWidget* parent) : QDialog(parent) {
  setObjectName(kTextPreviewFormName);
  setWindowTitle(TitlePrefix);
  Editor = new QTextEdit;
  Editor->setLineWrapMode(QTextEdit::NoWrap);
  core::KeepTabTypingIn(*Editor);  // the text to print: Tab types a tab
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // Never shown: the label only carries the typeface from which PrepareReport makes the report's
  // font.
  FontStampa = new QLabel(QStringLiteral("Courier New"));
  FontStampa->setFont(QFont(QStringLiteral("Courier New")));
  FontStampa->hide();
  Label1 = new QLabel;
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: blue"));
  BtnStampa = new QPushButton(QStringLiteral("Stampa"));
  BtnSalva = new QPushButton(QStringLiteral("Salva"));
  BtnParametri = new QPushButton(QStringLiteral("Parametri"));
  BtnVisPag = new QPushButton(QStringLiteral("Vis. Pag."));
  BtnEsci = new QPushButton(QStringLiteral("Esci"));
  Panel1 = new QWidget;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* bar = new QHBoxLayout(Panel1);
  bar->addWidget(Label1, 1);
  bar->addWidget(FontStampa);
  for (QPushButton* b : {BtnStampa, BtnVisPag, BtnSalva, BtnParametri, BtnEsci}) bar->addWidget(b);

  MainMenu1 = new QMenuBar;
  QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
  Apri1 = file->addAction(QStringLiteral("Apri"), this, &TFormAnteprimaSt::ApriClick);
  Salva1 = file->addAction(QStringLiteral("Salva"), this, [this] { SalvaClick(); });
  SalvaConNome1 = file->addAction(QStringLiteral("Salva con nome"), this, [this] { SalvaConNomeClick(); });
  Stampa1 = file->addAction(QStringLiteral("Stampa"), this, &TFormAnteprimaSt::Print1Click);
  ImpostaStampante1 =
      file->addAction(QStringLiteral("Imposta stampante"), this, &TFormAnteprimaSt::ImpostaStampanteClick);
  file->addSeparator();
  // reject ends in done, as accept does, so leaving from the menu also asks about unsaved changes.
  Esci1 = file->addAction(QStringLiteral("Esci"), this, &QDialog::reject);
  MenuModifica = MainMenu1->addMenu(QStringLiteral("Modifica"));
  Taglia1 = MenuModifica->addAction(QStringLiteral("Taglia"), Editor, &QTextEdit::cut);
  Copia1 = MenuModifica->addAction(QStringLiteral("Copia"), Editor, &QTextEdit::copy);
  Incolla1 = MenuModifica->addAction(QStringLiteral("Incolla"), Editor, &QTextEdit::paste);
  Cancella1 = MenuModifica->addAction(QStringLiteral("Cancella"), this, &TFormAnteprimaSt::CancellaClick);
  MenuModifica->addSeparator();
  SelezionaECopia1 =
      MenuModifica->addAction(QStringLiteral("Seleziona e copia"), this, &TFormAnteprimaSt::SelezionaECopiaClick);
  SelezionaTutto1 = MenuModifica->addAction(QStringLiteral("Seleziona tutto"), Editor, &QTextEdit::selectAll);
  QMenu* characters = MainMenu1->addMenu(QStringLiteral("&Caratteri"));
  Font1 = characters->addAction(QStringLiteral("Font..."), this, &TFormAnteprimaSt::FontClick);
  QMenu* tools = MainMenu1->addMenu(QStringLiteral("Utilità"));
  Parametri1 = tools->addAction(QStringLiteral("Parametri"), this, &TFormAnteprimaSt::ParametriClick);
  Email1 = tools->addAction(QStringLiteral("E-mail"), this, &TFormAnteprimaSt::EmailClick);
  PopupMenu1 = new QMenu(this);
  PopTaglia = PopupMenu1->addAction(QStringLiteral("Taglia"), Editor, &QTextEdit::cut);
  PopCopia = PopupMenu1->addAction(QStringLiteral("Copia"), Editor, &QTextEdit::copy);
  PopIncolla = PopupMenu1->addAction(QStringLiteral("Incolla"), Editor, &QTextEdit::paste);
  // The edit commands are brought up to date as a menu opens, so the selection and the clipboard
  // need no watching in between.
  connect(MenuModifica, &QMenu::aboutToShow, this, &TFormAnteprimaSt::UpdateEditCommands);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormAnteprimaSt::UpdateEditCommands);
  // A scroll area reports this position in its viewport's coordinates, so the viewport has to map
  // it; the editor itself would be off by its frame.
  connect(Editor, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Editor->viewport()->mapToGlobal(at)); });

  connect(BtnStampa, &QPushButton::clicked, this, &TFormAnteprimaSt::Print1Click);
  // The button closes the window after a successful save, while the menu's "Salva" leaves it open.
  // A refused or abandoned save keeps it open here too. SaveTo has cleared the modified flag by
  // then, so done does not ask again.
  connect(BtnSalva, &QPushButton::clicked, this, [this] {
    if (SalvaClick()) accept();
  });
  connect(BtnParametri, &QPushButton::clicked, this, &TFormAnteprimaSt::ParametriClick);
  connect(BtnVisPag, &QPushButton::clicked, this, &TFormAnteprimaSt::VisPagClick);
  connect(BtnEsci, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Editor, 1);
  layout->addWidget(Panel1);
  resize(860, 620);
  core::InvioPressesNothing(*this);
}

// Sets again whatever PrepareFileEditor may have changed at an earlier showing: hidden buttons,
// read-only text, wrapping and scroll bar. The text, font size and status line come from
// TextPreview(), which must be filled beforehand.
void TFormAnteprimaSt::PrepareReport(const QString& caption) {
  const TextPreviewState& report = TextPreview();
  TitlePrefix = caption;
  BtnParametri->show();
  Parametri1->setVisible(true);
  BtnSalva->hide();
  setWindowTitle(TitlePrefix);
  Editor->setReadOnly(false);
  Editor->setLineWrapMode(QTextEdit::NoWrap);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  BtnStampa->show();
  BtnVisPag->show();
  QFont font = FontStampa->font();
  font.setPointSize(report.fontSize);
  Editor->document()->setDefaultFont(font);
  Editor->setFont(font);
  Editor->setPlainText(report.lines.join(u'\n'));
  Editor->moveCursor(QTextCursor::Start);
  Label1->setText(report.statusText);
  Label1->setStyleSheet(report.statusWarning ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
  // Filling the editor is not an edit: cleared after the text is in, the flag rises only with the
  // user's own changes.
  Editor->document()->setModified(false);
  // The window is reused, so a request left from an earlier showing would make ShowReport return
  // true again.
  ParametersRequested = false;
}

// False only when CreateHelpStubFile fails for a named file. An abandoned file choice or a blank
// name gives true with an empty, unnamed text.
bool TFormAnteprimaSt::PrepareFileEditor(const TextFileEditorRequest& request) {
  // The prefix serves Open, which adds the file's name: title "Note" and file "elenco.rtf" show as
  // "Note - elenco.rtf". Until a file is opened the plain title stands.
  TitlePrefix = request.title + QStringLiteral(" - ");
  Label1->clear();
  BtnStampa->setVisible(request.showPrint);
  BtnVisPag->setVisible(request.showPrint);
  BtnParametri->hide();
  Parametri1->setVisible(false);
  BtnSalva->setVisible(request.editable);
  setWindowTitle(request.title);
  Editor->setReadOnly(!request.editable);
  // Text to read wraps at the window's width and needs no horizontal bar; text to edit keeps its
  // lines whole and scrolls.
  Editor->setLineWrapMode(request.editable ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
  Editor->setHorizontalScrollBarPolicy(request.editable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Emptied and unnamed before a file is chosen, so that an abandoned choice does not leave the
  // previous text, or its path for "Salva" to write to.
  Editor->clear();
  Editor->document()->setModified(false);
  PathName = kUnnamedText;
  if (request.askForFile) {
    const QString chosen = core::Ui().chooseOpenFile(TextFileChoice(DialogFolder(), QString()));
    if (!chosen.isEmpty()) Open(chosen);
  } else if (!request.fileName.trimmed().isEmpty()) {
    if (!CreateHelpStubFile(request.fileName)) return false;
    Open(request.fileName);
  }
  return true;
}

// Returns when the window closes, true if "Parametri" was pressed during this showing. The result
// of exec cannot tell, since "Esci" and "Parametri" both reject.
bool TFormAnteprimaSt::ShowReport(const QString& caption) {
  PrepareReport(caption);
  exec();
  return ParametersRequested;
}

// The exchange folder when one is set, else the data folder; worked out at each use, so a changed
// setting counts at once.
QString TFormAnteprimaSt::DialogFolder() const {
  const core::WorkingFolder& exchange = core::WorkingFolders().ExchangeFolder;
  return exchange.isBlank() ? core::WorkingFolders().DataFolder : exchange.path();
}

// PathName keeps the name as given. The extension is added only for reading, and SaveTo adds it in
// the same way, so "elenco" is read from and written to "elenco.rtf".
void TFormAnteprimaSt::Open(const QString& name) {
  PathName = name;
  setWindowTitle(TitlePrefix + QFileInfo(name).fileName());
  core::LoadRichTextFile(WithRtfExtension(name), *Editor->document());
  Editor->moveCursor(QTextCursor::Start);
  Editor->document()->setModified(false);
}

void TFormAnteprimaSt::ApriClick() {
  const QString chosen = core::Ui().chooseOpenFile(TextFileChoice(DialogFolder(), QString()));
  if (!chosen.isEmpty()) Open(chosen);
}

// True only when the file has been written. The modified flag is cleared after the write, so a
// refused or failed save still makes done ask on closing.
bool TFormAnteprimaSt::SaveTo(const QString& path) {
  if (!core::CheckModuleAccess(kExportModule, true, true)) return false;
  const QString target = WithRtfExtension(path);
  if (!core::WriteFileBytes(target, core::WriteRichText(*Editor->document()))) {
    core::ShowError(QStringLiteral("Impossibile scrivere ") + target);
    return false;
  }
  Editor->document()->setModified(false);
  return true;
}

// The result matters to the callers: done and the "Salva" button close the window only on true.
bool TFormAnteprimaSt::SalvaClick() {
  if (PathName == kUnnamedText) return SalvaConNomeClick();
  return SaveTo(PathName);
}

bool TFormAnteprimaSt::SalvaConNomeClick() {
  // Checked before the dialog, so a user without the right is not asked for a name first. SaveTo
  // checks as well, for saves that come straight from SalvaClick.
  if (!core::CheckModuleAccess(kExportModule, true, true)) return false;
  // An unnamed text offers an empty name instead of the placeholder.
  const QString chosen = core::ChooseFileToSave(
      TextFileChoice(DialogFolder(), PathName == kUnnamedText ? QString() : PathName), WithRtfExtension);
  if (chosen.isEmpty()) return false;
  PathName = chosen;
  setWindowTitle(TitlePrefix + QFileInfo(chosen).fileName());
  return SaveTo(PathName);
}

// The dialog works on the shared TextPrinter(), so the settings chosen here are the ones the pages
// are painted with.
void TFormAnteprimaSt::Print1Click() {
  QPrintDialog dialog(&TextPrinter(), this);
  if (!RunPrintDialog(dialog)) return;
  TextPrinter().setDocName(PathName);
  // Watched as every print is: a queue that refuses the job, or a page that cannot be drawn, is told.
  core::PrintOnPrinter(TextPrinter(), [this] { return PaintTextPages(*Editor->document(), TextPrinter(), false) > 0; });
}

void TFormAnteprimaSt::ImpostaStampanteClick() { RunPrinterSetup(); }

// The flag is set before reject, which ends exec and lets ShowReport return it. An edited text
// still passes through the question in done.
void TFormAnteprimaSt::ParametriClick() {
  ParametersRequested = true;
  reject();
}

// The graphic preview takes a file, so the text as it stands, unsaved changes included, goes to a
// temporary one, overwritten each time. PathName and the modified flag stay untouched: this does
// not count as saving.
void TFormAnteprimaSt::VisPagClick() {
  const QString file = core::WorkingFolders().TempFolder + QStringLiteral("Anteprima.rtf");
  if (!core::WriteFileBytes(file, core::WriteRichText(*Editor->document()))) {
    core::ShowError(QStringLiteral("Impossibile scrivere ") + file);
    return;
  }
  ShowGraphicPreview(file);
}

// The mail form of the e-invoices, by name: the print engine includes none of them.
void TFormAnteprimaSt::EmailClick() { core::calls::SendTextByEmail({.to = QString(), .text = Editor->toPlainText()}); }

// Applies to the selected text or, with no selection, to what is typed next; a cancelled dialog
// changes nothing.
void TFormAnteprimaSt::FontClick() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, Editor->currentFont(), this);
  if (ok) Editor->setCurrentFont(chosen);
}

// Unlike "Taglia", leaves the clipboard as it was.
void TFormAnteprimaSt::CancellaClick() { Editor->textCursor().removeSelectedText(); }

void TFormAnteprimaSt::SelezionaECopiaClick() {
  Editor->selectAll();
  Editor->copy();
}

void TFormAnteprimaSt::UpdateEditCommands() {
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  // The clipboard may give no data at all, hence the null test; without text in it, a picture for
  // instance, "Incolla" stays disabled.
  const bool canPaste = clipboard != nullptr && clipboard->hasText();
  const bool selected = Editor->textCursor().hasSelection();
  for (QAction* a : {Incolla1, PopIncolla}) a->setEnabled(canPaste);
  for (QAction* a : {Taglia1, Copia1, Cancella1, PopTaglia, PopCopia}) a->setEnabled(selected);
}

void TFormAnteprimaSt::showEvent(QShowEvent* event) {
  // Kept in place_ until done, which hands it to KeepWindowPosition on closing.
  place_ = core::RestoreWindowPosition(*this, kTextPreviewFormName);
  const core::ShownWindowColours colours = core::CurrentWindowColours();
  core::PaintBackground(*this, colours.window);
  core::PaintBackground(*Panel1, colours.panel);
  QDialog::showEvent(event);
}

// Every accept and reject comes through here, so the question about changes is asked in one place.
// Answer 0 stays, 1 saves first, and another answer closes without saving.
void TFormAnteprimaSt::done(int result) {
  if (Editor->document()->isModified()) {
    core::BoxRequest question;
    question.title = windowTitle();
    question.text = QStringLiteral("Salvare le modifiche %1?").arg(PathName);
    question.showCancel = true;
    const int answer = core::Ui().showBox(question).answer;
    if (answer == 0) return;  // Annulla: the window stays
    // A text that could not be saved keeps the window open: nothing is lost.
    if (answer == 1 && !SalvaClick()) return;
  }
  // Reached only once the text is unchanged, saved or given up, so emptying the reused editor
  // loses nothing that was to be kept.
  Editor->clear();
  core::KeepWindowPosition(*this, kTextPreviewFormName, place_);
  QDialog::done(result);
}

// Both functions installed here share the one window, so each prepares it in full before showing
// it.
void InstallTextPreviewForm() {
  static core::FormOnFirstUse<TFormAnteprimaSt> form;  // the window, installed once for the run
  InstallTextPreviewWindow([](const QString& caption) { return form.get()->ShowReport(caption); });
  InstallTextFileEditorWindow([](const TextFileEditorRequest& request) {
    form.get()->PrepareFileEditor(request);  // shown even when the file could not be made
    form.get()->exec();
  });
  // The parameters dialog is installed along with the preview, so one call at start-up covers
  // both.
  InstallPrintParametersForm();
}

}  // namespace printing
