// Where the user is in the line editor's grid.
#include "entry/line_grid_cursor.h"

#include "entry/line_editor_grid.h"

namespace entry {

// Keeps one shared record of the cursor and the cell last entered; entering a cell stores its
// text, which the change test later compares with the grid.
LineGridEditState& LineGridEdit() { return core::StateOf<LineGridEditState>(); }

bool HasActiveCellChanged(const LineEditorGrid& grid) {
  const EditedGridCell& e = LineGridEdit().EditedCell;
  // A forgotten cell has column and row 0, so it never counts as changed.
  return e.column >= 1 && e.row >= 1 && grid.cell(e.column, e.row) != e.text;
}

void ForgetEditedCell() { LineGridEdit().EditedCell = {}; }

void EnterGridCell(const LineEditorGrid& grid, int column, int row) {
  LineGridEditState& s = LineGridEdit();
  s.CursorColumn = column;
  s.CursorRow = row;
  s.EditedCell = {column, row, grid.cell(column, row)};
}

}  // namespace entry
