#pragma once
// The summaries services the main window's commands call. Their windows are installed by the
// program at start; a process that installs none (a logic test) reaches the placeholder.
#include <QString>

namespace summaries {

// The document summary of a kind in a mode: 0 collections, 1 summary, 2 sales register,
// 3 e-invoice operations, 6 post e-invoices, 7 read the PEC mailbox.
void ShowDocumentSummary(int kind, int mode);
// Recomputes (updateOnly 0) the committed quantities from the orders.
void RecalculateOrderedQuantities(int kind, bool updateOnly);
// Resets the committed quantities.
void ClearOrderedQuantities(int kind);
// The articles summary of a document kind (3: "Merce da Ordinare").
void ShowArticlesSummary(int kind);

}  // namespace summaries
