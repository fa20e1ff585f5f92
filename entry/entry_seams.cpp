// The hooks of the engine layers that the document entry implements: the document editor
// opened from the document model's windows and routines, and the lines grid of their lists.
#include <QAbstractItemModel>

#include "core/grid_utilities.h"
#include "documents/document_editor_hook.h"
#include "documents/document_kinds.h"
#include "documents/document_lines_grid_hook.h"
#include "entry/document_lines_grid.h"
#include "entry/entry_services.h"

namespace entry {

namespace {

// The lines as the other lists show them, each cell with its alignment and colours.
void FillPaintedLinesGrid(QAbstractItemModel& grid, const documents::ARTC* first, int kind) {
  // The price heading of the document's side.
  FillDocumentLinesGrid(grid, {.salesPriceHeading = !documents::IsSupplierDocumentKind(kind)}, first, kind);
  for (int r = 1; r < core::GridRowCount(grid); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const QModelIndex cell = grid.index(r - 1, c);
      const Qt::Alignment across = IsDocumentLinesGridRightAligned(c) ? Qt::AlignRight
                                   : IsDocumentLinesGridCentred(c)    ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
      grid.setData(cell, int(across | Qt::AlignVCenter), Qt::TextAlignmentRole);
      grid.setData(cell, core::ColourFromWindows(GetDocumentLinesGridFontColor(c)), Qt::ForegroundRole);
      grid.setData(cell, core::ColourFromWindows(GetDocumentLinesGridCellColor(c, r)), Qt::BackgroundRole);
    }
}

}  // namespace

void RegisterSeams() {
  documents::InstallDocumentEditorOpener(OpenDocumentEditor);
  documents::InstallDocumentLinesGridFiller(FillPaintedLinesGrid);
}

}  // namespace entry
