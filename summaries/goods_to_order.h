#pragma once
// From the quantities to order of the articles summary: article lists "Merce da Ordinare" (files
// of document lines any document can load) or supplier orders, one for all the articles or one
// a supplier; and the marking of the summarised documents as fulfilled (client orders) or
// confirmed (quotes).
#include <QDate>
#include <QString>

#include "documents/document_index.h"
#include "summaries/articles_summary.h"

namespace summaries {

// The mark put before the supplier's name while suppliers are handled one at a time.
inline constexpr char kSupplierPassMark[] = "*#§";

struct GoodsToOrderRequest {
  ArticlesSummaryOptions options;                           // createOrders, bySupplier, noConfirm, setFulfilled
  QDate orderDate;                                          // "con data"
  int orderSeries = 0;                                      // "sul Bollettario"
  const documents::DocumentIndexNode* documents = nullptr;  // the summary's index list
  DocumentMatch matches;                                    // the documents whose lines the summary used
};

struct GoodsToOrderResult {
  int created = 0;
  QString numbers;  // the created orders' numbers joined by " - "
  QString names;    // the created lists' names, one a line, at most seven, then "..."
};

// True when every row to order has a supplier and every named supplier is in the archive;
// otherwise the error is shown (and for lists the user may go on).
bool CheckOrderSuppliers(const ArticlesSummaryTable& table, bool lists);
// The command "Crea Ordini" / "Crea Liste" with its closing message.
GoodsToOrderResult CreateGoodsToOrder(ArticlesSummaryTable& table, const GoodsToOrderRequest& request);
// The fulfilled (confirmed) flag set on the summarised documents of the kind not yet marked, each tested as a
// value (one that cannot be read is reported and skipped) and its header saved by its own
// reference; the editing session's document is left alone. Returns how many were written.
int MarkSummarisedDocuments(int kind, const documents::DocumentIndexNode* documents, const DocumentMatch& matches);

}  // namespace summaries
