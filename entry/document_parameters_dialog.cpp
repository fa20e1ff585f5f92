// The document parameters form's logic and ShowDocumentParametersForm, the service that opens
// it from the menus.
#include "entry/document_parameters_dialog.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

#include "core/access_rights.h"
#include "core/command_routines.h"
#include "core/file_dialogs.h"
#include "core/format_code_chooser.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "documents/header_answers.h"
#include "entry/deadline_hooks.h"
#include "entry/editor_einvoice_hooks.h"
#include "entry/email_texts.h"
#include "entry/entry_services.h"
#include "entry/parameter_form_controls.h"
#include "entry/parameter_form_pages.h"
#include "entry/parameter_grid_files.h"
#include "entry/stock_hooks.h"
#include "printing/printing_services.h"
#include "storage/archive_structure_editor.h"
#include "storage/archive_structure_services.h"
#include "storage/archive_types.h"
#include "storage/field_tables.h"

namespace entry {

namespace document_parameters_dialog {

// Edits one document kind's parameters through a set of named controls that an installed window
// displays. The service checks access, loads the kind's parameters and runs a session; the session
// fills the controls, its actions rework them, and confirm() reads them back and saves them with
// the email texts. Importing or restoring defaults replaces the loaded parameters at once, before
// any confirmation, which is why the service reloads them from file when the window closes. A
// copied column setup lives in shared state, while copied question grids live in files.
DocumentParametersDialog* installed = nullptr;

// The position matters: the entry at index 0 labels question 1, and the 17 entries cover questions
// 1 to 17.
const char* const kFreeFieldDefaultLabels[] = {"Pagamento",
                                               "Banca/Annotazioni",
                                               "Annotazioni",
                                               "Codice Agente",
                                               "Codice Sub-Agente",
                                               "Codice Punto Vendita GDO",
                                               "Causale trasporto",
                                               "Trasporto a mezzo",
                                               "Inizio trasporto",
                                               "Aspetto dei beni",
                                               "Porto",
                                               "N. colli",
                                               "Vettore Nome",
                                               "Vettore Indirizzo",
                                               "Codice ABI",
                                               "Codice CAB",
                                               "Codice IBAN"};

QString DefaultQuestionLabel(int field) {
  if (field >= 1 && field <= int(std::size(kFreeFieldDefaultLabels)))
    return QString::fromLatin1(kFreeFieldDefaultLabels[field - 1]);
  // Questions 18 to 26 and those from 30 on have no default label and give empty text.
  switch (field) {
    case 27: return QStringLiteral("Codice ...");
    case 28: return QStringLiteral("Codice Fornitore GDO");
    case 29: return QStringLiteral("Tracciato Record GDO");
    default: return {};
  }
}

// A per-user companion ("SysFatA_3.dat") is not a parameter set of its own.
bool IsUserParameterFile(const QString& path) {
  // completeBaseName() drops just the last extension, so "SysFatA_3.dat" is tested as "SysFatA_3"
  // and matches, while "SysFatA.dat" does not. The expression is static so that it is compiled
  // once.
  static const QRegularExpression userFile(QStringLiteral("_\\d+$"));
  return userFile.match(QFileInfo(path).completeBaseName()).hasMatch();
}

QString EmailTextsFolder() { return core::WorkingFolders().SysFolder; }

QString GridName(bool eInvoiceGrid) {
  return eInvoiceGrid ? QStringLiteral("StringGrid_FE") : QStringLiteral("StringGrid1");
}

// The chosen value goes into the row's answer; nothing for a row outside the grid.
void PickIntoAnswer(ParameterControlSet& c, bool eInvoiceGrid, int row, core::ValueTableRequest request) {
  QAbstractItemModel& grid = c.grid(GridName(eInvoiceGrid));
  if (row < 0 || row >= grid.rowCount()) return;
  // In both question grids column 1 holds the label, column 2 the answer and column 3 the
  // warn-if-empty mark. The present answer is the picker's starting value.
  request.initial = GridCell(grid, row, 2);
  QString chosen;
  core::PickTableValue(request, chosen);
  SetGridCell(grid, row, 2, chosen);
}

storage::PArchivio PartyArchive() {
  // The side follows the session's current document kind, so that must be set before this is
  // asked.
  return documents::IsClientDocument() ? storage::ClientsArchive() : storage::SuppliersArchive();
}

}  // namespace document_parameters_dialog

using namespace document_parameters_dialog;

ParameterFormState& ParameterForm() { return core::StateOf<ParameterFormState>(); }

void InstallDocumentParametersDialog(DocumentParametersDialog* dialog) { installed = dialog; }

// The file name is fixed when the session starts. Imports read other files and switch series for a
// while, but saving still goes to this file.
DocumentParametersSession::DocumentParametersSession(int kind, bool readOnly)
    : context_(CurrentParameterFormContext(kind)),
      parameterFile_(documents::GetDocumentParametersFileName(kind)),
      readOnly_(readOnly) {}

QString DocumentParametersSession::windowCaption() const {
  return QStringLiteral("Parametri ") + documents::GetDocumentKindTitle() + documents::GetSeriesCaption();
}

void DocumentParametersSession::fillControls(ParameterControlSet& controls) {
  // The warehouse code is kept in the session because its control shows a caption, not the code
  // itself. It must be reread whenever the parameters are replaced, which is why it is done here
  // and not once at opening.
  warehouseCode_ = documents::DocParams().DocWarehouseCode;
  FillParameterControls(controls, documents::DocParams(), core::SystemData().ExtraColumnNames, context_);
  // The combos take their texts from the extra columns grid, so they are refreshed after the
  // controls are filled. The visibility rules come last, once the values are in place.
  refreshColumnCombos(controls);
  refreshDeadlineDescriptions(controls);
  applyRules(controls);
}

void DocumentParametersSession::fill(ParameterControlSet& controls) {
  // The deadline names have to be loaded before the controls are filled, since filling also looks
  // up the descriptions of the codes.
  if (documents::IsDocumentKindIn(kind(), {1, 5})) LoadDeadlineCodeNames();
  SetKindCaptions(controls, context_);
  fillControls(controls);
  loadKindEmailTexts(controls);
  // Paste and merge are offered only when a copied grid file exists, separately for the questions
  // grid and the e-invoice grid. The column setup button depends on the shared copy instead.
  controls.setShown(QStringLiteral("Button_Incolla"), ParameterGridFileExists(false));
  controls.setShown(QStringLiteral("Button_Unisci"), ParameterGridFileExists(false));
  controls.setShown(QStringLiteral("Button_IncollaFE"), ParameterGridFileExists(true));
  controls.setShown(QStringLiteral("Button_UnisciFE"), ParameterGridFileExists(true));
  controls.setShown(QStringLiteral("BitBtn9"), ParameterForm().ColumnSetupCopied);
}

void DocumentParametersSession::applyRules(ParameterControlSet& controls) {
  // The rule on transport document movements uses the loaded parameter, not a control, so ticking
  // something on the page does not change it before confirmation.
  ApplyVisibilityRules(controls, context_, documents::DocParams().DocDdtMovesLikeInvoice);
}

bool DocumentParametersSession::confirm(ParameterControlSet& controls) {
  documents::DocumentParameters& p = documents::DocParams();
  // The names are read into a copy, starting from the current ones, and go back to the system data
  // once the controls have been read.
  std::array<QString, 6> names = core::SystemData().ExtraColumnNames;
  ReadParameterControls(controls, p, names, context_);
  // While the warehouse label is hidden the choice does not apply, and the parameters keep the
  // code they had.
  if (controls.shown(QStringLiteral("Label3_Mm"))) p.DocWarehouseCode = warehouseCode_;
  core::SystemData().ExtraColumnNames = names;
  p.DocParamFileName = parameterFile_;
  // Both saves are attempted even if the first fails, so a problem with the parameters does not
  // also lose the email texts. The message names the parameters when they failed, otherwise the
  // texts. The values in memory have already changed by then.
  const bool parametersSaved = documents::SaveDocumentParameters(parameterFile_);
  const bool textsSaved = saveKindEmailTexts(controls);
  if (parametersSaved && textsSaved) return true;
  core::ShowError(QStringLiteral("Non è stato possibile salvare ") +
                  (parametersSaved ? QStringLiteral("i testi delle email (") + documents::GetEmailTextsFileName()
                                   : QStringLiteral("i parametri del documento (") + parameterFile_) +
                  QStringLiteral("): il file su disco è rimasto quello di prima"));
  return false;
}

void DocumentParametersSession::importFromFile(ParameterControlSet& controls) {
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("File parametri da importare"), QString(),
                                      documents::DocumentsFolderPath(), QString(),
                                      QStringLiteral("File Parametri|SyS????.dat")))
    return;
  const QString chosen = core::FileDialogs().ChosenFileName;
  // A per-user file passes the dialog's filter if its name fits, so it is refused here before
  // anything is loaded over the current parameters.
  if (IsUserParameterFile(chosen)) {
    core::ShowWarning(QStringLiteral("Il file \"") + QFileInfo(chosen).fileName() +
                      QStringLiteral("\" contiene le scelte di un utente, non i parametri di un documento"));
    return;
  }
  // This overwrites the parameters in memory straight away; the kind's own file changes only on
  // confirmation. The file name is then set back so that the set still belongs to this session's
  // file.
  documents::LoadDocumentParameters(chosen);
  documents::DocParams().DocParamFileName = parameterFile_;
  loadKindEmailTexts(controls);
  fillControls(controls);
}

