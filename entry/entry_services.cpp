// The document editor and the parameters form: placeholders until they exist (the log
// rotation at start is in long_description.cpp).
#include "entry/entry_services.h"

#include "core/placeholder.h"

namespace entry {

void OpenDocumentEditor(int, int, int, DocumentEditorOptions) {
  core::NotYetAvailable(QStringLiteral("OpenDocumentEditor"));
}

bool ShowDocumentParametersForm(int) {
  core::NotYetAvailable(QStringLiteral("ShowDocumentParametersForm"));
  return false;
}

}  // namespace entry
