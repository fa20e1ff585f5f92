/*
 * Checks the grid helpers in three layers: cell reading, pasting, searching and moving on bare
 * item models, then the same rows through real views, then the look and style of whole grids. Rows
 * count from 1 for the data, and GridCell and SetGridCell take the column before the row. Several
 * calls answer through shared state: a search leaves its row in GridUtilities(), and styling reads
 * SystemData() when it is called, so the tests write the settings first and style afterwards.
 */
#include "core/grid_utilities.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableWidget>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

using namespace core;

namespace {

class GridUtilitiesTest : public testing_support::FormsTest {
 protected:
  // A grid of the given columns whose rows 1..rows hold "r<row>c<column>".
  static void Fill(QStandardItemModel& m, int columns, int rows) {
    m.setColumnCount(columns);
    m.setRowCount(rows);
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) SetGridCell(m, c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
  }
};

// The fixed column's texts are drawn in bold (the default "headers in bold"): sized to contents,
// the column has the room of the bold text, not of the plain one.
TEST_F(GridUtilitiesTest, AFixedColumnSizedToItsContentsHoldsItsBoldText) {
  QTableWidget grid(2, 2);
  ApplyGridStyle(grid);
  auto* painter = dynamic_cast<GridCellPainter*>(grid.itemDelegate());
  ASSERT_NE(painter, nullptr);
  // Only column 0 becomes fixed, so the same text in both columns is measured once in bold and
  // once plain.
  painter->fixedColumns = 1;
  const QString text = QStringLiteral("1 (40) WWW");
  grid.setItem(0, 0, new QTableWidgetItem(text));
  grid.setItem(0, 1, new QTableWidgetItem(text));
  grid.resizeColumnsToContents();
  QFont bold = grid.font();
  bold.setBold(true);
  const int extra = QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(grid.font()).horizontalAdvance(text);
  // If bold were no wider in the font at hand, the comparison below would hold even for a column
  // measured in plain text.
  ASSERT_GT(extra, 0);
  // Comparing the two columns cancels the cell margins, leaving just the difference between the
  // fonts.
  EXPECT_EQ(grid.columnWidth(0), grid.columnWidth(1) + extra);
}

}  // namespace

TEST_F(GridUtilitiesTest, BlankAndLastFilledRows) {
  QStandardItemModel m(6, 5);
  // With nothing filled, one call answers 0 and the other 1, so a caller of the second gets a data
  // row even from an empty grid.
  EXPECT_EQ(FindLastFilledGridRow(m, 0, -1), 0);
  EXPECT_EQ(LastFilledGridRowOrFirst(m, 0, -1), 1);
  SetGridCell(m, 4, 3, QStringLiteral("x"));
  // A lone space does not fill a cell: row 5 is passed over and the last filled row stays 3.
  SetGridCell(m, 2, 5, QStringLiteral(" "));
  EXPECT_EQ(FindLastFilledGridRow(m, 0, -1), 3);
  EXPECT_FALSE(IsGridRowBlank(m, 3, 0, -1));  // -1: up to the last column
  // Row 3 has its only text in column 4, just outside the range 0 to 3.
  EXPECT_TRUE(IsGridRowBlank(m, 3, 0, 3));
  SetGridCell(m, 2, 4, QStringLiteral("y"));
  EXPECT_FALSE(IsGridRowBlank(m, 4, 4, 2));  // last below first: column 2 only
  EXPECT_TRUE(IsGridRowBlank(m, 3, 4, 2));
}

