// The e-invoices' hooks for the documents, or nothing while none is installed.
#include "documents/einvoice_file_hooks.h"

#include "core/placeholder.h"

namespace documents {

// Forwards three requests about a document's e-invoice data and files to functions installed at
// run time. The wrappers read one shared static set, handed out by reference, so whatever is
// assigned through it serves later calls.
EInvoiceFileHooks& InstalledEInvoiceFileHooks() {
  static EInvoiceFileHooks hooks;  // installed once for the run
  return hooks;
}

void ResetEInvoiceDataOfDocument(bool all) {
  // An empty std::function tests false, so an uninstalled hook is never called and control falls
  // through to the notice.
  if (const auto& hook = InstalledEInvoiceFileHooks().resetEInvoiceData) return hook(all);
  core::NotYetAvailableQuietly(QStringLiteral("ResetDocumentEInvoiceData"));
}

void DeleteEInvoiceFilesOf(const Document& document, const DocumentParameters& params) {
  if (const auto& hook = InstalledEInvoiceFileHooks().deleteEInvoiceFiles) return hook(document, params);
  core::NotYetAvailableQuietly(QStringLiteral("DeleteEInvoiceFilesOfDocument"));
}

void DeletePdfCopiesOf(const Document& document, const DocumentParameters& params) {
  if (const auto& hook = InstalledEInvoiceFileHooks().deletePdfCopies) return hook(document, params);
  core::NotYetAvailableQuietly(QStringLiteral("DeleteDocumentPdfCopies"));
}

}  // namespace documents
