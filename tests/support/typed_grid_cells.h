#pragma once
// A table of grids typed into as the user types (support/date_field_typing.h): each case's window
// made afresh, the keys typed into the cell and Invio pressed in its editor, while the program's
// boxes are drawn as the user sees them (support/real_boxes.h), closed once with Invio and once
// with a click. For each: what the boxes said and that they met no cell editor, what the cell
// holds, where Enter left the cursor, no editor left open on the cell typed, the window still
// open, and no cell written twice (Qt's warnings, support/item_view_warnings.h).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "support/date_field_typing.h"

class QTableView;
class QWidget;

namespace core {
class UiPort;
}

namespace testing_support {

struct TypedCellWindow {
  std::shared_ptr<QWidget> window;  // whatever the window needs kept while it is open
  QTableView* grid = nullptr;
};

struct TypedCellCase {
  const char* name;
  std::function<TypedCellWindow()> open;
  int row, column;
  QString keys;
  QString boxes;            // a part of the text of each box shown, in order, a line each ("": none)
  int nextRow, nextColumn;  // where Enter leaves the cursor
  QString written;          // the cell's text once written and checked
  GridCellEntry entry = GridCellEntry::Typing;
  // The cell's own check while Qt writes it (a typed date's) shows its box with the editor still
  // open; a grid's rules show theirs once the editor is closed.
  bool boxOverEditor = false;
};

// port: the test's scripted port, put back after each typing.
void TypeEachCellCase(const std::vector<TypedCellCase>& cases, core::UiPort& port);

}  // namespace testing_support
