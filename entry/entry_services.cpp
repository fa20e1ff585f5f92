// The document editor and the parameters form: placeholders until they exist, a new document
// getting its number, recipient and header first (the log rotation at start is in
// long_description.cpp).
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

bool ShowDocumentParametersForm(int) {
  core::NotYetAvailable(QStringLiteral("ShowDocumentParametersForm"));
  return false;
}

}  // namespace entry
