#pragma once
// Typing in the line editor's grid: what happens to a cell when the user leaves it (the text
// cleaned and normalised by column, a typed code resolved, the row's discount, price, VAT and
// amount following), where Enter and Ctrl+Enter take the cursor, and the cells a key empties.
// The window only passes its cursor and keys here, so tests can type without it.
#include <QString>

#include "entry/line_grid_cursor.h"

namespace entry {

struct LineEntryOptions;

// The edit of one cell processed with the editor's options; nothing while the grid or the
// document may not be changed.
void ProcessCellEdit(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options);
// The same on the cursor's cell, the cell then forgotten: before any command reads the grid.
void FinishCurrentCell(LineEditorGrid& grid, const LineEntryOptions& options);
// A click moved the cursor to (column, row): the cell left is processed when it changed, and the
// new one is entered.
void TrackEditedCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options);

// A click on (column, row): TrackEditedCell, and the keypad replaces the cell unless it is the
// description.
void ClickGridCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options);

// The keypad's "Invio": Enter without Ctrl, lot rule or beep; in touch mode then the code column
// of the first row after the used ones.
void EnterOnTouchKeyboard(LineEditorGrid& grid, const LineEntryOptions& options);
// "Inserimento Multiplo": the bar fields ("a|b|c|") written down the column from row, each cell
// processed, until the values or the rows run out; with dropZeroQuantity on the quantity column,
// the coded lines of zero quantity dropped. The rows written.
int FillColumnDown(LineEditorGrid& grid, int column, int row, const QString& values, bool dropZeroQuantity,
                   const LineEntryOptions& options);

// Where Enter takes the cursor from its cell.
struct EnterMove {
  bool ctrl = false;    // Ctrl+Enter: back
  bool keypad = false;  // the touch keypad's "Invio": no lot rule, no beep
};
struct GridTarget {
  int column = 1;
  int row = 1;
  bool beep = false;
};
GridTarget EnterTarget(const LineEditorGrid& grid, int column, int row, EnterMove move);
// Enter in the grid: the cell finished, the cursor moved (LineGridEdit's cursor); false when the
// stop column is 0 and the grid's own Enter applies.
bool PressEnterInGrid(LineEditorGrid& grid, EnterMove move, const LineEntryOptions& options);
// A double click on a data cell of an editable document: a value picked from the table of the
// column's article field (VAT, unit, categories, additional columns) or of the packages, else on a
// row without code the articles search. True when the cell or the row changed.
bool DoubleClickGridCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options);
// A printable key pressed in a cell: the packages or quantity cell it makes stale emptied.
void ClearCellsForTypedKey(LineEditorGrid& grid, int column, int row);

}  // namespace entry
