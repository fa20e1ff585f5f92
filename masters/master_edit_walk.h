#pragma once
// The search and walk over master elements: the user chooses elements in the search and the
// master-record form opens on each in turn, to modify, view, delete or duplicate them.
#include "storage/archive_types.h"

namespace masters {

// What EditMasterRecords opens the form for; the number is the one the main window's commands pass.
enum class MasterEditMode { Modify = 0, View = 1, Delete = 2, NewProductionBatch = 3, Duplicate = 4 };
// The user chooses elements in the search and the form opens on each in turn (a new production
// batch and a duplicate open it to modify).
void EditMasterRecords(storage::PArchivio archive, MasterEditMode mode);

}  // namespace masters
