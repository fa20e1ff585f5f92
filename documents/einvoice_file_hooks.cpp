// The e-invoices' hooks for the current document, or nothing while none is installed.
#include "documents/einvoice_file_hooks.h"

#include "core/placeholder.h"

namespace documents {

EInvoiceFileHooks& InstalledEInvoiceFileHooks() {
  static EInvoiceFileHooks hooks;  // installed once for the run
  return hooks;
}

void ResetEInvoiceDataOfDocument(bool all) {
  if (const auto& hook = InstalledEInvoiceFileHooks().resetEInvoiceData) return hook(all);
  core::NotYetAvailableQuietly(QStringLiteral("ResetDocumentEInvoiceData"));
}

void DeleteEInvoiceFilesOfCurrentDocument() {
  if (const auto& hook = InstalledEInvoiceFileHooks().deleteEInvoiceFiles) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("DeleteEInvoiceFilesOfDocument"));
}

void DeletePdfCopiesOfCurrentDocument() {
  if (const auto& hook = InstalledEInvoiceFileHooks().deletePdfCopies) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("DeleteDocumentPdfCopies"));
}

}  // namespace documents
