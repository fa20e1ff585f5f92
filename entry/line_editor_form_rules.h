#pragma once
// The line editor window's own rules, kept out of the widgets: what its showing makes visible,
// the help page of a kind, the administrator asked once a run for the log commands, the row
// moving of the " Sposta " group, the cursor column on showing and the clearing of the
// electronic-invoice data.
#include <QString>
#include <functional>

#include "core/state.h"

namespace entry {

class LineEditorGrid;

struct LineEditorRunState {
  bool AdministratorIdentified = false;    // once per run
  std::function<bool()> AskAdministrator;  // installed by the program; none refuses
};
LineEditorRunState& LineEditorRun();

// The administrator's login, asked only until he identified himself once in this run; false
// when the reserved commands are off or the login failed.
bool AskAdministratorOnce();

// The showing's visibility rules: "Salva su altro Bollettario", "Duzidez", "Magazzino",
// "Fat.&Elettronica" with its caption and "Azzera dati FE", as control states.
void ApplyLineEditorShowRules(bool editingExisting);

// The cursor column when the window shows: 1, or 2 when the row is below the rows that fit and
// the column already is 1.
int CursorColumnOnShow(int currentRow, int visibleRows, int column);

// The help page of the kind.
QString LineEditorHelpPage(int kind);

// " Sposta ": the block of count rows ending at cursorRow moved one row down or up; the new
// cursor row.
int MoveRowBlock(LineEditorGrid& grid, int cursorRow, int count, bool down);
// One row swapped with the one below or above (row 1 has none above).
void SwapRowWithNeighbour(LineEditorGrid& grid, bool down, int row);
struct RowMoveButtons {
  bool up = false;
  bool down = false;
};
RowMoveButtons UpdateRowMoveButtons(const LineEditorGrid& grid, int row);

// "Azzera dati FE": after the question, the header's e-invoice data emptied; true when done.
bool ClearEInvoiceData();

}  // namespace entry
