#pragma once
// Where the user is in the line editor's grid: the cursor, the cell entered with the text it had
// (to tell whether a cell left was changed), and the typing modes the grid's keys read. Kept apart
// from the typing rules so the units that fill or reorder the grid can move the cursor without
// reaching them.
#include <QString>

#include "core/state.h"

namespace entry {

class LineEditorGrid;

// A cell and the text it had when the cursor entered it.
struct EditedGridCell {
  int column = 0;
  int row = 0;
  QString text;
};

struct LineGridEditState {
  EditedGridCell EditedCell;
  int CursorColumn = 1;
  int CursorRow = 1;
  int EnterStopColumn = 6;  // "Digitare dati fino a": 0 none, else a grid position
  int CodeEntryState = 0;   // 1 a code was typed, 2 articles were placed from a search
  bool RowNeedsRefresh = false;
  int RowInfoShownFor = 0;
  QString CodesPlaced;            // each placed code followed by "|"
  bool ReplaceOnNextKey = false;  // the next keypad character replaces the cell
  bool TouchMode = false;         // the keypad pages are in use
  bool FindNextEnabled = false;   // "Trova succ.": the last search found something
};
LineGridEditState& LineGridEdit();

// True when the cell last entered now holds another text.
bool HasActiveCellChanged(const LineEditorGrid& grid);
void ForgetEditedCell();
// The cursor's cell becomes the cell last entered, with its text.
void EnterGridCell(const LineEditorGrid& grid, int column, int row);

}  // namespace entry
