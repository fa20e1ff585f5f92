#pragma once
// What the warehouse keeps between its own routines for the run: whether the last production
// form launched.
#include <QDate>
#include <QString>

namespace warehouse {

struct WarehouseServicesState {
  bool ProductionLaunched = false;  // the last production form launched a production
};
WarehouseServicesState& WarehouseServices();

}  // namespace warehouse
