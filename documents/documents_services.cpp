// The document windows of the main window: the maintenance of a kind's documents, the
// cancellation of an invoice or a DdT and the partial fulfilment of orders open their installed
// windows (the placeholder while none is installed); the transfer opens its dialog (transfer_dialog.h).
// The windows read and change their documents as values: the editing session is not borrowed.
#include "documents/documents_services.h"

#include "core/access_rights.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "documents/document_access.h"
#include "documents/documents_maintenance.h"
#include "documents/maintenance_windows.h"
#include "documents/transfer_dialog.h"

namespace documents {

namespace documents_services {

// Runs a window; the placeholder when none is installed.
template <class Window, class... Args>
void OpenWindow(const Window& window, const char* routine, Args... args) {
  if (!window) {
    core::NotYetAvailable(QString::fromLatin1(routine));
    return;
  }
  window(args...);
}

}  // namespace documents_services

using documents_services::OpenWindow;

DocumentWindows& InstalledDocumentWindows() {
  static DocumentWindows windows;  // the window, installed once for the run
  return windows;
}

void ShowDocumentsMaintenance(int kind, MaintenanceMode mode) {
  // Deleting and updating the headers change the kind's documents; the check only reads them.
  if (!core::CheckModuleAccess(GetDocumentAccessModule(kind), mode != MaintenanceMode::Check, true)) return;
  OpenWindow(InstalledDocumentWindows().maintenance, "ShowDocumentsMaintenance", kind, mode);
}

void ShowDeleteInvoice(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWindow(InstalledDocumentWindows().invoice, "ShowDeleteInvoice",
             CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowDeleteTransportDocument(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWindow(InstalledDocumentWindows().transport, "ShowDeleteTransportDocument",
             CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowPartialFulfilment(int orderKind) {
  // The window takes the delivered articles out of the orders.
  if (!core::CheckModuleAccess(GetDocumentAccessModule(orderKind), true, true)) return;
  OpenWindow(InstalledDocumentWindows().partialFulfilment, "ShowPartialFulfilment", orderKind, core::TodayYear());
}

void OpenDocumentTransfer(TransferMode mode) { StartDocumentTransfer(mode, 0, 0, 0, 0, 0); }

DocumentFilesCheckCounters& DocumentCheckCounters() { return core::StateOf<DocumentFilesCheckCounters>(); }

}  // namespace documents
