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
  QList<int> BillOfMaterialsQueries;            // article codes asked about while bills are a placeholder
};
WarehouseServicesState& WarehouseServices();

void PostQuantityAdjustment(const QuantityAdjustment& adjustment);
// Whether the bills of materials hold a bill for the article (by its internal code).
bool HasBillOfMaterials(int articleCode);

// The production-lot dialog ("Lotto"): true when a lot was confirmed, which lot then holds
// (with the prefix typed). Mode 2 duplicates an article for a new lot.
struct LotChoice {
  QString lot;
  QString prefix;
};
bool ShowLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode, int mode,
                   LotChoice& choice);

}  // namespace warehouse
