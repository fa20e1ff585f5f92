// What the search asks of the archives' options: the search groups and the value tables of the
// fields.
#include "masters/search_services.h"

#include "core/value_tables.h"
#include "masters/account_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/search_state.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace masters {

bool SearchGroupsAvailable(int archiveNumber) { return HasCodeGroups(archiveNumber); }

bool PickFieldTableValue(int field, QString& value) {
  const storage::PArchivio a = Search().archive;
  if (a == nullptr || field < 1 || field > a->Arita) return false;
  const storage::INF_CAMPI& f = a->DatiCampi[field];
  core::ValueTableRequest request;
  request.title = f.NomeCampo;
  request.tableName = f.NFTAB;
  request.initial = value;
  request.category = GetCategoryListOfField(a, field, true);
  request.deadlineMode = storage::IsDeadlineCodeField(a, field);
  QString result;
  core::PickTableValueFirstField(request, result);
  if (!core::ValueTables().TableChoiceMade) return false;
  value = result;
  return true;
}

}  // namespace masters
