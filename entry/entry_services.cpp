// Log rotation at start, the document editor and the parameters form: placeholders until
// they exist.
#include "entry/entry_services.h"

#include "core/placeholder.h"

namespace entry {

void RotateLogsAtStart() { core::NotYetAvailable(QStringLiteral("RotateLogsAtStart"), false); }

void OpenDocumentEditor(int, int, int, DocumentEditorOptions) {
  core::NotYetAvailable(QStringLiteral("OpenDocumentEditor"));
}

bool ShowDocumentParametersForm(int) {
  core::NotYetAvailable(QStringLiteral("ShowDocumentParametersForm"));
  return false;
}

}  // namespace entry
