// The hooks of the engine layers that the document entry implements: the document editor
// opened from the document model's windows and routines, and the lines grid of their lists.
#include "documents/document_editor_hook.h"
#include "documents/document_lines_grid_hook.h"
#include "entry/document_lines_grid.h"
#include "entry/entry_services.h"

namespace entry {

void RegisterSeams() {
  documents::InstallDocumentEditorOpener(OpenDocumentEditor);
  documents::InstallDocumentLinesGridFiller(FillPaintedDocumentLinesGrid);
}

}  // namespace entry
