#pragma once
// The summaries services the main window's commands call. Their windows are installed by the
// program at start; a process that installs none (a logic test) reaches the placeholder.
#include <QString>

namespace summaries {

// The purpose of a summary; the number is the one the main window's commands give and the one
// in the name of the summary's settings file.
enum class SummaryMode : int {
  Collections = 0,        // collections or payments
  Summary = 1,            // the summary of the kind
  VatRegister = 2,        // the sales or purchase register
  EInvoiceActions = 3,    // the electronic-document operations
  OrderedQuantities = 4,  // the committed or incoming quantities
  Articles = 5,           // the articles of the documents
  EInvoicePosting = 6,    // the posting of e-invoices
  CertifiedMail = 7,      // reading the certified-mail box
};

// The document summary of a kind in a mode.
void ShowDocumentSummary(int kind, SummaryMode mode);
// Recomputes (updateOnly 0) the committed quantities from the orders.
void RecalculateOrderedQuantities(int kind, bool updateOnly);
// Resets the committed quantities.
void ClearOrderedQuantities(int kind);
// The articles summary of a document kind (3: "Merce da Ordinare").
void ShowArticlesSummary(int kind);

}  // namespace summaries
