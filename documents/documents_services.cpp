// The document windows of the main window: the maintenance of a kind's documents, the
// cancellation of an invoice or a DdT and the partial fulfilment of orders open their installed
// windows (the placeholder while none is installed); the transfer opens its dialog (transfer_dialog.h).
#include "documents/documents_services.h"

#include "core/access_rights.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/maintenance_windows.h"
#include "documents/transfer_dialog.h"

namespace documents {

namespace documents_services {

// Runs a window with the document context saved around it; the placeholder when none is installed.
template <class Window, class... Args>
void OpenWithContext(const Window& window, const char* routine, Args... args) {
  if (!window) {
    core::NotYetAvailable(QString::fromLatin1(routine));
    return;
  }
  RecParamDocAus context;
  SaveDocumentContext(context);
  window(args...);
  RestoreDocumentContext(context);
}

}  // namespace documents_services

using documents_services::OpenWithContext;

DocumentWindows& InstalledDocumentWindows() {
  static DocumentWindows windows;  // the window, installed once for the run
  return windows;
}

void ShowDocumentsMaintenance(int kind, MaintenanceMode mode) {
  if (!core::CheckModuleAccess(GetDocumentAccessModule(kind), false, true)) return;
  OpenWithContext(InstalledDocumentWindows().maintenance, "ShowDocumentsMaintenance", kind, mode);
}

void ShowDeleteInvoice(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWithContext(InstalledDocumentWindows().invoice, "ShowDeleteInvoice",
                  CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowDeleteTransportDocument(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWithContext(InstalledDocumentWindows().transport, "ShowDeleteTransportDocument",
                  CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowPartialFulfilment(int orderKind) {
  Doc().CurrentDocYear = core::TodayYear();
  OpenWithContext(InstalledDocumentWindows().partialFulfilment, "ShowPartialFulfilment", orderKind);
}

void OpenDocumentTransfer(TransferMode mode) { StartDocumentTransfer(mode, 0, 0, 0, 0, 0); }

DocumentFilesCheckCounters& DocumentCheckCounters() { return core::StateOf<DocumentFilesCheckCounters>(); }

}  // namespace documents
