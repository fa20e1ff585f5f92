// The document editor: a placeholder until it exists, a new document getting its number,
// recipient and header first (the log rotation at start is in long_description.cpp, the
// parameters form in document_parameters_dialog.cpp).
#include "entry/entry_services.h"

#include "core/placeholder.h"
#include "entry/new_document_header.h"

namespace entry {

void OpenDocumentEditor(int kind, int, int partyCode, DocumentEditorOptions options) {
  // A new document starts with its number, recipient and header; the line editor and the
  // save that follow are not built yet.
  if (!options.modify && !RunNewDocumentHeader(kind, partyCode, options)) return;
  core::NotYetAvailable(QStringLiteral("OpenDocumentEditor"));
}

}  // namespace entry
