// The master-record form's entries: the search and walk of EditMasterRecords, and the form
// itself, which reaches the placeholder until it is built.
#include "masters/master_records.h"

#include "core/access_rights.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "masters/search.h"
#include "masters/search_state.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/record_file.h"

namespace masters {

namespace master_records {

// A run with more selected elements than this writes a log line.
constexpr int kBulkSelection = 600;

// The help pages by mode (modify, view, delete) and kind (articles, clients, suppliers, other).
const char* const kHelpPages[3][4] = {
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

MasterFormMode ModeOfNumber(int mode) {
  if (mode == 1) return MasterFormMode::View;
  if (mode == 2) return MasterFormMode::Delete;
  return MasterFormMode::Modify;
}

QString SearchCaption(storage::PArchivio archive, const MasterRecordsState& f) {
  QString suffix;
  if (f.DuplicateMode)
    suffix = QStringLiteral(" da duplicare");
  else if (f.NewBatchMode)
    suffix = QStringLiteral(" precedente lotto");
  else if (f.Mode == MasterFormMode::View)
    suffix = QStringLiteral(" da Visualizzare");
  else if (f.Mode == MasterFormMode::Delete)
    suffix = QStringLiteral(" da Cancella");
  else
    suffix = QStringLiteral(" da Modificare");
  return storage::GetElementNameSingular(archive) + suffix;
}

// The chosen elements in list order, until one is not saved or a duplicate was made.
void WalkSelectedElements(storage::PArchivio archive) {
  MasterRecordsState& f = MasterRecords();
  for (storage::PuntElem e = archive->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    f.Element = e;
    storage::ReadElementText(archive, e, f.WorkingRecordText);
    if (f.Mode == MasterFormMode::Delete && f.DeleteAll) {
      core::NotYetAvailable(QStringLiteral("DeleteMasterElement"));
      f.MasterRecordSaved = false;
    } else {
      OpenMasterElement(f.Mode, true);
    }
    if (!f.MasterRecordSaved || f.DuplicateMode || f.NewBatchMode) return;
  }
}

}  // namespace master_records

MasterRecordsState& MasterRecords() { return core::StateOf<MasterRecordsState>(); }

QString MasterRecordHelpPage(storage::PArchivio archive, MasterFormMode mode) {
  const int row = mode == MasterFormMode::View ? 1 : mode == MasterFormMode::Delete ? 2 : 0;
  return QStringLiteral("anagrafica\\") +
         QString::fromLatin1(master_records::kHelpPages[row][master_records::KindColumn(archive)]) +
         QStringLiteral(".html");
}

bool InsertMasterRecord(storage::PArchivio, MasterInsertOptions) {
  MasterRecords().MasterRecordSaved = false;
  core::NotYetAvailable(QStringLiteral("InsertMasterRecord"));
  return false;
}

void EditMasterRecords(storage::PArchivio archive, int mode) {
  if (archive == nullptr) return;
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = archive;
  f.StatementOption = true;
  f.NewBatchMode = mode == 3 && core::IsProductionEnabled() && storage::IsArticleTypeArchive(archive);
  f.DuplicateMode = mode == 4;
  if (mode == 3 || mode == 4) mode = 0;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), mode != 1, true)) return;
  f.Mode = master_records::ModeOfNumber(mode);
  f.HelpPage = MasterRecordHelpPage(archive, f.Mode);
  f.DeleteAll = false;
  const QString caption = master_records::SearchCaption(archive, f);
  bool again = true;
  while (again) {
    // The new-batch mode starts from the articles with a bill of materials; in modify mode
    // the photo tools are offered.
    if (!SearchArchive(archive, caption,
                       {.multipleAllowed = true,
                        .photoTools = f.Mode == MasterFormMode::Modify,
                        .billOfMaterialsOnly = f.NewBatchMode}))
      return;
    const int selected = storage::CountSelectedElements(archive->PE);
    if (selected > master_records::kBulkSelection)
      core::AddModuleLog(1, caption + QStringLiteral(": ") + QString::number(selected) + QStringLiteral(" elementi"),
                         37);
    master_records::WalkSelectedElements(archive);
    again = core::SystemData().SequentialSearch && !Search().sorted;
  }
}

void OpenMasterElement(MasterFormMode, bool) {
  MasterRecordsState& f = MasterRecords();
  f.MasterRecordSaved = false;
  core::NotYetAvailable(QStringLiteral("OpenMasterElement"));
}

}  // namespace masters
