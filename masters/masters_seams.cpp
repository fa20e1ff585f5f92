// The hooks of the engine layers that the master files implement: the category lists of the
// fields, the choice of several elements and the payments table.
#include "masters/masters_services.h"
#include "storage/master_file_hooks.h"

namespace masters {

void RegisterSeams() {
  storage::MasterFileHooks& hooks = storage::InstalledMasterFileHooks();
  hooks.categoryListOfField = GetCategoryListOfField;
  hooks.categoryListCaption = GetCategoryListCaption;
  hooks.selectElements = SelectArchiveElements;
  hooks.paymentTable = ShowPaymentTable;
}

}  // namespace masters
