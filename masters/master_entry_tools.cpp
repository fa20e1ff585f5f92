// The tools of the master-record form around its grid.
#include "masters/master_entry_tools.h"

#include <QStandardItemModel>

#include "core/messages.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/ui_port.h"
#include "documents/document_numbers.h"
#include "documents/grid_report_hook.h"
#include "masters/fiscal_code.h"
#include "masters/master_entry_colours.h"
#include "masters/master_entry_panel.h"
#include "masters/master_form_state.h"
#include "masters/record_notes.h"
#include "storage/duplicate_tests.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace masters {

namespace master_entry_tools {

// Decides which commands the master form offers and carries out duplicate checks, notes, the
// fiscal code, clearing, the insertion notice and printing. The commands work on the shared
// MasterRecords() state: FormArchive describes the fields and FieldValues holds what is typed.
// Predefined numbers such as the ones here are first converted to the archive's own field numbers.
// The notes and fiscal code commands cut a changed value to the field's length, set Modified and
// return true, while false means the form's values stayed as they were.
constexpr int kName = 1, kNameContinued = 2, kTown = 4, kVatNumber = 9, kTaxCode = 10;
constexpr int kMasterPrintReport = 0;
constexpr int kLockedField = 2, kNotToInsert = 4;  // edit modes of a field

bool IsEditing(MasterFormMode mode) { return mode == MasterFormMode::Insert || mode == MasterFormMode::Modify; }

// The key the duplicate check looks for, with the archive's own rule.
QString DuplicateKeyOfValues(storage::PArchivio a, const QStringList& values) {
  // The archive uses one of two rules: a key made from VAT number and tax code, or the value of
  // the single field CAMPO_EL_CONTR.
  if (a->DAT.ContrDuplPivaCodFiscOk) {
    QString text;
    storage::InitRecordText(text, true);
    // Field numbers start at 1 and the list at 0, hence the shift. The values are put into a
    // temporary record text because the key function reads a record, not a list; the loop stops at
    // the shorter of the two.
    for (int n = 1; n <= a->Arita && n <= values.size(); ++n) storage::SetField(a, text, values[n - 1], n);
    return storage::GetDuplicateKeyOfVatAndTaxCode(a, text).trimmed();
  }
  const int field = a->DAT.CAMPO_EL_CONTR;
  return storage::IsFieldNumberValid(field, a->Arita) && field <= values.size() ? values[field - 1].trimmed()
                                                                                : QString();
}

// Tells whether a duplicate check makes sense for the archive. The VAT and tax code rule takes
// precedence, is refused for article archives and needs at least one of the two fields. The
// single-field rule needs its option and a valid field.
bool HasDuplicateKey(storage::PArchivio a) {
  if (a->DAT.ContrDuplPivaCodFiscOk)
    return !storage::IsArticleTypeArchive(a) &&
           (storage::GetPredefinedFieldNumber(a, kVatNumber) > 0 || storage::GetPredefinedFieldNumber(a, kTaxCode) > 0);
  return a->DAT.ContrDuplInserOk && storage::IsFieldNumberValid(a->DAT.CAMPO_EL_CONTR, a->Arita);
}

}  // namespace master_entry_tools

using namespace master_entry_tools;

// Without an archive the default, unfilled result is returned, since the tests below read the
// archive's options.
MasterToolsShown MasterToolsFor(storage::PArchivio a, const MasterRecordsState& f) {
  MasterToolsShown t;
  if (a == nullptr) return t;
  const bool article = storage::IsArticleTypeArchive(a);
  t.editing = IsEditing(f.Mode);
  // Offered only in plain Modify mode, not while a duplicate or a new batch is already being
  // entered.
  t.duplicate = f.Mode == MasterFormMode::Modify && !f.DuplicateMode && !f.NewBatchMode;
  t.assignCode = t.editing && a->DAT.InserCodAutoOk;
  t.updateBarcode = t.editing && a->DAT.InsCodBarAutoOk;
  t.fiscalCode = t.editing && !article;
  t.notes = f.Mode != MasterFormMode::Insert;
  t.folder = f.Mode != MasterFormMode::Insert;
  t.duplicateCheck = f.Mode == MasterFormMode::Insert && HasDuplicateKey(a);
  t.searchGroups = t.editing && storage::IsFieldNumberValid(a->DAT.iNcCatRic, a->Arita);
  t.backgroundColour = BackgroundColourCommandShown(a, f.Mode);
  t.articleColour = ArticleColourCommandShown(a);
  t.photo = a->DAT.GestFotoOk;
  return t;
}

