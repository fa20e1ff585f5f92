// The hooks of the engine layers that the document entry implements: the document editor
// opened from the document model's windows and routines.
#include "documents/document_editor_hook.h"
#include "entry/entry_services.h"

namespace entry {

void RegisterSeams() { documents::InstallDocumentEditorOpener(OpenDocumentEditor); }

}  // namespace entry
