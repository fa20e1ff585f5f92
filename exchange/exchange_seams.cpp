// The hooks of the engine layers that the exchange implements: the lines of the current
// document marked to stay behind, removed for a transfer; the off-line file of a transferred
// document; and the print engine's table export (the table print window's "Esporta").
#include "documents/document_line_hooks.h"
#include "documents/offline_document_hook.h"
#include "exchange/document_xml_export.h"
#include "exchange/exchange_services.h"
#include "printing/printing_services.h"

namespace exchange {

void RegisterSeams() {
  documents::InstalledDocumentLineHooks().removeHiddenLines = RemoveHiddenDocumentLinesOf;
  documents::InstallOffLineDocumentWriter(WriteOffLineDocumentFileOf);
  printing::InstallTableTextExport(ExportTableToText);
}

}  // namespace exchange
