// Grid layout helpers, working-date texts and the range sizes of the summaries' buttons.
#include "core/tables_grid.h"

#include "core/system_data.h"
#include "core/tables_dates.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using TablesGridTest = testing_support::DataFolderTest;

TEST_F(TablesGridTest, ColumnWidthsShareTheTotal) {
  // The three calls share a running total, so BeginColumnWidths must come first. Shares are taken
  // from the full 400, not from what is left. Each one uses up its width plus 1, and 2 more are
  // held back, which leaves 246.
  BeginColumnWidths(400);
  EXPECT_EQ(TakeColumnWidthShare(0.25), 100);
  EXPECT_EQ(TakeColumnWidthShare(0.125), 50);
  EXPECT_EQ(GetRemainingColumnWidth(), 400 - 2 - 101 - 51);
}

TEST_F(TablesGridTest, ColumnFlags) {
  // An empty text means opposite things to the two functions: every column is selected for
  // IsColumnSelected, no flag is set for IsColumnFlagSet. In "NS" position 1 holds the S, and
  // position 2, past the end, counts as not selected.
  EXPECT_TRUE(IsColumnSelected(QString(), 5));
  EXPECT_TRUE(IsColumnSelected(QStringLiteral("NS"), 1));
  EXPECT_FALSE(IsColumnSelected(QStringLiteral("NS"), 0));
  EXPECT_FALSE(IsColumnSelected(QStringLiteral("NS"), 2));
  EXPECT_FALSE(IsColumnFlagSet(QString(), 0));
  EXPECT_TRUE(IsColumnFlagSet(QStringLiteral("NS"), 1));
}

TEST_F(TablesGridTest, PlaceTextInCell) {
  SystemData().CellMarginLeft = 1;
  SystemData().CellMarginRight = 2;
  struct Case {
    int width;
    bool right;
    bool centre;
    int left;
  };
  // Left-aligned text starts at 13, the cell's 10 plus the margin 1 and 2 more. Right-aligned text
  // starts at 85, which is 109 - 20 - 2 - 2. Centred text starts at 10 + (100 - 20) / 2 = 50.
  // Right wins when both are asked for, and a text of 120, wider than the cell, starts from the
  // left whatever was asked.
  const Case cases[] = {{20, false, false, 13},
                        {20, true, false, 85},
                        {20, false, true, 50},
                        {20, true, true, 85},
                        {120, true, false, 13}};
  const QRect cell(10, 5, 100, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    int left = 0, top = 0;
    PlaceTextInCell(cell, c.width, 10, c.right, c.centre, left, top);
    EXPECT_EQ(left, c.left);
    // A text 10 high in a cell 20 high starts at 5 + (20 - 10) / 2 = 10.
    EXPECT_EQ(top, 10);
  }
  int left = 0, top = 0;
  // A text taller than the cell stays at the cell's top; centring it would give 5 - 10 = -5.
  PlaceTextInCell(cell, 10, 40, false, false, left, top);
  EXPECT_EQ(top, 5);
}

TEST_F(TablesGridTest, FontScaleScreenAndLongSort) {
  EXPECT_EQ(ScaleByFontIncrease(8), 8);
  SystemData().GridFontIncrease = 2;
  // An increase of 2 scales by 10/8, so 8 becomes 10.
  EXPECT_EQ(ScaleByFontIncrease(8), 10);
  EXPECT_EQ(ScaleByFontIncrease(9), 11);  // 11.25
  EXPECT_LE(GetScreenWidthCapped(), 1024);

  // The question starts at 1500 rows. Here answer 2 is the one that confirms, while in
  // ConfirmMailSent it is answer 1.
  EXPECT_FALSE(ConfirmLongSort(1499));
  port.answerNext(2);
  EXPECT_TRUE(ConfirmLongSort(1500));
  port.answerNext(1);
  EXPECT_FALSE(ConfirmLongSort(5000));
}

TEST_F(TablesGridTest, LastDocumentsRangeSize) {
  struct Case {
    int button;
    int count;
    int size;
  };
  // The counts sit on both sides of the steps at 100, 300, 1500 and 10000: button 4 gives 15 at
  // 100, 20 at 101 and 100 at 1501.
  const Case cases[] = {{4, 100, 15},  {4, 101, 20},   {2, 1, 5},        {6, 300, 50},   {5, 301, 50},
                        {3, 1500, 20}, {4, 1501, 100}, {1, 10000, 5000}, {2, 10001, 20}, {5, 50000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(GetLastDocumentsRangeSize(c.button, c.count), c.size);
  }
}

// A table's window as tall as its rows, within 90% of the screen, raised from the screen's bottom
// when its top would bring it within 60 pixels of it, never below 223.
TEST_F(TablesGridTest, TableWindowHeightFitsTheRowsWithinTheScreen) {
  struct Case {
    int rows, top, screen, height;
  };
  // The minimum wins over the screen limit: on a screen of 200, 90% is 180, yet the height stays
  // 223.
  const Case cases[] = {
      {5, 0, 1000, 289}, {0, 0, 1000, 223}, {100, 0, 1000, 900}, {100, 100, 1000, 740}, {5, 0, 200, 223}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(TableWindowHeight(c.rows, 20, 100, c.screen, c.top), c.height);
  }
}

TEST_F(TablesGridTest, WorkingDateTexts) {
  EXPECT_EQ(FormatReferenceDate(), QStringLiteral("12/12/2026"));
  // Twenty days from 12 December run past the end of the month and of the year.
  EXPECT_EQ(FormatWorkingDatePlusDays(20), QStringLiteral("01/01/2027"));
  // The tag carries its own trailing blank, so switching it off leaves nothing in front of the
  // text that follows.
  EXPECT_EQ(FormatPrintDateTag(), QStringLiteral("[12/12/2026] "));
  SystemData().PrintTodayOnPrints = false;
  EXPECT_EQ(FormatPrintDateTag(), QString());
}

}  // namespace