void DocumentParametersSession::importFromSeries(ParameterControlSet& controls) {
  // The series is remembered before the chooser opens, because the chooser works by changing the
  // current series.
  const int remembered = documents::GetCurrentSeriesIndex();
  if (documents::GetSeriesCount() <= 1) return;
  const QString k = QString::number(kind());
  // The confirmation names the newly chosen series and is asked only after a choice was made. Its
  // default answer is no.
  if (core::CallCommandRoutine(QStringLiteral("ChooseDocumentSeries"),
                               {k, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}) &&
      core::AskYesNo(
          QStringLiteral("Confermi importazione dati del bollettario ") + documents::GetCurrentSeriesLetter(),
          core::DefaultButton::No)) {
    // The file name is worked out while the chosen series is still current. The session's own
    // series is put back before the controls are filled, so the page is built for the series being
    // edited.
    documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(kind()));
    loadKindEmailTexts(controls);
    documents::SetCurrentSeriesIndex(remembered);
    documents::DocParams().DocParamFileName = parameterFile_;
    fillControls(controls);
  }
  // Covers the paths where the chooser was closed or the import declined; after an import it sets
  // the same value again.
  documents::SetCurrentSeriesIndex(remembered);
}

void DocumentParametersSession::restoreDefaults(ParameterControlSet& controls) {
  if (!core::AskYesNo(QStringLiteral("Confermi \"Ripristino\" parametri di default"), core::DefaultButton::No)) return;
  // The defaults replace the parameters in memory and then the page. The email texts are left as
  // they are, and the file changes only on confirmation.
  documents::SetDocumentParameterDefaults();
  documents::RefreshDefaultPrintModules();
  fillControls(controls);
}

