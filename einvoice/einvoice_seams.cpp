// The hooks of the engine layers that the e-invoices implement: the current document's
// e-invoice data reset, and its e-invoice files and PDF copies deleted.
#include "documents/einvoice_file_hooks.h"
#include "einvoice/einvoice_services.h"

namespace einvoice {

void RegisterSeams() {
  documents::EInvoiceFileHooks& hooks = documents::InstalledEInvoiceFileHooks();
  hooks.resetEInvoiceData = ResetDocumentEInvoiceData;
  hooks.deleteEInvoiceFiles = DeleteEInvoiceFilesOfDocument;
  hooks.deletePdfCopies = DeleteDocumentPdfCopies;
}

}  // namespace einvoice
