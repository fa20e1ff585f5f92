#pragma once
// What the document model asks of the e-invoices for the current document: its e-invoice data
// reset for a copy or a transfer, its e-invoice files and its PDF copies deleted with it. The
// e-invoices install these at start (einvoice::RegisterSeams); a hook not installed leaves the
// data and the files as they are.
#include <functional>

namespace documents {

struct EInvoiceFileHooks {
  std::function<void(bool all)> resetEInvoiceData;
  std::function<void()> deleteEInvoiceFiles;
  std::function<void()> deletePdfCopies;
};
// Not part of the reset state: the hooks stay installed for the whole run.
EInvoiceFileHooks& InstalledEInvoiceFileHooks();

// Prepares the current header for a copied, transferred or new document: all clears the whole
// e-invoice data, otherwise only the transmission number and file progressive.
void ResetEInvoiceDataOfDocument(bool all);
// Deletes the e-invoice files of the current document (kinds with e-invoices only).
void DeleteEInvoiceFilesOfCurrentDocument();
// Deletes the PDF copies of the current document.
void DeletePdfCopiesOfCurrentDocument();

}  // namespace documents