TEST_F(GridUtilitiesTest, PastingLinesAndColumns) {
  QStandardItemModel m;
  Fill(m, 5, 4);
  // Each line goes to one row from row 1 and each tab moves one column on from column 1, with the
  // spaces around a field dropped. The last line has a single field, so column 2 of row 3 loses
  // its old text.
  PasteLinesIntoGrid(m, {QStringLiteral("a\tb"), QStringLiteral(" c \td"), QStringLiteral("e")}, false, -1, -1);
  EXPECT_EQ(GridCell(m, 0, 4), QStringLiteral("r4c0"));  // column 0 kept
  EXPECT_EQ(GridCell(m, 1, 1), QStringLiteral("a"));
  EXPECT_EQ(GridCell(m, 2, 1), QStringLiteral("b"));
  EXPECT_EQ(GridCell(m, 1, 2), QStringLiteral("c"));
  EXPECT_EQ(GridCell(m, 1, 3), QStringLiteral("e"));
  EXPECT_EQ(GridCell(m, 2, 3), QString());
  EXPECT_EQ(GridCell(m, 4, 1), QString());  // emptied, not pasted
  EXPECT_EQ(FindLastFilledGridRow(m, 1, -1), 3);
  EXPECT_GE(GridRowCount(m), 1 + 3 + 100);

  QStandardItemModel same;
  Fill(same, 3, 2);
  // An empty list leaves the grid as it was, rather than emptying it as a paste of lines does to
  // the rows below them.
  PasteLinesIntoGrid(same, {}, false, -1, -1);
  EXPECT_EQ(GridCell(same, 1, 1), QStringLiteral("r1c1"));

  // Here the row comes before the column, the reverse of GridCell. The grid was filled with two
  // rows, and "z" still lands in row 3.
  PasteLinesIntoColumnAt(same, {QStringLiteral("x\ty"), QStringLiteral("z")}, 2, 1);
  EXPECT_EQ(GridCell(same, 1, 2), QStringLiteral("x"));
  EXPECT_EQ(GridCell(same, 1, 3), QStringLiteral("z"));
  EXPECT_EQ(CountClipboardFields({QStringLiteral("a\tb\tc")}), 3);
  EXPECT_EQ(CountClipboardFields({}), 0);
}

TEST_F(GridUtilitiesTest, SearchGoesOnInTheNextColumnFromTheMinimumRow) {
  QStandardItemModel m;
  Fill(m, 3, 8);
  SetGridCell(m, 0, 2, QStringLiteral("Rosso"));
  SetGridCell(m, 1, 3, QStringLiteral("rosso scuro"));
  int row = 0, column = 0;
  // From row 5 of column 0, "Rosso" in row 2 is already behind, so the search goes on in column 1
  // from row 1 and stops at row 3. Case and outer spaces are ignored, and a part of the cell's
  // text is enough.
  ASSERT_TRUE(FindTextInModel(m, 1, 0, 5, 0, QStringLiteral(" ROSSO "), row, column));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 1);
  EXPECT_FALSE(FindTextInModel(m, 1, 0, 1, 0, QStringLiteral("blu"), row, column));
  // An empty text finds nothing, although every cell could be said to contain it.
  EXPECT_FALSE(FindTextInModel(m, 1, 0, 1, 0, QString(), row, column));

  QTableView grid;
  grid.setModel(&m);
  QComboBox combo;
  combo.setEditable(true);
  combo.setEditText(QStringLiteral("scuro"));
  int found = -1;
  // The column comes back in found, the row in ActiveGridRow, which a failed search sets to -1
  // while the combo box is coloured.
  EXPECT_TRUE(FindTextInGrid(1, 0, 1, 0, found, grid, combo));
  EXPECT_EQ(found, 1);
  EXPECT_EQ(GridUtilities().ActiveGridRow, 3);
  combo.setEditText(QStringLiteral("nessuno"));
  EXPECT_FALSE(FindTextInGrid(1, 0, 1, 0, found, grid, combo));
  EXPECT_EQ(GridUtilities().ActiveGridRow, -1);
  EXPECT_TRUE(combo.styleSheet().contains(QStringLiteral("FF8080")));
}

