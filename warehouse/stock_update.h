#pragma once
// The stock update from document lines: the one way goods move. Each line with an article
// changes its current stock and its warehouse's, keeps the cost and sale statistics, posts the
// stock-quantity journal and the warehouse journal, and a composite article is exploded into a
// production load of itself and the unload of its components (at most 12 levels deep).
#include "warehouse/warehouse_services.h"

namespace warehouse {

struct StockUpdateState {
  bool explosionSuspended = false;  // a move between warehouses moves composites as themselves
  int articleWrites = 0;            // article record writes made, for the checks of one per line
};
StockUpdateState& StockUpdate();

// Suspends the composite explosion while it lives (the move between warehouses).
class [[nodiscard]] ExplosionSuspension {
 public:
  ExplosionSuspension() : before_(StockUpdate().explosionSuspended) { StockUpdate().explosionSuspended = true; }
  ~ExplosionSuspension() { StockUpdate().explosionSuspended = before_; }
  ExplosionSuspension(const ExplosionSuspension&) = delete;
  ExplosionSuspension& operator=(const ExplosionSuspension&) = delete;

 private:
  bool before_;
};

// The predefined article fields the update reads and writes.
enum StockField : int {
  kFieldStock = 22,
  kFieldSuppliers = 23,
  kFieldLastLoadDate = 24,
  kFieldSecondCostDate = 25,
  kFieldThirdCostDate = 26,
  kFieldLastLoadQuantity = 27,
  kFieldLastCost = 28,
  kFieldSecondCost = 29,
  kFieldThirdCost = 30,
  kFieldHistoricAverageCost = 31,
  kFieldLoadedQuantity = 32,
  kFieldLoadedValue = 33,
  kFieldSoldQuantity = 34,
  kFieldSoldValue = 35,
  kFieldAverageSalePrice = 36,
  kFieldAverageDailySale = 37,
  kFieldFirstSaleDate = 38,
  kFieldLastSaleDate = 39,
  kFieldLastClients = 46,
  kFieldCurrentAverageCost = 52,
  kFieldListCost = 60,
  kFieldConversionFactor = 69,
  kFieldCommercialCost = 84,
};

}  // namespace warehouse