void DocumentParametersSession::loadKindEmailTexts(ParameterControlSet& controls) {
  QString subject;
  // The load hands back the subject and fills the editor's document, while the copy addresses and
  // their switches arrive in the shared email state. They are therefore read from that state after
  // the load, not before.
  LoadEmailTexts(documents::GetEmailTextsFileName(), kind(), subject,
                 controls.document(QStringLiteral("Editor_TestoEmail")));
  controls.setText(QStringLiteral("Edit_Ogg"), subject);
  const EmailTextsState& s = EmailTexts();
  controls.setText(QStringLiteral("Edit_Cc"), s.EmailCcAddresses);
  controls.setText(QStringLiteral("Edit_Ccn"), s.EmailCcnAddresses);
  controls.setChecked(QStringLiteral("CheckBox_Cc"), s.EmailCcOn);
  controls.setChecked(QStringLiteral("CheckBox_Ccn"), s.EmailCcnOn);
}

namespace document_parameters_dialog {

// Collects the subject and the copy settings from the page. The body is passed separately as a
// document, and the recipient is left empty because the page has no control read for it.
EmailTextsToSave PageEmailTexts(const ParameterControlSet& c) {
  return {.subject = c.text(QStringLiteral("Edit_Ogg")),
          .ccOn = c.checked(QStringLiteral("CheckBox_Cc")),
          .ccAddresses = c.text(QStringLiteral("Edit_Cc")),
          .ccnOn = c.checked(QStringLiteral("CheckBox_Ccn")),
          .ccnAddresses = c.text(QStringLiteral("Edit_Ccn")),
          .recipient = QString()};
}

}  // namespace document_parameters_dialog

