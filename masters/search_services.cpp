// The services the search asks of the units built on it: the quick and group searches, the
// saved parameters and the history and the value tables of the fields.
#include "masters/search_services.h"

#include "core/value_tables.h"
#include "masters/account_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/quick_search.h"
#include "masters/search_parameters.h"
#include "masters/search_state.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace masters {

bool RunQuickSearchFirst() { return QuickSearch(false); }

bool RunGroupSearchFirst() { return SearchByGroup(); }

bool SearchGroupsAvailable(int archiveNumber) { return HasCodeGroups(archiveNumber); }

void LoadLockedSearchParameters(int slot) { LoadLockedParameters(slot); }

void SaveLockedSearchParameters(int slot) { SaveLockedParameters(slot); }

void MemoriseSearchInHistory() { RecordSearchInHistory(); }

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
