// The hooks of the engine layers that the exchange implements: the lines of the current
// document marked to stay behind, removed for a transfer.
#include "documents/document_line_hooks.h"
#include "exchange/exchange_services.h"

namespace exchange {

void RegisterSeams() {
  documents::InstalledDocumentLineHooks().removeHiddenLines = RemoveHiddenDocumentLines;
}

}  // namespace exchange
