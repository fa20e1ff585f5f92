// The warehouse's services: placeholders until the warehouse journal is built.
#include "warehouse/warehouse_services.h"

#include "core/placeholder.h"

namespace warehouse {

WarehouseServicesState& WarehouseServices() { return core::StateOf<WarehouseServicesState>(); }

void PostQuantityAdjustment(const QuantityAdjustment& adjustment) {
  WarehouseServices().PostedAdjustments.append(adjustment);
  core::NotYetAvailableQuietly(QStringLiteral("PostQuantityAdjustment"));
}

void ChooseActiveWarehouse(int&) { core::NotYetAvailable(QStringLiteral("ChooseActiveWarehouse")); }

void ShowLotSettings() { core::NotYetAvailable(QStringLiteral("ShowLotSettings")); }

}  // namespace warehouse
