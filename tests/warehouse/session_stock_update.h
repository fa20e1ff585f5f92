#pragma once
// The stock update of the editing session's document as the editor posts it: the request's own
// lines or else the session's, priced as the session's kind prices them, warning by the session's
// parameters.
#include "documents/current_document.h"
#include "documents/document_parameters_state.h"
#include "warehouse/stock_update.h"

inline bool UpdateSessionStock(documents::StockUpdateRequest request) {
  if (request.firstLine == nullptr) request.firstLine = documents::Doc().CurrentDocLines;
  request.warnNegativeStock = documents::DocParams().DocWarnNegativeStock;
  return warehouse::UpdateStockFromLines(documents::Doc().CurrentDocKind, request);
}