bool DocumentParametersSession::saveKindEmailTexts(const ParameterControlSet& controls) {
  // document() is called on a non-const set, hence the cast; the other fields are still read
  // through the const reference.
  ParameterControlSet& c = const_cast<ParameterControlSet&>(controls);
  return SaveEmailTexts(documents::GetEmailTextsFileName(), PageEmailTexts(controls),
                        c.document(QStringLiteral("Editor_TestoEmail")));
}

// Writes the page's present texts to a file the user picks. The kind's own texts file is not
// touched, so those texts still need a confirmation to be kept for the kind.
void DocumentParametersSession::saveEmailTextsAs(const ParameterControlSet& controls) {
  if (!core::ChooseFileName({.title = QStringLiteral("Salvare il testo su..."),
                             .folder = EmailTextsFolder(),
                             .extension = QStringLiteral("Tem"),
                             .filter = QStringLiteral("Testo Email|*.Tem"),
                             .save = true}))
    return;
  ParameterControlSet& c = const_cast<ParameterControlSet&>(controls);
  if (!SaveEmailTexts(core::FileDialogs().ChosenFileName, PageEmailTexts(controls),
                      c.document(QStringLiteral("Editor_TestoEmail"))))
    core::ShowError(QStringLiteral("Non è stato possibile salvare il testo su ") + core::FileDialogs().ChosenFileName);
}

void DocumentParametersSession::loadEmailTextsFrom(ParameterControlSet& controls) {
  if (!core::ChooseFileName({.title = QStringLiteral("Leggere il testo da ..."),
                             .folder = EmailTextsFolder(),
                             .extension = QStringLiteral("Tem"),
                             .filter = QStringLiteral("Testo Email|*.Tem")}))
    return;
  QString subject;
  // Only the page is filled from the chosen file; the kind's own file receives these texts when
  // the parameters are confirmed. The copy addresses are again taken from the shared state after
  // the load.
  LoadEmailTexts(core::FileDialogs().ChosenFileName, kind(), subject,
                 controls.document(QStringLiteral("Editor_TestoEmail")));
  controls.setText(QStringLiteral("Edit_Ogg"), subject);
  const EmailTextsState& s = EmailTexts();
  controls.setText(QStringLiteral("Edit_Cc"), s.EmailCcAddresses);
  controls.setText(QStringLiteral("Edit_Ccn"), s.EmailCcnAddresses);
  controls.setChecked(QStringLiteral("CheckBox_Cc"), s.EmailCcOn);
  controls.setChecked(QStringLiteral("CheckBox_Ccn"), s.EmailCcnOn);
}

void DocumentParametersSession::pickMailSubject(ParameterControlSet& controls) {
  QString subject = controls.text(QStringLiteral("Edit_Ogg"));
  // The same variable is both the starting value and the result, so if the picker assigns nothing
  // the subject stays as it was.
  core::PickMailSubject(subject, subject);
  controls.setText(QStringLiteral("Edit_Ogg"), subject);
}

void DocumentParametersSession::copyGrid(ParameterControlSet& controls, bool eInvoiceGrid) {
  const QString grid = eInvoiceGrid ? QStringLiteral("StringGrid_FE") : QStringLiteral("StringGrid1");
  // The payments question number travels with the grid, because it refers to a row of it and would
  // mean nothing without it.
  if (!WriteParameterGridFile(ParameterGridFileName(eInvoiceGrid), controls.grid(grid), eInvoiceGrid,
                              controls.value(QStringLiteral("SpinEdit_Pag"))))
    core::ShowError(QStringLiteral("Non è stato possibile scrivere ") + ParameterGridFileName(eInvoiceGrid));
  // The e-invoice buttons carry the same names with "FE" added, as in Button_IncollaFE. Visibility
  // follows the file's presence, so after a failed write an earlier copy can still be pasted.
  const QString suffix = eInvoiceGrid ? QStringLiteral("FE") : QString();
  controls.setShown(QStringLiteral("Button_Incolla") + suffix, ParameterGridFileExists(eInvoiceGrid));
  controls.setShown(QStringLiteral("Button_Unisci") + suffix, ParameterGridFileExists(eInvoiceGrid));
}

