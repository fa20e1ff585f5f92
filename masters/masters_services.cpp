// Category lists, list printing and price tables: placeholders until the master files exist.
#include "masters/masters_services.h"

#include "core/placeholder.h"

namespace masters {

MastersServicesState& MastersServices() { return core::StateOf<MastersServicesState>(); }

void LoadCategoryLists(bool) { core::NotYetAvailable(QStringLiteral("LoadCategoryLists"), false); }

void MasterListPrint(storage::PArchivio, int) { core::NotYetAvailable(QStringLiteral("MasterListPrint")); }

double ShowPriceTable(int, const QString&, int, double) {
  core::NotYetAvailable(QStringLiteral("ShowPriceTable"));
  return 0;
}

}  // namespace masters
