// The master-record form's entries: insertion, the search and walk of EditMasterRecords, the
// opening of the form on one element, and the preset queue.
#include "masters/master_records.h"

#include <QScopedValueRollback>
#include <optional>
#include <utility>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/multi_user.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "masters/master_cell_checks.h"
#include "masters/master_codes.h"
#include "masters/master_entry.h"
#include "masters/master_entry_options.h"
#include "masters/master_entry_tools.h"
#include "masters/master_insertion_lock.h"
#include "masters/record_notes.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/check_characters.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace masters {

namespace master_records {

// The help pages by mode (insert, modify, view, delete, as MasterFormMode) and kind (articles,
// clients, suppliers, other).
const char* const kHelpPages[4][4] = {
    {"inserisci_articoli", "inserisci_clienti", "inserisci_fornitori", "inserisci_elemento"},
    {"modifica_articoli", "modifica_clienti", "modifica_fornitori", "modifica_elemento"},
    {"visualizza_articoli", "visualizza_clienti", "visualizza_fornitori", "visualizza_elemento"},
    {"cancella_articoli", "cancella_clienti", "cancella_fornitori", "cancella_elementi"},
};

int KindColumn(storage::PArchivio archive) {
  switch (archive->TipoArc7) {
    case storage::AArticoli78: return 0;
    case storage::AClienti7: return 1;
    case storage::AFornitori7: return 2;
    default: return 3;
  }
}

// The name of the network lock of the archive (code 0, insertion) or of one element.
QString LockName(storage::PArchivio archive, int code) {
  return storage::MakeElementFileName(QStringLiteral("RecArc"), archive->TipoArc7, code);
}

// The form's caption begins with what it does to the element.
QString FormCaptionVerb(MasterFormMode mode) {
  switch (mode) {
    case MasterFormMode::Insert: return QStringLiteral("Inserisci ");
    case MasterFormMode::View: return QStringLiteral("Visualizza ");
    case MasterFormMode::Delete: return QStringLiteral("Cancella ");
    default: return QStringLiteral("Modifica ");
  }
}

// The form on the prepared element; without a window (no forms library) nothing is shown.
void RunForm(bool allowStatementButton) {
  MasterEntryDialog* dialog = InstalledMasterEntryDialog();
  if (dialog == nullptr) return;
  // Known as open while it shows, so that what it opens offers no road back into it.
  const QScopedValueRollback<bool> open(MasterRecords().FormOpen, true);
  dialog->runModal(allowStatementButton);
}

struct InstalledDialog {
  MasterEntryDialog* dialog = nullptr;
};

void AppendItem(QString& list, const QString& item) { list += item + QLatin1Char('|'); }

// The values readied for the window: its first row checked as if the cursor left it (number, date
// and case formats, the town's data, the field formulas), nothing marked as changed.
void CheckFirstRow(storage::PArchivio archive) {
  ValidateFieldCell(0, MasterGridFields(archive), {.lookUpTown = true});
}

// The notes meant for the record's window ("#A", or "#T" for every window) shown as it opens.
void WarnOfNotes(storage::PArchivio archive, storage::PuntElem element) {
  const int field = storage::GetPredefinedFieldNumber(archive, archive->DAT.NcNote);
  if (field <= 0 || element == nullptr) return;
  const QString notes = MasterFieldValue(field);
  if (!storage::NoteAppliesToDocumentKind(QStringLiteral("A"), notes)) return;
  const QList<int> fields = MasterGridFields(archive);
  const int titleRow = NotesTitleRow(archive) - 1;
  NotesCall call;
  call.title = titleRow < fields.size() ? MasterFieldValue(fields[titleRow]).trimmed() : QString();
  call.currentSummary = notes;
  call.warningMode = true;
  call.code = element->CodiceInt;
  call.archive = archive;
  ShowRecordNotes(call);
}

}  // namespace master_records

void InstallMasterEntryDialog(MasterEntryDialog* dialog) {
  core::StateOf<master_records::InstalledDialog>().dialog = dialog;
}
MasterEntryDialog* InstalledMasterEntryDialog() { return core::StateOf<master_records::InstalledDialog>().dialog; }

void ClearMasterPresetValues() {
  MasterRecordsState& f = MasterRecords();
  f.PresetValues.clear();
  f.PresetFields.clear();
  f.PresetOffsets.clear();
}

void AddMasterPresetValueAt(const QString& value, int predefinedField, int offset) {
  if (predefinedField <= 0) return;
  MasterRecordsState& f = MasterRecords();
  master_records::AppendItem(f.PresetFields, QString::number(predefinedField));
  master_records::AppendItem(f.PresetOffsets, offset == 0 ? QString() : QString::number(offset));
  master_records::AppendItem(f.PresetValues,
                             core::RemoveControlChars(value).replace(QLatin1Char('|'), QLatin1Char(' ')));
}

void AddMasterPresetValue(const QString& value, int predefinedField) {
  AddMasterPresetValueAt(value, predefinedField, 0);
}

void AddMasterPresetValueIfFilled(const QString& value, int predefinedField) {
  if (!core::IsBlank(value)) AddMasterPresetValueAt(value, predefinedField, 0);
}

