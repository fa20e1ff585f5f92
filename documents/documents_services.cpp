// The document windows not built yet, reached through the placeholder.
#include "documents/documents_services.h"

#include "core/placeholder.h"

namespace documents {

void ShowDocumentsMaintenance(int, int) { core::NotYetAvailable(QStringLiteral("ShowDocumentsMaintenance")); }

void ShowDeleteInvoice(int, bool, bool, int, int, int) { core::NotYetAvailable(QStringLiteral("ShowDeleteInvoice")); }

void ShowDeleteTransportDocument(int, bool, bool, int, int, int) {
  core::NotYetAvailable(QStringLiteral("ShowDeleteTransportDocument"));
}

void ShowPartialFulfilment(int) { core::NotYetAvailable(QStringLiteral("ShowPartialFulfilment")); }

void OpenDocumentTransfer(int) { core::NotYetAvailable(QStringLiteral("OpenDocumentTransfer")); }

DocumentFilesCheckCounters& DocumentCheckCounters() {
  static DocumentFilesCheckCounters counters;
  return counters;
}

void CheckDocumentFiles(int, int, int, bool&) { core::NotYetAvailableQuietly(QStringLiteral("CheckDocumentFiles")); }

}  // namespace documents
