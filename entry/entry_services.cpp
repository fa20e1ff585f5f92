// The document editor: a placeholder until it exists (the log rotation at start is in
// long_description.cpp, the parameters form in document_parameters_dialog.cpp).
#include "entry/entry_services.h"

#include "core/placeholder.h"

namespace entry {

void OpenDocumentEditor(int, int, int, DocumentEditorOptions) {
  core::NotYetAvailable(QStringLiteral("OpenDocumentEditor"));
}

}  // namespace entry