void DocumentParametersSession::pasteGrid(ParameterControlSet& controls, bool eInvoiceGrid, bool merge) {
  const QString grid = eInvoiceGrid ? QStringLiteral("StringGrid_FE") : QStringLiteral("StringGrid1");
  const QString file = ParameterGridFileName(eInvoiceGrid);
  if (!QFileInfo::exists(file)) return;
  // Pasting questions ticks the lock, and editModuleLayout() then leaves the pasted labels alone
  // instead of replacing them with the layout's names.
  if (!eInvoiceGrid) controls.setChecked(QStringLiteral("CheckBox_Bloc"), true);
  const GridFileRead read = ReadParameterGridFile(file, controls.grid(grid), merge, eInvoiceGrid);
  // A plain paste takes the file's number as it is, even 0. A merge takes it only when positive:
  // with 4 on the page and 0 in the file, 4 stays.
  if (!eInvoiceGrid && read.read && (!merge || read.paymentsQuestion > 0))
    controls.setValue(QStringLiteral("SpinEdit_Pag"), read.paymentsQuestion);
  // After a merge the combined grid becomes the new copy, so merging in several kinds one after
  // the other accumulates their questions.
  if (merge) copyGrid(controls, eInvoiceGrid);
}

void DocumentParametersSession::assignDefaultLabels(ParameterControlSet& controls) {
  QAbstractItemModel& grid = controls.grid(QStringLiteral("StringGrid1"));
  // Questions count from 1 and rows from 0, so question 27 goes to row 26. Labels are overwritten,
  // and those without a default are emptied.
  for (int i = 1; i <= 33 && i <= grid.rowCount(); ++i) SetGridCell(grid, i - 1, 1, DefaultQuestionLabel(i));
}

void DocumentParametersSession::setWarnIfEmpty(ParameterControlSet& controls, bool eInvoiceGrid, int row, bool on) {
  QAbstractItemModel& grid = controls.grid(GridName(eInvoiceGrid));
  // "S" marks the question for a warning when its answer is empty; an empty cell means no warning.
  if (row >= 0 && row < grid.rowCount()) SetGridCell(grid, row, 3, on ? QStringLiteral("S") : QString());
}

void DocumentParametersSession::pickAnswerField(ParameterControlSet& controls, bool eInvoiceGrid, int row) {
  QAbstractItemModel& grid = controls.grid(GridName(eInvoiceGrid));
  if (row < 0 || row >= grid.rowCount()) return;
  // The name is cleared first because the editor reports its choice through shared state: closing
  // it without a choice would otherwise reuse the name picked before.
  storage::StructureEditor().ChosenFieldName.clear();
  storage::ShowArchiveStructureEditor(PartyArchive(), 5);
  const QString name = storage::StructureEditor().ChosenFieldName.trimmed();
  // The square brackets mark the answer as an archive field rather than literal text, so a field
  // named CODICE is written as [CODICE]. Without a choice the cell is unchanged.
  if (!name.isEmpty()) SetGridCell(grid, row, 2, QLatin1Char('[') + name + QLatin1Char(']'));
}

void DocumentParametersSession::pickDefaultAnswer(ParameterControlSet& controls, bool eInvoiceGrid, int row) {
  PickIntoAnswer(controls, eInvoiceGrid, row,
                 {.title = QStringLiteral("Risposte predefinite"), .tableName = QStringLiteral("RispDefDoc")});
}