TEST_F(GridUtilitiesTest, RowsSwapMoveAndReverse) {
  QStandardItemModel m;
  Fill(m, 3, 4);
  QTableView grid;
  grid.setModel(&m);
  SetCurrentGridCell(grid, 4, 1);
  MoveGridRow(grid, true);  // the last row: nothing
  EXPECT_EQ(GridCell(m, 1, 4), QStringLiteral("r4c1"));
  SetCurrentGridCell(grid, 1, 1);
  MoveGridRow(grid, false);  // row 1 up: nothing
  // The two rows trade places and the current cell follows the moved one, so a repeated call would
  // carry the same row further down.
  MoveGridRow(grid, true);
  EXPECT_EQ(GridCell(m, 1, 2), QStringLiteral("r1c1"));
  EXPECT_EQ(CurrentGridRow(grid), 2);

  NumberGridRows(m);
  // Column 0 keeps its numbers while the other columns turn over: the rows held r2, r1, r3, r4
  // after the move and now hold r4, r3, r1, r2.
  ReverseGridRows(m, 4);
  EXPECT_EQ(GridCell(m, 0, 1), QStringLiteral("1"));
  EXPECT_EQ(GridCell(m, 2, 1), QStringLiteral("r4c2"));
  // Clearing starts at row 3 and column 1, which spares the number in column 0 and all of row 2.
  ClearGridRange(m, 3, 1);
  EXPECT_EQ(GridCell(m, 1, 3), QString());
  EXPECT_EQ(GridCell(m, 0, 3), QStringLiteral("3"));
  EXPECT_EQ(GridCell(m, 1, 2), QStringLiteral("r3c1"));
}

TEST_F(GridUtilitiesTest, MasksCombosAndSeriesGroups) {
  // An empty mask ticks everything here and nothing in the strict form; with a mask that is not
  // empty, both leave the places past its end unticked.
  EXPECT_EQ(TicksFromMask(QString(), 3), std::vector<bool>({true, true, true}));
  EXPECT_EQ(TicksFromMaskStrict(QString(), 3), std::vector<bool>({false, false, false}));
  EXPECT_EQ(TicksFromMask(QStringLiteral("SNS"), 4), std::vector<bool>({true, false, true, false}));
  EXPECT_EQ(TicksFromMaskStrict(QStringLiteral("SNS"), 4), std::vector<bool>({true, false, true, false}));
  // A partly ticked set comes back wholly unticked, not flipped one by one; the check list below
  // follows the same rule.
  EXPECT_EQ(InvertedTicks({true, false, true}), std::vector<bool>({false, false, false}));

  QListWidget list;
  for (const char* t : {"a", "b", "c"}) {
    auto* item = new QListWidgetItem(QString::fromLatin1(t), &list);
    item->setCheckState(Qt::Unchecked);
  }
  SetCheckListFromMask(list, QStringLiteral("SNS"));
  EXPECT_EQ(GetCheckListMask(list), QStringLiteral("SNS"));
  InvertAllCheckListItems(list);
  EXPECT_EQ(GetCheckListMask(list), QStringLiteral("NNN"));

  QString many;
  for (int i = 0; i < 120; ++i) many += QString::number(i) + QLatin1Char('|');
  // The list stops at 100 items, although the text holds 120.
  EXPECT_EQ(ComboItemsFromText(many).size(), 100);
  QComboBox combo;
  FillComboFromText(combo, QStringLiteral("Uno|Due|Tre|"));
  EXPECT_EQ(JoinComboItems(combo), QStringLiteral("Uno|Due|Tre|"));
  EXPECT_EQ(FindComboItemContaining(combo, QStringLiteral(" ue")), QStringLiteral("Due"));
  combo.setEditable(true);
  // "uno" differs from "Uno" only in case, so it counts as present and the list stays at three.
  combo.setEditText(QStringLiteral("uno"));
  AddComboTextToList(combo);
  EXPECT_EQ(combo.count(), 3);

  EXPECT_EQ(LayoutSeriesGroup(11, 180, false, 100).columns, 2);
  EXPECT_EQ(LayoutSeriesGroup(2, 180, true, 100).height, 76);
  EXPECT_EQ(LayoutSeriesGroup(2, 180, true, 100).columns, 1);
}

