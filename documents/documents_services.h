#pragma once
// The document windows the main window opens that are not built yet: the maintenance of a
// kind's documents, the deletion of an invoice or a DdT with their postings, the partial
// fulfilment of client orders and the transfer of documents into another kind. Each reaches
// the placeholder.

namespace documents {

// Mode 0 delete, 2 update data, 3 check the documents of the kind.
void ShowDocumentsMaintenance(int kind, int mode);
// The deletion of an invoice (or of its postings only); with preset the series, year and
// number are proposed.
void ShowDeleteInvoice(int kind, bool postingsOnly, bool preset, int series, int year, int number);
// The same for a DdT.
void ShowDeleteTransportDocument(int kind, bool postingsOnly, bool preset, int series, int year, int number);
// The partial fulfilment of the orders of the kind.
void ShowPartialFulfilment(int orderKind);
// The transfer (or duplication) of documents in the mode, from the main window.
void OpenDocumentTransfer(int mode);

}  // namespace documents
