#pragma once
// What the warehouse keeps between its own routines for the run: the lot dialog's context set by
// the article entry (ProductionLotContext) and whether the last production form launched.
#include <QDate>
#include <QString>

namespace warehouse {

struct WarehouseServicesState {
  QString SupplierLotPrefix;        // the supplier's "Prefisso Lotti" for the lot dialog
  bool ProductionLaunched = false;  // the last production form launched a production
};
WarehouseServicesState& WarehouseServices();

}  // namespace warehouse