// A predefined field that the archive lacks gives an empty string, so callers need no test of
// their own.
QString MasterPredefinedValue(storage::PArchivio a, int predefined) {
  const int field = storage::GetPredefinedFieldNumber(a, predefined);
  return field > 0 ? MasterFieldValue(field).trimmed() : QString();
}

QString AssignCodeHint(storage::PArchivio a) {
  const int field = a->DAT.NUMC_CODICE_AUT;
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  return QStringLiteral("Assegna il primo codice disponibile al campo \"") + a->DatiCampi[field].NomeCampo.trimmed() +
         QLatin1Char('"');
}

// A null archive gets the wording for names, the same as an archive that does not hold articles.
ConsecutiveNameCaptions ConsecutiveNameCaptionsFor(storage::PArchivio a) {
  if (a != nullptr && storage::IsArticleTypeArchive(a))
    return {.label = QStringLiteral("Aggiungi nella descr."),
            .labelHint = QStringLiteral("Indica se aggiungere nella Descrizione il Codice aggiornato"),
            .codeHint = QStringLiteral("Indica se aggiungere nella Descrizione come suffisso il Codice Articolo"),
            .barcodeHint = QStringLiteral("Indica se aggiungere nella Descrizione come suffisso il Codice a Barre")};
  return {.label = QStringLiteral("Aggiungi nel Nome"),
          .labelHint = QStringLiteral("Indica se aggiungere nel Nome il Codice aggiornato"),
          .codeHint = QStringLiteral("Indica se aggiungere nel Nome come suffisso il Codice Progressivo"),
          .barcodeHint = QStringLiteral("Indica se aggiungere nel Nome come suffisso il Codice a Barre")};
}

// Follows the same choice of rule as DuplicateKeyOfValues, so under the VAT and tax code rule
// either of the two fields counts as part of the key.
bool IsDuplicateKeyField(storage::PArchivio a, int field) {
  if (a == nullptr || !storage::IsFieldNumberValid(field, a->Arita)) return false;
  if (a->DAT.ContrDuplPivaCodFiscOk)
    return !storage::IsArticleTypeArchive(a) && (field == storage::GetPredefinedFieldNumber(a, kVatNumber) ||
                                                 field == storage::GetPredefinedFieldNumber(a, kTaxCode));
  return field == a->DAT.CAMPO_EL_CONTR;
}

// With edit modes 2, 4 and 1 in rows 0 to 2, the result is row 2 while inserting and row 1
// otherwise. The result is also 0 when no row qualifies or the grid is empty, so it does not prove
// that row 0 can be edited.
int FirstEditableGridRow(storage::PArchivio a, MasterFormMode mode, const QList<int>& gridFields) {
  for (int r = 0; r < gridFields.size(); ++r) {
    const int edit = a->DatiCampi[gridFields[r]].MODIF;
    if (edit == kLockedField || (edit == kNotToInsert && mode == MasterFormMode::Insert)) continue;
    return r;
  }
  return 0;
}

void CheckDuplicateElementCommand() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return;
  const QString key = DuplicateKeyOfValues(a, f.FieldValues);
  // The search uses the key in capitals, while the message shows it as typed. An empty key is not
  // searched for and leads to the second message.
  if (!key.isEmpty() && storage::ExistsDuplicateElement(a, key.toUpper()))
    core::ShowError(QStringLiteral("ATTENZIONE, [") + key + QStringLiteral("] elemento duplicato"));
  else
    core::ShowMessageText(QStringLiteral("Elemento NON duplicato"));
}

int NotesTitleRow(storage::PArchivio a) { return storage::IsArticleTypeArchive(a) ? 3 : 1; }

// Needs an open element, because the notes are addressed by its CodiceInt. The result speaks only
// of the summary field in the form, not of the notes themselves.
bool MasterNotesCommand(const QString& title) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || f.Element == nullptr) return false;
  const int field = storage::GetPredefinedFieldNumber(a, a->DAT.NcNote);
  NotesCall call;
  call.title = title.trimmed();
  // Passed without trimming and compared again below, so that only a summary returned differently
  // marks the form as modified.
  call.currentSummary = field > 0 ? MasterFieldValue(field) : QString();
  call.code = f.Element->CodiceInt;
  call.archive = a;
  const QString summary = ShowRecordNotes(call);
  // An archive without a summary field still gets the notes window; there is just nothing to copy
  // back into the form.
  if (field <= 0 || summary == call.currentSummary) return false;
  SetMasterFieldValue(field, summary.left(a->DatiCampi[field].LunghCampo));
  f.Modified = true;
  return true;
}

