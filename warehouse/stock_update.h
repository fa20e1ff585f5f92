#pragma once
// The stock update from document lines: the one way goods move. Each line with an article
// changes its current stock and its warehouse's, keeps the cost and sale statistics, posts the
// stock-quantity journal and the warehouse journal, and a composite article is exploded into a
// production load of itself and the unload of its components (at most 12 levels deep).
#include <QString>
#include <utility>
#include <vector>

#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "storage/archive_types.h"

namespace warehouse {

// Lines posted to (or, negated, taken back from) the stock.
using StockUpdateRequest = documents::StockUpdateRequest;
// Updates the articles' stock from the request's lines, priced as a document of the kind given
// prices them, and writes the journal movements; false, with nothing changed, when the articles
// archive cannot be opened for writing.
bool UpdateStockFromLines(int documentKind, const StockUpdateRequest& request);
// The same from the lines of a document read as a value (the request's firstLine is not used);
// the document is left as it is.
bool UpdateStockOfDocument(const documents::Document& document, const StockUpdateRequest& request);

// The articles' texts as they stood before the stock updates of a run of several.
using ArticleTextsBefore = std::vector<std::pair<storage::PuntElem, QString>>;

struct StockUpdateState {
  bool explosionSuspended = false;  // a move between warehouses moves composites as themselves
  int articleWrites = 0;            // article record writes made, for the checks of one per line
  // Inside a run of several updates (WarehouseRunJournal), where each update that went through
  // leaves the texts it changed, given back in memory when the run is undone; null outside one.
  ArticleTextsBefore* runTextsBefore = nullptr;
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
