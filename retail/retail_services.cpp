// The retail-sale services called by the main window and the line editor.
#include "retail/retail_services.h"

#include "core/state.h"
#include "retail/retail_parameters.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_state.h"

namespace retail {

RetailServicesState& RetailServices() { return core::StateOf<RetailServicesState>(); }

void ShowRetailSale(int sale, int fromLineEditor, int importOffLine, int retailOperator) {
  Q_UNUSED(sale);  // every caller opens a sale
  OpenRetailSale(fromLineEditor != 0, importOffLine != 0, retailOperator, QString());
}

bool SellLinesAtRetail(const QString& lineFile) { return OpenRetailSale(true, false, 0, lineFile); }

// The retail sale uses parameter set 1 only.
void LoadRetailParameters(int) { LoadRetailParametersSet(); }

void ShowRetailParameters(int) { ShowRetailParametersSet(); }

}  // namespace retail