void DocumentParametersSession::pickAnswerFromTable(ParameterControlSet& controls, bool eInvoiceGrid, int row) {
  if (eInvoiceGrid) {
    // Fields that the e-invoice data page offers as a list are answered from that list.
    const QStringList items = EInvoiceFieldAnswerItems(row + 1);
    QAbstractItemModel& grid = controls.grid(GridName(true));
    if (!items.isEmpty() && row < grid.rowCount()) {
      QString chosen;
      core::PickComboItemFromTable(items, GridCell(grid, row, 2), chosen);
      SetGridCell(grid, row, 2, chosen);
      return;
    }
    PickIntoAnswer(
        controls, true, row,
        {.title = QStringLiteral("Dati Aggiuntivi Documento Elettronico"), .tableName = QStringLiteral("DtAgg_FE")});
    return;
  }
  // The question's own label titles the picker. A blank label, or a row outside the grid, gives a
  // numbered title instead, such as "Domanda 5" for row 4.
  const QString label = row >= 0 && row < controls.grid(GridName(false)).rowCount()
                            ? GridCell(controls.grid(GridName(false)), row, 1).trimmed()
                            : QString();
  PickIntoAnswer(controls, false, row,
                 {.title = label.isEmpty() ? QStringLiteral("Domanda %1").arg(row + 1) : label,
                  .tableName = documents::GetAnswerTableFileName(row + 1)});
}

void DocumentParametersSession::deriveAnswers(ParameterControlSet& controls) {
  QAbstractItemModel& grid = controls.grid(GridName(false));
  documents::DocumentParameters& p = documents::DocParams();
  // The derivation works on the loaded parameters, so the page's questions and answers are placed
  // there first. A full copy is kept to undo both that and whatever the derivation changes.
  const documents::DocumentParameters kept = p;
  for (int i = 1; i <= 33 && i <= grid.rowCount(); ++i) {
    p.DocParamQuestions[i] = GridCell(grid, i - 1, 1);
    p.DocParamAnswers[i] = GridCell(grid, i - 1, 2);
  }
  const bool derived = documents::AssignDefaultQuestionAnswers(true);
  // The outcome is copied out before the parameters are put back. The restore comes ahead of the
  // failure check, so it happens on both paths.
  const documents::DocumentParameters result = p;
  p = kept;  // the parameters change only on "OK"
  if (!derived) {
    core::ShowMessageText(QStringLiteral("Nessuna Risposta predefinita è stata ricavata"));
    return;
  }
  for (int i = 1; i <= 33 && i <= grid.rowCount(); ++i) SetGridCell(grid, i - 1, 2, result.DocParamAnswers[i]);
  core::ShowMessageText(QStringLiteral("Ricavate ed inserite alcune Risposte predefinite"));
}

void DocumentParametersSession::pickVatRate(ParameterControlSet& controls, const QString& edit) {
  const QString current = controls.text(edit);
  QString chosen;
  storage::PickFieldTableValue(storage::ArticlesArchive(), current, true, documents::kArtVat, chosen);
  // A blank or unchanged choice leaves the control alone. Otherwise the trimmed text is written
  // first and then normalized in place.
  if (chosen.trimmed().isEmpty() || chosen == current) return;
  controls.setText(edit, chosen.trimmed());
  NormalizeNumberEdit(controls, edit, context_);
}

void DocumentParametersSession::chooseWarehouse(ParameterControlSet& controls) {
  // The chosen code goes into the session's member and the label shows its caption. confirm()
  // moves it to the parameters, provided the label is shown.
  ChooseActiveWarehouseCode(warehouseCode_);
  controls.setCaption(QStringLiteral("Label3_Mm"), WarehouseCaption(warehouseCode_));
}

void DocumentParametersSession::refreshDeadlineDescriptions(ParameterControlSet& controls) {
  controls.setText(QStringLiteral("Label82"), DeadlineCodeName(controls.value(QStringLiteral("SpinEdit5"))));
  // The second deadline code is described for kind 5 alone.
  if (kind() == 5)
    controls.setText(QStringLiteral("Label2_scf"), DeadlineCodeName(controls.value(QStringLiteral("SpinEdit1_scf"))));
}

void DocumentParametersSession::editModuleLayout(ParameterControlSet& controls, int module) {
  // The lock is read before the editor opens and is passed to it. When it is on, or the editor
  // returns false, the labels stay as they are.
  const bool locked = controls.checked(QStringLiteral("CheckBox_Bloc"));
  if (!printing::EditPdpLayout(controls.text(QStringLiteral("Edit_%1").arg(module)).trimmed(), QStringLiteral("Pdp"), 0,
                               0, 0, locked) ||
      locked)
    return;
  // The saved layout's additional-data names are the kind's questions now: the labels show them.
  QAbstractItemModel& grid = controls.grid(GridName(false));
  for (int i = 1; i <= 33 && i <= grid.rowCount(); ++i)
    SetGridCell(grid, i - 1, 1, documents::DocParams().DocParamQuestions[i]);
}