// The calculator starts from the name, town and tax code now in the form. It can be opened in any
// mode, but its code is taken over only while inserting or modifying, when the archive has the
// field and the code differs.
bool MasterFiscalCodeCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || storage::IsArticleTypeArchive(a)) return false;
  QString surname, name;
  documents::SplitSurnameAndName(MasterPredefinedValue(a, kName), MasterPredefinedValue(a, kNameContinued), surname,
                                 name);
  const QString current = MasterPredefinedValue(a, kTaxCode);
  const bool allowReturn = IsEditing(f.Mode);
  QString code;
  ShowFiscalCodeCalculator(surname.trimmed(), name.trimmed(), MasterPredefinedValue(a, kTown), current, allowReturn,
                           code);
  const int field = storage::GetPredefinedFieldNumber(a, kTaxCode);
  if (!allowReturn || field <= 0 || code == current) return false;
  SetMasterFieldValue(field, code.left(a->DatiCampi[field].LunghCampo));
  f.Modified = true;
  return true;
}

void ClearMasterData() {
  MasterRecordsState& f = MasterRecords();
  // The list keeps its length, so that field numbers still find their place in it after clearing.
  f.FieldValues = QStringList(f.FieldValues.size(), QString());
  f.Modified = false;
}

// A requested confirmation replaces the optional notice, so the user sees at most one message. The
// beep comes first and sounds for either argument, even when no message follows.
void AnnounceMasterInsertion(bool signalSave, bool confirmMessage) {
  if (signalSave || confirmMessage) core::Ui().beep();
  const QString text = QStringLiteral("Inserimento effettuato");
  if (confirmMessage) {
    core::ShowMessageText(text);
    return;
  }
  if (!core::SystemData().WarnMasterInsert) return;
  bool showAgain = true;
  core::ShowMessageBox(QString(), text, false, true, showAgain);
  // Answering not to show the notice again switches the system option off, which ends it for later
  // insertions too.
  if (!showAgain) core::SwitchOffSystemOption(&core::SystemDataState::WarnMasterInsert);
}

QList<QStringList> MasterPrintRows(const QList<int>& fields, bool withComments, const QString& notes) {
  storage::PArchivio a = MasterRecords().FormArchive;
  // Row 0 holds the column titles, as the table print takes them.
  QList<QStringList> rows{{QStringLiteral("N."), QStringLiteral("Campo"), QStringLiteral("Valore")}};
  if (a == nullptr) return rows;
  for (int field : fields) {
    if (!storage::IsFieldNumberValid(field, a->Arita)) continue;
    QString value = MasterFieldValue(field).trimmed();
    const QString comment = withComments ? FieldTableComment(a, field, value) : QString();
    // A value 30 with the comment "Trenta giorni" prints as "30    ---> Trenta giorni". The
    // comment is looked up before the value is extended, since the lookup needs the bare value.
    if (!comment.isEmpty()) value += QStringLiteral("    ---> ") + comment;
    rows.append({QString::number(field), a->DatiCampi[field].NomeCampo.trimmed(), value});
  }
  // Notes follow after an empty row, one row for each line, with the text in the value column.
  // Notes made only of blanks add nothing.
  if (!notes.trimmed().isEmpty()) {
    rows.append({QString(), QString(), QString()});
    for (const QString& line : notes.split(QLatin1Char('\n'))) rows.append({QString(), QString(), line});
  }
  return rows;
}

void PrintMasterElement(const QList<int>& fields, bool withComments, const QString& notes) {
  const QList<QStringList> rows = MasterPrintRows(fields, withComments, notes);
  QStandardItemModel grid(int(rows.size()), 3);
  // The model takes ownership of each item, so the items are freed with the local grid when the
  // function returns.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c) grid.setItem(r, c, new QStandardItem(rows[r][c]));
  // The last row is an index, hence the size less one. At least the title row is present, so it is
  // never negative.
  documents::PrintGridAsReport(
      grid,
      {kMasterPrintReport, core::FormatPrintDateTag() + QStringLiteral("Dati Anagrafica"), 0, int(rows.size()) - 1});
}

}  // namespace masters
