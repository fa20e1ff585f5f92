// The hooks of the engine layers that the exchange implements: the lines of the current
// document marked to stay behind, removed for a transfer; the off-line file of a transferred
// document.
#include "documents/document_line_hooks.h"
#include "documents/offline_document_hook.h"
#include "exchange/exchange_services.h"

namespace exchange {

void RegisterSeams() {
  documents::InstalledDocumentLineHooks().removeHiddenLines = RemoveHiddenDocumentLines;
  documents::InstallOffLineDocumentWriter(WriteOffLineDocumentFile);
}

}  // namespace exchange