bool PresetTypedArticleCode(const QString& code, TypedCodeTargets targets) {
  if (core::IsBlank(code) || !targets.keepCode) return false;
  const std::pair<bool, int> chosen[] = {{targets.articleCode, storage::kArtCode},
                                         {targets.barcode, storage::kArtBarcode},
                                         {targets.supplierCode, storage::kArtSupplierCode}};
  bool any = false;
  for (const auto& [on, field] : chosen) {
    if (!on) continue;
    AddMasterPresetValue(code, field);
    any = true;
  }
  if (!any) AddMasterPresetValue(code, storage::IsValidEanCode(code) ? storage::kArtBarcode : storage::kArtCode);
  return true;
}

QString MasterRecordHelpPage(storage::PArchivio archive, MasterFormMode mode) {
  return QStringLiteral("anagrafica\\") +
         QString::fromLatin1(master_records::kHelpPages[int(mode)][master_records::KindColumn(archive)]) +
         QStringLiteral(".html");
}

bool InsertMasterRecord(storage::PArchivio archive, MasterInsertOptions options) {
  MasterRecordsState& f = MasterRecords();
  f.MasterRecordSaved = false;
  if (archive == nullptr) return false;
  f.Modified = false;
  f.NewBatchMode = false;
  f.DuplicateMode = false;
  f.InsertedAsNew = false;
  f.Mode = MasterFormMode::Insert;
  // What other stations saved is in the list before its keys, codes and positions are read.
  if (!storage::EnsureArchivesLoaded(archive->TipoArc7)) return false;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), true, true)) return false;
  f.DeleteAll = false;
  f.FormArchive = archive;
  f.Element = nullptr;
  f.OfferInSuccession = options.offerInSuccession;
  LoadMasterFormOptions();
  // One station inserts into an archive at a time.
  MasterInsertionHold insertion(archive);
  if (!insertion.take()) return false;
  f.TakenCode.clear();
  f.FormCaption = master_records::FormCaptionVerb(MasterFormMode::Insert) + storage::GetElementNameSingular(archive);
  f.WorkingRecordText.clear();
  if (options.usePreparedText) f.WorkingRecordText = f.PreparedMasterRecordText;
  if (f.WorkingRecordText.isEmpty()) storage::InitRecordText(f.WorkingRecordText, true);
  LoadMasterGrid();
  AssignAutomaticCodes(true);
  f.HelpPage = MasterRecordHelpPage(archive, MasterFormMode::Insert);
  if (options.applyPresets) ApplyMasterPresets();
  master_records::CheckFirstRow(archive);
  if (options.saveWithoutShowing)
    f.MasterRecordSaved = SaveMasterRecord(true, false);
  else
    master_records::RunForm(false);
  return f.MasterRecordSaved;
}

bool ShowMasterRecord(storage::PArchivio archive, storage::PuntElem element, MasterFormMode mode,
                      bool allowStatementButton, bool statementOption) {
  MasterRecordsState& f = MasterRecords();
  f.StatementOption = statementOption;
  f.MasterRecordSaved = false;
  if (archive == nullptr || element == nullptr) return false;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), mode != MasterFormMode::View, true))
    return false;
  f.FormArchive = archive;
  f.Mode = mode;
  f.HelpPage = MasterRecordHelpPage(archive, f.Mode);
  f.Element = element;
  storage::ReadElementText(archive, element, f.WorkingRecordText);
  f.NewBatchMode = false;
  f.DuplicateMode = false;
  OpenMasterElement(f.Mode, allowStatementButton);
  return f.MasterRecordSaved;
}

bool MasterRecordFormOpen() { return MasterRecords().FormOpen; }

void OpenMasterElement(MasterFormMode mode, bool allowStatementButton) {
  MasterRecordsState& f = MasterRecords();
  f.MasterRecordSaved = false;
  f.Modified = false;
  f.InsertedAsNew = false;
  f.Mode = mode;
  storage::PArchivio archive = f.FormArchive;
  f.FormCaption = master_records::FormCaptionVerb(mode) + storage::GetElementNameSingular(archive);
  const bool locks = mode != MasterFormMode::View && f.Element != nullptr && f.Element->CodiceInt >= 1;
  // The element is held against other stations while the form is open on it.
  std::optional<core::ArchiveFileLock> lock;
  if (locks) {
    lock.emplace(master_records::LockName(archive, f.Element->CodiceInt), QStringLiteral("Anagrafica"));
    if (!*lock) return;
    // Another station may have saved or deleted the element while this one waited for it: the
    // window shows it as the file holds it now, or does not open on an element that is gone.
    if (!storage::ReadElementText(archive, f.Element, f.WorkingRecordText)) return;
  }
  // A new code taken in the window is held against other stations' until the window closes.
  MasterInsertionHold insertion(archive);
  f.TakenCode.clear();
  LoadMasterFormOptions();
  LoadMasterGrid();
  master_records::CheckFirstRow(archive);
  master_records::WarnOfNotes(archive, f.Element);
  master_records::RunForm(allowStatementButton);
}

}  // namespace masters
