// Placeholders of the retail-sale services called by the main window.
#include "retail/retail_services.h"

#include "core/placeholder.h"
#include "retail/retail_parameters.h"
#include "retail/retail_parameters_editing.h"

namespace retail {

RetailServicesState& RetailServices() { return core::StateOf<RetailServicesState>(); }

void ShowRetailSale(int, int, int, int) { core::NotYetAvailable(QStringLiteral("ShowRetailSale")); }

bool SellLinesAtRetail(const QString&) {
  core::NotYetAvailable(QStringLiteral("SellLinesAtRetail"));
  return false;
}

// The retail sale uses parameter set 1 only.
void LoadRetailParameters(int) { LoadRetailParametersSet(); }

void ShowRetailParameters(int) { ShowRetailParametersSet(); }

}  // namespace retail