void DocumentParametersSession::clearUnlabelledAnswers(ParameterControlSet& controls) {
  QAbstractItemModel& grid = controls.grid(GridName(false));
  // A label made of blanks counts as missing. The answers of labelled questions are untouched.
  for (int r = 0; r < grid.rowCount(); ++r)
    if (GridCell(grid, r, 1).trimmed().isEmpty()) SetGridCell(grid, r, 2, QString());
}

void DocumentParametersSession::browseModuleLayout(ParameterControlSet& controls, int module) {
  QString layout = controls.text(QStringLiteral("Edit_%1").arg(module));
  // The control is rewritten only when a layout was chosen, so closing the browser keeps the
  // present name.
  if (printing::ChoosePdpLayout(layout, controls.checked(QStringLiteral("CheckBox_Anteprima"))))
    controls.setText(QStringLiteral("Edit_%1").arg(module), layout);
}

void DocumentParametersSession::refreshColumnCombos(ParameterControlSet& controls) {
  // The list has a "none" entry followed by six columns, seven items in all. The position is the
  // stored value: 0 for none, 2 for the second extra column.
  QStringList items = {QStringLiteral("< Nessuna >")};
  QAbstractItemModel& extra = controls.grid(QStringLiteral("StringGrid_ColAgg"));
  for (int i = 0; i < 6; ++i) {
    const QString name = i < extra.rowCount() ? GridCell(extra, i, 1).trimmed() : QString();
    // A named column shows its name after the number, as in "Colonna agg. 2 (Peso)"; an unnamed
    // one shows the number alone.
    items.append(QStringLiteral("Colonna agg. %1").arg(i + 1) +
                 (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')')));
  }
  for (const FormControl& f : ParameterFormControls()) {
    // The combos concerned are recognised by their form definition: seven items, the first being
    // "< Nessuna >". Changing that text or the number of items in one place only would stop them
    // from being refreshed.
    if (f.kind != ControlKind::Combo || f.items.size() != 7 || f.items.first() != items.first()) continue;
    // The selection is read before the items are replaced and set again afterwards, so it holds by
    // position even though the texts have changed.
    const int value = controls.value(f.name);
    controls.setItems(f.name, items);
    controls.setValue(f.name, value);
  }
}

// Just the combo texts follow the edited names here; the setup reaches the parameters when
// confirm() reads the controls.
void DocumentParametersSession::storeColumnSetup(ParameterControlSet& controls) { refreshColumnCombos(controls); }

void DocumentParametersSession::copyColumnSetup(const ParameterControlSet& controls) {
  // The copy goes to shared state, not to the session, so it outlives this window and can be
  // pasted into another kind's parameters.
  ParameterFormState& s = ParameterForm();
  QAbstractItemModel& extra = const_cast<ParameterControlSet&>(controls).grid(QStringLiteral("StringGrid_ColAgg"));
  for (int i = 0; i < 6 && i < extra.rowCount(); ++i) {
    s.CopiedColumnNames[std::size_t(i)] = GridCell(extra, i, 1);
    s.CopiedColumnTexts[std::size_t(i)] = GridCell(extra, i, 2);
    // The cell text of column 3 is a description; the rounding code itself sits in the cell's user
    // role and has to be copied from there.
    s.CopiedColumnRounding[std::size_t(i)] = extra.data(extra.index(i, 3), Qt::UserRole).toInt();
  }
  s.CopiedCustomOrder = controls.checked(QStringLiteral("CheckBox_ClPers"));
  s.CopiedComputeColumns = controls.checked(QStringLiteral("CheckBox32"));
  QAbstractItemModel& order = const_cast<ParameterControlSet&>(controls).grid(QStringLiteral("StringGrid_ClOrd"));
  s.CopiedColumnOrder.clear();
  // The order is kept as one string built from the letter in each row, so rows holding B, A and C
  // give "BAC".
  for (int r = 0; r < order.rowCount(); ++r) s.CopiedColumnOrder += GridCell(order, r, 0);
  s.ColumnSetupCopied = true;
}