TEST_F(GridUtilitiesTest, CellLookAndGridStyle) {
  SystemData().GridFontIncrease = 3;
  GridUtilities().GridBaseFontSize = 9;
  // 9 + 3 = 12, and the increase also changes the font name; an increase of 20 is not applied, so
  // size and name stay as given.
  EXPECT_EQ(GetGridFontSize(), 12);
  EXPECT_EQ(GetGridFontName(QStringLiteral("Tahoma")), QStringLiteral("Arial"));
  SystemData().GridFontIncrease = 20;
  EXPECT_EQ(GetGridFontSize(), 9);
  EXPECT_EQ(GetGridFontName(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));

  const QRect cell(100, 20, 80, 20);
  GridCellPlace place{.row = 2, .column = 1, .currentRow = 2, .currentColumn = 1, .alignRight = true};
  GridCellLook look = LookOfGridCell(place, cell, QSize(30, 14), Qt::white);
  EXPECT_EQ(look.background, QColor(0xA6, 0xCA, 0xF0));
  // The right edge is 100 + 80 = 180, less the text's 30 and a margin of 3, giving x = 147;
  // centring 14 in a height of 20 gives y = 20 + 3 = 23.
  EXPECT_EQ(look.textRect.topLeft(), QPoint(180 - 30 - 3, 23));
  // Same row, another column: the current row has a colour of its own, distinct from that of the
  // current cell.
  place.column = 2;
  EXPECT_EQ(LookOfGridCell(place, cell, QSize(30, 14), Qt::white).background, QColor(0xFF, 0xFF, 0xE1));
  place.row = 0;
  look = LookOfGridCell(place, cell, QSize(30, 14), Qt::white);
  EXPECT_TRUE(look.bold);

  SystemData().GridRowHeight = 24;
  QTableWidget grid(3, 2);
  ApplyGridStyle(grid);
  EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 24);
  EXPECT_NE(dynamic_cast<GridCellPainter*>(grid.itemDelegate()), nullptr);
}

// A window kept for the run, opened again after "Dati di Sistema" changed the grids' look: its
// styled grids take touch-screen rows and the larger font, and give them back when the settings
// do, a grid of its own height back to that height; a grid not styled by the settings is left
// alone.
TEST_F(GridUtilitiesTest, AWindowKeptForTheRunTakesTheGridSettingsAgain) {
  QWidget window;
  QTableWidget* plain = NewGrid({.styled = true}, &window);
  QTableWidget* ownRows = NewGrid({.styled = true, .rowHeight = 22}, &window);
  QTableWidget* notStyled = NewGrid({.rowHeight = 25}, &window);
  const int plainHeight = plain->verticalHeader()->defaultSectionSize();
  const int plainFont = plain->font().pointSize();
  // Were the usual height already the touch one, the checks after RestyleGrids could not show a
  // change.
  ASSERT_LT(plainHeight, kTouchGridRowHeight);
  SystemData().TouchScreenMode = true;
  SystemData().GridFontIncrease = 3;
  RestyleGrids(window);
  EXPECT_EQ(plain->verticalHeader()->defaultSectionSize(), kTouchGridRowHeight);
  EXPECT_EQ(ownRows->verticalHeader()->defaultSectionSize(), kTouchGridRowHeight);
  EXPECT_EQ(notStyled->verticalHeader()->defaultSectionSize(), 25);
  EXPECT_EQ(plain->font().pointSize(), GridUtilities().GridBaseFontSize + 3);
  SystemData().TouchScreenMode = false;
  SystemData().GridFontIncrease = 0;
  RestyleGrids(window);
  EXPECT_EQ(plain->verticalHeader()->defaultSectionSize(), plainHeight);
  // The touch height had replaced this grid's 22, so restyling has to know the height the grid was
  // made with, not read it back from the header.
  EXPECT_EQ(ownRows->verticalHeader()->defaultSectionSize(), 22);
  EXPECT_EQ(plain->font().pointSize(), plainFont);
}
