// List printing and price tables: placeholders until their units exist (the category lists
// are loaded by analysis_categories.cpp).
#include "masters/masters_services.h"

#include "core/placeholder.h"

namespace masters {

MastersServicesState& MastersServices() { return core::StateOf<MastersServicesState>(); }

void MasterListPrint(storage::PArchivio, int) { core::NotYetAvailable(QStringLiteral("MasterListPrint")); }

double ShowPriceTable(int, const QString&, int, double) {
  core::NotYetAvailable(QStringLiteral("ShowPriceTable"));
  return 0;
}

}  // namespace masters
