// Tab in a grid as its user meets it, the keys sent where the focus is after a click on a cell: a
// grid whose keys act on the cell left at Tab moves on to the next cell and does that, also from a
// cell being typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "masters/forms/lookup_table_form.h"
#include "support/data_folder_test.h"
#include "support/search_box_keys.h"

namespace grid_tab_keys_test {

using namespace masters;
using testing_support::ClickGridCell;
using testing_support::PressWhereTheFocusIs;

struct Cell {
  int row = -1, column = -1;
  bool operator==(const Cell&) const = default;
};
Cell CursorOf(const QTableWidget& grid) { return {grid.currentRow(), grid.currentColumn()}; }

class GridTabKeysTest : public testing_support::FormsTest {};

// The lookup table's Enter or Tab on a cell holding "+" copies the cell above: Tab does it and goes
// on to the next cell, the focus still in the grid.
TEST_F(GridTabKeysTest, TabInTheLookupTableCopiesAPlusFromAboveAndMovesToTheNextCell) {
  TFormTabGlo form;
  form.Prepare(QStringLiteral("Imballi"), {QStringLiteral("Tipo"), QStringLiteral("Commento")},
               {{QStringLiteral("Scatola"), QStringLiteral("cartone")}, {QStringLiteral("+"), QString()}}, QString(),
               false);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.Button1, Qt::LeftButton);  // "Modifica"
  ASSERT_TRUE(form.editMode());
  QTableWidget& grid = *form.StringGrid1;
  ClickGridCell(grid, 1, 0);
  ASSERT_NE(QApplication::focusWidget(), &grid) << "in edit mode a click opens the cell's editor";
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("Scatola"));
  EXPECT_TRUE(CursorOf(grid) == (Cell{1, 1})) << grid.currentRow() << ", " << grid.currentColumn();
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == &grid || (focus != nullptr && grid.isAncestorOf(focus))) << "Tab left the grid";
  EXPECT_TRUE(form.isVisible());
}

}  // namespace grid_tab_keys_test
