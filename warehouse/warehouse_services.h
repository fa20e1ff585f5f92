#pragma once
// What the warehouse offers to the lower subsystems. Until the warehouse journal is built its
// services reach the placeholder; the adjustments asked for are kept so their callers can be
// checked.
#include <QList>
#include <QString>

#include "core/state.h"

namespace warehouse {

// A stock movement asked for by a change of an article's quantity in its master record:
// kind 9 a change of the current quantity (new - old), kind 8 the quantity of a new article.
struct QuantityAdjustment {
  int kind = 0;
  int packedDate = 0;
  QString reason;
  QString unit;
  QString description;
  QString code;
  QString newQuantity;
  QString oldQuantity;
};

struct WarehouseServicesState {
  QList<QuantityAdjustment> PostedAdjustments;  // asked for while the journal is a placeholder
};
WarehouseServicesState& WarehouseServices();

void PostQuantityAdjustment(const QuantityAdjustment& adjustment);
// The active warehouse for new lines (its number, plus 1000 when not active), chosen by the user
// from the current one.
void ChooseActiveWarehouse(int& warehouseCode);
// The lot dialog in its settings mode ("configura tipo lotto").
void ShowLotSettings();

}  // namespace warehouse
