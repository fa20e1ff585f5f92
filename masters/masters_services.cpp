// The price tables: a placeholder until their unit exists (the category lists are loaded by
// analysis_categories.cpp, the list printing is masters/master_list.cpp).
#include "masters/masters_services.h"

#include "core/placeholder.h"

namespace masters {

MastersServicesState& MastersServices() { return core::StateOf<MastersServicesState>(); }

double ShowPriceTable(int, const QString&, int, double) {
  core::NotYetAvailable(QStringLiteral("ShowPriceTable"));
  return 0;
}

}  // namespace masters
