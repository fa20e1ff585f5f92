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

// Runs a window; the placeholder when none is installed.
template <class Window, class... Args>
void OpenWindow(const Window& window, const char* routine, Args... args) {
  if (!window) {
    core::NotYetAvailable(QString::fromLatin1(routine));
    return;
  }
  window(args...);
}

// The same with the document context saved around it, for a window that still works through
// the editing session.
template <class Window, class... Args>
void OpenWithContext(const Window& window, const char* routine, Args... args) {
  if (!window) return OpenWindow(window, routine, args...);  // the placeholder
  RecParamDocAus context;
  SaveDocumentContext(context);
  window(args...);
  RestoreDocumentContext(context);
}

}  // namespace documents_services

using documents_services::OpenWindow;
using documents_services::OpenWithContext;

DocumentWindows& InstalledDocumentWindows() {
  static DocumentWindows windows;  // the window, installed once for the run
  return windows;
}

void ShowDocumentsMaintenance(int kind, MaintenanceMode mode) {
  if (!core::CheckModuleAccess(GetDocumentAccessModule(kind), false, true)) return;
  OpenWithContext(InstalledDocumentWindows().maintenance, "ShowDocumentsMaintenance", kind, mode);
}

// The cancellations read and change their document as a value: the session is not borrowed.
void ShowDeleteInvoice(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWindow(InstalledDocumentWindows().invoice, "ShowDeleteInvoice",
             CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowDeleteTransportDocument(int kind, bool postingsOnly, bool preset, int series, int year, int number) {
  OpenWindow(InstalledDocumentWindows().transport, "ShowDeleteTransportDocument",
             CancellationDialogRequest{kind, postingsOnly, preset, series, year, number});
}

void ShowPartialFulfilment(int orderKind) {
  Doc().CurrentDocYear = core::TodayYear();
  OpenWithContext(InstalledDocumentWindows().partialFulfilment, "ShowPartialFulfilment", orderKind);
}

void OpenDocumentTransfer(TransferMode mode) { StartDocumentTransfer(mode, 0, 0, 0, 0, 0); }

DocumentFilesCheckCounters& DocumentCheckCounters() { return core::StateOf<DocumentFilesCheckCounters>(); }

}  // namespace documents
