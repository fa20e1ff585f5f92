#pragma once
// What the document model asks of the e-invoices: the current document's e-invoice data reset
// for a copy or a transfer, and a deleted document's e-invoice files and PDF copies deleted with
// it. The e-invoices install these at start (einvoice::RegisterSeams); a hook not installed
// leaves the data and the files as they are.
#include <functional>

namespace documents {

struct Document;
struct DocumentParameters;

struct EInvoiceFileHooks {
  std::function<void(bool all)> resetEInvoiceData;
  // The document's kind's parameters name its files (numbering, PDF names).
  std::function<void(const Document&, const DocumentParameters&)> deleteEInvoiceFiles;
  std::function<void(const Document&, const DocumentParameters&)> deletePdfCopies;
};
// Not part of the reset state: the hooks stay installed for the whole run.
EInvoiceFileHooks& InstalledEInvoiceFileHooks();

// Prepares the current header for a copied, transferred or new document: all clears the whole
// e-invoice data, otherwise only the transmission number and file progressive.
void ResetEInvoiceDataOfDocument(bool all);
// Deletes the e-invoice files of the document given (kinds with e-invoices only): its reference
// and header are read, its lines may be left out; params are its kind's.
void DeleteEInvoiceFilesOf(const Document& document, const DocumentParameters& params);
// Deletes the PDF copies of the document given, named by its kind's parameters.
void DeletePdfCopiesOf(const Document& document, const DocumentParameters& params);

}  // namespace documents
