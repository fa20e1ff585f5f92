// Tab in a grid as its user meets it, the keys sent where the focus is after a click on a cell: a
// grid whose window gives Tab nothing to do in a cell lets it go to the next control (and Shift+Tab
// comes back) with its cursor left where it was; a grid whose keys act on the cell left at Tab
// moves on to the next cell and does that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "masters/forms/categories_form.h"
#include "masters/forms/lookup_table_form.h"
#include "support/data_folder_test.h"
#include "support/search_box_keys.h"

namespace grid_tab_keys_test {

using namespace masters;
using testing_support::ClickGridCell;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

// The control Tab goes to from `from` in its window, as the window's Tab order gives it.
QWidget* NextTabStop(QWidget* from) {
  for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from; w = w->nextInFocusChain())
    if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
      return w;
  return nullptr;
}

struct Cell {
  int row = -1, column = -1;
  bool operator==(const Cell&) const = default;
};
Cell CursorOf(const QTableWidget& grid) { return {grid.currentRow(), grid.currentColumn()}; }

class GridTabKeysTest : public testing_support::FormsTest {};

TEST_F(GridTabKeysTest, TabLeavesTheCategoriesGridForTheNextControlAndShiftTabComesBack) {
  CategoryEditorRequest request;
  request.list = 6;
  request.caption = QStringLiteral("Cat. Merceologica");
  request.entries = {QStringLiteral("Ferramenta"), QStringLiteral("Utensileria"), QStringLiteral("Vernici")};
  while (request.entries.size() < kCategoryEntries) request.entries << QString();
  TFormCateg form;
  form.FillCategoryGrid(request);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTableWidget& grid = *form.StringGrid1;
  ClickGridCell(grid, 1, 1);
  ASSERT_EQ(QApplication::focusWidget(), &grid);
  const Cell clicked = CursorOf(grid);
  ASSERT_EQ(clicked, (Cell{1, 1}));
  QWidget* next = NextTabStop(&grid);
  ASSERT_NE(next, nullptr);

  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), next) << "Tab stayed in the grid";
  EXPECT_TRUE(CursorOf(grid) == clicked) << "the grid's cursor moved: " << grid.currentRow() << ", "
                                         << grid.currentColumn();
  EXPECT_TRUE(form.isVisible());

  PressWhereTheFocusIs(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &grid);
  EXPECT_TRUE(CursorOf(grid) == clicked);
  EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("Utensileria"));

  // Tab from a cell being typed: the cell written, then on to the next control.
  TypeWhereTheFocusIs(QStringLiteral("Utensili"));
  ASSERT_NE(QApplication::focusWidget(), &grid) << "typing opened no cell editor";
  PressWhereTheFocusIs(Qt::Key_Tab);
  EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("Utensili"));
  EXPECT_EQ(QApplication::focusWidget(), next) << "Tab stayed in the grid";
  EXPECT_TRUE(CursorOf(grid) == clicked) << "the grid's cursor moved: " << grid.currentRow() << ", "
                                         << grid.currentColumn();
}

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
