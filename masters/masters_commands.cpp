// The command routines of the master files, bound by name for the main window's commands.
#include "core/access_rights.h"
#include "core/command_routines.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/masters_services.h"
#include "masters/masters_state.h"
#include "storage/archive_letters.h"
#include "storage/archive_types.h"

namespace masters {

// Arguments are read by position from the string list, so the indexes below must match what the
// commands pass. Only the insertion hands back a real result; the other routines answer false
// whatever happened.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("InsertMasterRecord", [](const QStringList& a) {
    // True only when the record was saved. Argument 3 is not read here, so the last two flags stay
    // at 4 and 5.
    return masters::InsertMasterRecord(storage::CommandArchive(a, 0), {.applyPresets = core::CommandFlag(a, 1),
                                                                       .offerInSuccession = core::CommandFlag(a, 2),
                                                                       .usePreparedText = core::CommandFlag(a, 4),
                                                                       .saveWithoutShowing = core::CommandFlag(a, 5)});
  });
  t.put("EditMasterRecords", [](const QStringList& a) {
    // The number is cast without a range check, so it has to be one of the MasterEditMode values.
    masters::EditMasterRecords(storage::CommandArchive(a, 0), static_cast<MasterEditMode>(core::CommandInt(a, 1)));
    return false;
  });
  t.put("MasterListPrint", [](const QStringList& a) {
    masters::MasterListPrint(storage::CommandArchive(a, 0), core::CommandInt(a, 1));
    return false;
  });
  t.put("ShowPriceTable", [](const QStringList& a) {
    // The quantity prices are the articles': kept by a user who may change them.
    if (!core::CheckModuleAccess(core::GetArchiveAccessModule(storage::AArticoli78), true, true)) return false;
    // Argument 0 is not read: the table is the last one loaded. The quantity passed is 0 and the
    // returned price is dropped.
    masters::ShowPriceTable(masters::MastersServices().LastPriceTableNumber, core::CommandOptional(a, 1),
                            static_cast<PriceTableMode>(core::CommandInt(a, 2)), 0);
    return false;
  });
}

}  // namespace masters