void DocumentParametersSession::pasteColumnSetup(ParameterControlSet& controls) {
  const ParameterFormState& s = ParameterForm();
  if (!s.ColumnSetupCopied) return;
  QAbstractItemModel& extra = controls.grid(QStringLiteral("StringGrid_ColAgg"));
  for (int i = 0; i < 6 && i < extra.rowCount(); ++i) {
    SetGridCell(extra, i, 1, s.CopiedColumnNames[std::size_t(i)]);
    SetGridCell(extra, i, 2, s.CopiedColumnTexts[std::size_t(i)]);
    const int code = s.CopiedColumnRounding[std::size_t(i)];
    // A code of 0 means no rounding chosen and shows an empty cell. The code is also written to
    // the user role, where the next copy reads it.
    SetGridCell(extra, i, 3, code == 0 ? QString() : core::DescribeFormatCode(code));
    extra.setData(extra.index(i, 3), code, Qt::UserRole);
  }
  controls.setChecked(QStringLiteral("CheckBox_ClPers"), s.CopiedCustomOrder);
  controls.setChecked(QStringLiteral("CheckBox32"), s.CopiedComputeColumns);
  std::array<QString, 6> names;
  for (int i = 0; i < 6; ++i) names[std::size_t(i)] = s.CopiedColumnNames[std::size_t(i)];
  // The standard order is laid down first with the pasted names, and the copied letters then
  // overwrite it row by row. Rows beyond the end of the copied string keep their standard column.
  RestoreStandardColumnOrder(controls, context_, names);
  QAbstractItemModel& order = controls.grid(QStringLiteral("StringGrid_ClOrd"));
  const QStringList columnNames = DetailColumnNames(context_, names);
  for (int r = 0; r < order.rowCount() && r < s.CopiedColumnOrder.size(); ++r) {
    // The letter gives the index of the column's name, so C becomes 2. A letter outside this
    // kind's names keeps its place but shows no name.
    const int column = s.CopiedColumnOrder.at(r).unicode() - 'A';
    SetGridCell(order, r, 0, s.CopiedColumnOrder.at(r));
    SetGridCell(order, r, 1, column >= 0 && column < columnNames.size() ? columnNames.at(column) : QString());
  }
  // Runs after the names are pasted, since the combos quote them; the rules are applied last
  // because the two check boxes have changed as well.
  refreshColumnCombos(controls);
  applyRules(controls);
}

QStringList DocumentParametersSession::searchIndex(const ParameterControlSet& controls, bool includeHidden) const {
  return BuildParameterSearchIndex(controls, context_.eInvoiceKind, includeHidden);
}

void DocumentParametersSession::writeSettingsSearchFile(const ParameterControlSet& controls) const {
  if (readOnly_) return;
  const QString file = core::GetSettingsSearchFile(1);
  // The file is refreshed only if it already exists, and is not created here. The index includes
  // hidden settings, and a read-only session writes nothing.
  if (!QFileInfo::exists(file)) return;
  if (!core::WriteTextLines(file, ParameterSearchFileLines(searchIndex(controls, true), kind())))
    core::ShowError(QStringLiteral("Non è stato possibile scrivere ") + file);
}

bool ShowDocumentParametersForm(int kind) {
  const core::ModuleAccess access = core::CheckModuleOpening(core::kParametersModule, true);
  if (access == core::ModuleAccess::Refused) return false;
  // The current kind is set before the party archive is asked for, because the client or supplier
  // side depends on it. It stays set after the window closes, and also when the archive turns out
  // to be absent.
  documents::Doc().CurrentDocKind = kind;
  const storage::PArchivio party =
      documents::IsClientDocument() ? storage::ClientsArchive() : storage::SuppliersArchive();
  if (!party) return false;
  documents::LoadCurrentDocumentParameters();
  bool confirmed = false;
  // With no dialog installed the window is skipped and the answer is false. The session is told
  // when access is read-only.
  if (installed) {
    DocumentParametersSession session(kind, access == core::ModuleAccess::ReadOnly);
    confirmed = installed->run(session);
  }
  // Reloading brings back the saved values. After a cancel this drops what imports or restored
  // defaults had changed in memory.
  documents::LoadCurrentDocumentParameters();
  return confirmed;
}

}  // namespace entry
