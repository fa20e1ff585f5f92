// The search and walk of EditMasterRecords.
#include "masters/master_edit_walk.h"

#include "core/access_rights.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "masters/master_entry.h"
#include "masters/master_records.h"
#include "masters/search.h"
#include "masters/search_state.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/record_file.h"

namespace masters {

namespace master_edit_walk {

// A run with more selected elements than this writes a log line.
constexpr int kBulkSelection = 600;

MasterFormMode FormModeOf(MasterEditMode mode) {
  if (mode == MasterEditMode::View) return MasterFormMode::View;
  if (mode == MasterEditMode::Delete) return MasterFormMode::Delete;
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
  for (storage::PuntElem e = archive->PE, next = nullptr; e != nullptr; e = next) {
    next = e->Psucc;  // a deleted element leaves the list
    if (!e->ValidoSel) continue;
    f.Element = e;
    storage::ReadElementText(archive, e, f.WorkingRecordText);
    if (f.Mode == MasterFormMode::Delete && f.DeleteAll) {
      f.MasterRecordSaved = false;
      DeleteMasterElement(true);
    } else {
      OpenMasterElement(f.Mode, true);
    }
    // A copy saved as new ends the walk: the copy, chosen as it is saved, is no element to open.
    if (!f.MasterRecordSaved || f.InsertedAsNew || f.DuplicateMode || f.NewBatchMode) return;
  }
}

}  // namespace master_edit_walk

void EditMasterRecords(storage::PArchivio archive, MasterEditMode mode) {
  if (archive == nullptr) return;
  MasterRecordsState& f = MasterRecords();
  f.FormArchive = archive;
  f.StatementOption = true;
  f.NewBatchMode = mode == MasterEditMode::NewProductionBatch && core::IsProductionEnabled() &&
                   storage::IsArticleTypeArchive(archive);
  f.DuplicateMode = mode == MasterEditMode::Duplicate;
  f.Mode = master_edit_walk::FormModeOf(mode);
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), f.Mode != MasterFormMode::View, true))
    return;
  f.HelpPage = MasterRecordHelpPage(archive, f.Mode);
  f.DeleteAll = false;
  const QString caption = master_edit_walk::SearchCaption(archive, f);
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
    if (selected > master_edit_walk::kBulkSelection)
      core::AddModuleLog(1, caption + QStringLiteral(": ") + QString::number(selected) + QStringLiteral(" elementi"),
                         37);
    master_edit_walk::WalkSelectedElements(archive);
    again = core::SystemData().SequentialSearch && !Search().sorted;
  }
}

}  // namespace masters
