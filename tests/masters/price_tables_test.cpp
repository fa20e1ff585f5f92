// Price tables by quantity: the file, the look-up of ShowPriceTable, the editing operations,
// and price lists by category.
#include "masters/price_tables.h"

#include <gtest/gtest.h>

#include "core/grid_utilities.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/category_price_lists.h"
#include "masters/masters_services.h"
#include "masters/masters_state.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using namespace masters;

// Expected texts go through the same formats as the code under test, so the tests don't depend on
// how many decimals those formats show.
QString Quantity(double v) { return core::FormatNumber(PriceTableHeadingFormat(), false, v); }
QString Price(double v) { return core::FormatNumber(core::SystemData().SalePriceFormat, false, v); }

// Builds a table with headings in column 0, thresholds in row 0 and prices in row 1, so entry c of
// either list lands in column c + 1. The two lists must be equally long. Sizing comes before the
// headings and cells, which need their places to exist.
PriceTable QuantityTable(const QList<double>& thresholds, const QList<double>& prices) {
  PriceTable t;
  SetDefaultPriceTableRecord(t, QStringLiteral("Vite testa esagonale M6x30"));
  t.resize(int(thresholds.size()) + 1, 2);
  WritePriceTableHeadings(t);
  for (int c = 0; c < thresholds.size(); ++c) {
    t.setCell(c + 1, 0, Quantity(thresholds[c]));
    t.setCell(c + 1, 1, Price(prices[c]));
  }
  return t;
}

class PriceTablesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Price tables are kept in the archives folder; pointing it at the test's data folder keeps
    // the files there, where readFile can also find them.
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  }
};

TEST_F(PriceTablesTest, LookupTakesTheColumnOfTheHighestThresholdReached) {
  ASSERT_TRUE(SavePriceTable(PriceTableFileName(17), QuantityTable({0, 10, 20}, {5, 4, 3})));
  struct Case {
    double quantity, price;
  };
  // A quantity takes the last threshold it reaches: 9.99 stays in the first column, 10 is already
  // in the second and 25 is in the third. The sign is ignored, so -15, as on a return, counts as
  // 15 and gives 4.
  for (const Case& c : {Case{9.99, 5}, Case{10, 4}, Case{25, 3}, Case{-15, 4}, Case{0, 5}}) {
    SCOPED_TRACE(c.quantity);
    EXPECT_DOUBLE_EQ(ShowPriceTable(17, QString(), PriceTableMode::LookUp, c.quantity), c.price);
    EXPECT_TRUE(PriceTables().PriceTableFound);
  }
  ASSERT_TRUE(SavePriceTable(PriceTableFileName(18), QuantityTable({50}, {2.5})));
  // With a single column its price holds for any quantity, even 0 and 49, which are below the
  // threshold of 50.
  for (double q : {0.0, 49.0, 500.0}) EXPECT_DOUBLE_EQ(ShowPriceTable(18, QString(), PriceTableMode::LookUp, q), 2.5);
}

// A table a line's price was looked up in is the table the window opens on next from the menu;
// a table that cannot be read leaves the last one as it was.
TEST_F(PriceTablesTest, ATableLookedUpIsTheOneTheMenuOpensOnNext) {
  ASSERT_TRUE(SavePriceTable(PriceTableFileName(17), QuantityTable({0, 10}, {5, 4})));
  EXPECT_DOUBLE_EQ(ShowPriceTable(17, QString(), PriceTableMode::LookUp, 12), 4);
  EXPECT_EQ(MastersServices().LastPriceTableNumber, 17);
  // The returned price doesn't matter here, only that the failed look-up leaves the last number at
  // 17.
  ShowPriceTable(99, QString(), PriceTableMode::LookUp, 12);
  EXPECT_EQ(MastersServices().LastPriceTableNumber, 17);
}

// A price of 0 can't by itself tell a missing table from a free article, so callers have
// PriceTableFound. Number 0 means no table, and looking it up must not create table 1 either.
TEST_F(PriceTablesTest, NoTableOrAnUnreadableOneIsNotFound) {
  EXPECT_DOUBLE_EQ(ShowPriceTable(0, QString(), PriceTableMode::LookUp, 5), 0);
  EXPECT_FALSE(PriceTables().PriceTableFound);
  EXPECT_FALSE(QFileInfo::exists(PriceTableFileName(1)));
  for (bool single : {true, false}) {
    core::SystemData().SingleQtyPriceTablePerArticle = single;
    EXPECT_DOUBLE_EQ(ShowPriceTable(99, QString(), PriceTableMode::LookUp, 5), 0);
    EXPECT_FALSE(PriceTables().PriceTableFound) << single;
  }
}

TEST_F(PriceTablesTest, TheFileRoundTripsInItsLayout) {
  PriceTable t = QuantityTable({0, 10, 20}, {5, 4, 3});
  t.record[kTableAnnotation] = QStringLiteral("Viti | bulloni");
  const QString path = PriceTableFileName(3);
  ASSERT_TRUE(SavePriceTable(path, t));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  EXPECT_EQ(lines[0], QStringLiteral("Viti   bulloni|600|1400|100|700|2000|100|0|100|10|"));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(lines[i], QString());
  EXPECT_EQ(lines[13], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[14], QStringLiteral("2"));
  EXPECT_EQ(lines[15], QStringLiteral("4"));
  EXPECT_EQ(lines[16], QStringLiteral("Quantità"));
  EXPECT_EQ(lines[20], QStringLiteral("Prezzo"));
  PriceTable back;
  ASSERT_TRUE(LoadPriceTable(path, QString(), back));
  EXPECT_EQ(back.cells, t.cells);
  EXPECT_EQ(back.record[kTableAnnotation], QStringLiteral("Viti   bulloni"));
  EXPECT_EQ(back.record[kTableQuantityTo], QStringLiteral("100"));
}

TEST_F(PriceTablesTest, AFailedSaveKeepsTheOldTable) {
  const QString path = PriceTableFileName(4);
  ASSERT_TRUE(SavePriceTable(path, QuantityTable({0}, {1})));
  const QByteArray before = readFile(QStringLiteral("TabPrz4.tbp"));
  {
    // The disk is short of room only within this block; the old file is then compared byte for
    // byte, to show that a failed save doesn't leave it cut short.
    testing_support::FullDisk full(10);
    EXPECT_FALSE(SavePriceTable(path, QuantityTable({0, 10, 20, 30}, {5, 4, 3, 2})));
  }
  EXPECT_EQ(readFile(QStringLiteral("TabPrz4.tbp")), before);
  EXPECT_FALSE(port.messageTexts().isEmpty());
}

TEST_F(PriceTablesTest, QuantityTablesAreBuiltFromTheRange) {
  struct Case {
    QString from, to, step;
    QStringList thresholds;
  };
  // The last threshold is the end of the range, even when the step doesn't land on it: 0 to 25 by
  // 10 gives 0, 10 and 25, with 25 in the place of 20. A step of 0, or a start beyond the end,
  // leaves just the end value.
  const Case cases[] = {
      {"0",
       "100",
       "10",
       {Quantity(0), Quantity(10), Quantity(20), Quantity(30), Quantity(40), Quantity(50), Quantity(60), Quantity(70),
        Quantity(80), Quantity(90), Quantity(100)}},
      {"0", "25", "10", {Quantity(0), Quantity(10), Quantity(25)}},
      {"0", "25", "0", {Quantity(25)}},
      {"30", "10", "5", {Quantity(10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.from + " " + c.to + " " + c.step).toStdString());
    PriceTable t;
    SetDefaultPriceTableRecord(t, QString());
    t.record[kTableQuantityFrom] = c.from;
    t.record[kTableQuantityTo] = c.to;
    t.record[kTableQuantityStep] = c.step;
    bool error = false;
    BuildQuantityPriceTable(t, error);
    EXPECT_FALSE(error);
    // Fatal on purpose: with a different column count the cell comparisons below would be
    // meaningless.
    ASSERT_EQ(t.columnCount(), c.thresholds.size() + 1);
    for (int i = 0; i < c.thresholds.size(); ++i) EXPECT_EQ(t.cell(i + 1, 0), c.thresholds[i]);
  }
}

TEST_F(PriceTablesTest, EditingOperations) {
  PriceTable t = QuantityTable({0, 10, 20}, {5, 4, 3});
  // With no separator given the text splits at tabs, and the fields go into the price row from the
  // first price on. The third price has no field and keeps its value.
  ImportPriceTableText(t, QStringLiteral("9\t8"), QString(), false);  // fewer fields than prices
  EXPECT_EQ(t.cell(1, 1), QStringLiteral("9"));
  EXPECT_EQ(t.cell(2, 1), QStringLiteral("8"));
  EXPECT_EQ(t.cell(3, 1), Price(3));
  bool error = false;
  RecalculatePriceTable(t, QStringLiteral("10"), true, core::SystemData().SalePriceFormat, error);
  EXPECT_EQ(t.cell(3, 1), Price(3.3));
  EXPECT_FALSE(error);
  // Taking 200 percent off gives a factor of 1 - 2 = -1, which is raised to 0.
  RecalculatePriceTable(t, QStringLiteral("200"), false, core::SystemData().SalePriceFormat, error);
  EXPECT_EQ(t.cell(3, 1), QString());  // a negative factor is 0, shown blank
  // This form of import replaces the whole table, headings included, so it shrinks from 4 columns
  // to 3. The cells keep the text as imported.
  ImportPriceTableText(t, QStringLiteral("Quantità;1;5\r\nPrezzo;2,00;1,80\r\n"), QStringLiteral(";"), true);
  EXPECT_EQ(t.columnCount(), 3);
  EXPECT_EQ(t.cell(2, 1), QStringLiteral("1,80"));
  // The size is given as columns by rows, and the longest line sets the columns: 3 fields against
  // 1.
  EXPECT_EQ(PriceTableImportSize(QStringLiteral("a;b;c\nd"), QStringLiteral(";")), QStringLiteral("(3x2)"));
  ClearPriceTablePrices(t);
  EXPECT_EQ(t.cell(2, 1), QString());
  EXPECT_EQ(t.cell(2, 0), QStringLiteral("5"));
  // Four price columns plus the headings make five. Resizing as an empty table also drops the
  // thresholds, which clearing the prices had kept.
  SizeEmptyPriceTable(t, 4, true);
  EXPECT_EQ(t.columnCount(), 5);
  EXPECT_EQ(t.cell(2, 0), QString());
  EXPECT_EQ(t.cell(0, 1), QStringLiteral("Prezzo"));
}

// Adds nothing to the fixture; it gives the tests by category a suite name of their own.
class CategoryPriceListTest : public PriceTablesTest {};

TEST_F(CategoryPriceListTest, TheTableFileAndTheLookup) {
  core::SystemData().PriceListsByCategory = true;
  // The first number picks the table and the second the category. The call also leaves table 12 in
  // memory, and the entry set below and the save rely on that.
  EXPECT_EQ(GetCategoryPriceList(12, 3), 0);  // a missing file: zeros, no message
  EXPECT_TRUE(port.boxes().isEmpty());
  CategoryPriceLists().Entries[12] = 4;
  ASSERT_TRUE(SaveCategoryPriceList());
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(CategoryPriceListFile(12), lines));
  // Entries are written from category 1 up to the last one filled, then the end marker: 12 entries
  // and the marker make 13 lines, with category 12 at index 11.
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[11], QStringLiteral("4"));
  EXPECT_EQ(lines[12], QStringLiteral("FineFormLixCat"));
  // Loading another table replaces the one in memory, so the 4 found next must have been read back
  // from the file of table 12.
  LoadCategoryPriceList(13);
  EXPECT_EQ(GetCategoryPriceList(12, 12), 4);
  // Categories run from 1 to 250. One outside them, a table number of 0 or the setting switched
  // off gives 6, the answer when no list by category applies.
  EXPECT_EQ(GetCategoryPriceList(12, 251), 6);
  EXPECT_EQ(GetCategoryPriceList(0, 12), 6);
  core::SystemData().PriceListsByCategory = false;
  EXPECT_EQ(GetCategoryPriceList(12, 12), 6);
  // An empty table is written as one "0".
  LoadCategoryPriceList(14);
  EXPECT_EQ(CategoryPriceListLines(), (QStringList{"0", "FineFormLixCat"}));
}

TEST_F(CategoryPriceListTest, CellsKeepOnlyPriceListNumbers) {
  struct Case {
    int row;
    QString text, above, result;
  };
  // 6 is refused and the cell left blank, while 7 and 17 pass, trimmed. "+" copies the cell above,
  // but not in row 1, which has no price list above it.
  const Case cases[] = {{3, "6", "", ""}, {3, "7", "", "7"},  {3, " 17 ", "", "17"}, {3, "+", "5", "5"},
                        {1, "+", "", ""}, {2, "abc", "", ""}, {2, "2", "", "2"}};
  for (const Case& c : cases)
    EXPECT_EQ(ConfirmCategoryPriceCell(c.row, c.text, c.above), c.result) << c.text.toStdString();
  // The cells count from 0 and the entries from 1, so cell 4 fills entry 5; its "A1" is reported
  // and becomes 0.
  QStringList cells(250);
  cells[0] = QStringLiteral("2");
  cells[4] = QStringLiteral("A1");
  SetCategoryPriceListFromCells(cells);
  EXPECT_EQ(CategoryPriceLists().Entries[1], 2);
  EXPECT_EQ(CategoryPriceLists().Entries[5], 0);
  ASSERT_EQ(port.messageTexts().size(), 1);  // the bad number, reported once
}

}  // namespace

namespace {

using namespace masters;

// Stands in for the table window: it records the request and returns the scripted result.
class ScriptedPriceTableEditor : public PriceTableEditor {
 public:
  PriceTableEditorResult answer;
  PriceTableEditorRequest seen;
  PriceTableEditorResult run(const PriceTableEditorRequest& request) override {
    seen = request;
    return answer;
  }
};

TEST_F(PriceTablesTest, TheEditorModesReturnTheirTableNumber) {
  ScriptedPriceTableEditor editor;
  InstallPriceTableEditor(&editor);
  editor.answer = {.selected = true, .tableNumber = 2000000};
  // The number is limited on both sides: 0 opens the window at table 1, and the 2000000 chosen
  // there comes back as 999999.
  EXPECT_DOUBLE_EQ(ShowPriceTable(0, QStringLiteral("Colla"), PriceTableMode::ChooseForArticle, 0), 999999);
  EXPECT_EQ(editor.seen.tableNumber, 1);                                              // clamped before opening
  EXPECT_DOUBLE_EQ(ShowPriceTable(5, QString(), PriceTableMode::ViewAndEdit, 0), 5);  // mode 0 gives back what it got
  // When nothing is selected the window's number is ignored: the article keeps 5, not 8.
  editor.answer = {.selected = false, .tableNumber = 8};
  EXPECT_DOUBLE_EQ(ShowPriceTable(5, QString(), PriceTableMode::ChooseForArticle, 0), 5);
  // The editor is a local of this test, so its pointer must be taken out before it goes out of
  // scope.
  InstallPriceTableEditor(nullptr);
}

}  // namespace

namespace {

using namespace masters;

TEST_F(PriceTablesTest, ALeftCellIsCleanedAndFormatted) {
  const int priceCode = core::SystemData().SalePriceFormat;
  struct Case {
    int column, row;
    QString in, out;
  };
  const Case cases[] = {
      {2, 1, " 4,5\t", Price(4.5)},  // a price with the price code
      {2, 0, "20", Quantity(20)},    // a threshold with the heading format
      {2, 1, "+", ""},               // "+" only below the second row: no number here
      {2, 2, "+", Price(4)},         // ... where it takes the cell above, formatted
      {2, 1, "", ""},
      {0, 1, " Prezzo\r", "Prezzo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    PriceTable t = QuantityTable({0, 10, 20}, {5, 4, 3});
    // The third row is blank and exists only so that "+" has a price row above it to copy from;
    // the new size keeps the cells already filled.
    t.resize(4, 3);
    t.setCell(c.column, c.row, c.in);
    LeavePriceTableCell(t, c.column, c.row, priceCode);
    EXPECT_EQ(t.cell(c.column, c.row), c.out);
  }
  PriceTable t = QuantityTable({0, 10}, {5, 4});
  t.setCell(0, 0, QStringLiteral("x"));
  t.setCell(0, 1, QString());
  // Leaving one heading cell puts both headings back, so neither a changed nor an emptied one
  // survives.
  LeavePriceTableCell(t, 0, 0, priceCode);
  EXPECT_EQ(t.cell(0, 0), QStringLiteral("Quantità"));
  EXPECT_EQ(t.cell(0, 1), QStringLiteral("Prezzo"));
}

TEST_F(PriceTablesTest, EnterAndColumnPasteStayInsideTheTable) {
  const PriceTable t = QuantityTable({0, 10, 20}, {5, 4, 3});
  struct Case {
    int column, row;
    bool moves;
    int nextColumn, nextRow;
  };
  // Column 0 holds headings and is skipped: from the end of row 0 the cursor goes to column 1 of
  // row 1. On the last cell the function returns false and leaves the position untouched.
  for (const Case& c :
       {Case{1, 0, true, 2, 0}, Case{3, 0, true, 1, 1}, Case{2, 1, true, 3, 1}, Case{3, 1, false, 3, 1}}) {
    int column = c.column, row = c.row;
    EXPECT_EQ(NextPriceTableCell(t, 1, column, row), c.moves);
    EXPECT_EQ(column, c.nextColumn);
    EXPECT_EQ(row, c.nextRow);
  }
  PriceTable pasted = t;
  // Each line gives one cell, downwards from the given row. Only its first tab field is used,
  // trimmed, so "5\tx" gives 5 and the x doesn't spill into column 3.
  PasteIntoPriceTableColumn(pasted, QStringLiteral("5\tx\r\n 4,80 \r\n9,99\r\n"), 2, 0);
  EXPECT_EQ(pasted.cell(2, 0), QStringLiteral("5"));
  EXPECT_EQ(pasted.cell(2, 1), QStringLiteral("4,80"));
  EXPECT_EQ(pasted.rowCount(), 2);  // the third line has no row
  EXPECT_EQ(pasted.cell(3, 1), t.cell(3, 1));
}

TEST_F(PriceTablesTest, TheCurrentCellsThresholdAndHeadingStandOut) {
  const core::SystemDataState& sd = core::SystemData();
  // Fixes the current cell at column 2, row 1, so each call asks how some other cell looks
  // relative to it.
  const auto look = [](int column, int row, bool fixed) { return PriceTableCellColours(column, row, 2, 1, fixed); };
  EXPECT_EQ(look(2, 1, false).text, 0x000000FF);
  EXPECT_EQ(look(2, 1, false).background, core::GridUtilities().ActiveRowColor);
  // The current column's threshold and the first two cells of the current row are highlighted
  // together; the threshold of column 3 keeps the plain header colour.
  for (auto [column, row] : {std::pair{2, 0}, {0, 1}, {1, 1}}) {
    EXPECT_EQ(look(column, row, true).text, 0x00FF0000);
    EXPECT_EQ(look(column, row, true).background, sd.SalesGridColor);
  }
  EXPECT_EQ(look(3, 0, true).background, core::GridUtilities().GridHeaderColor);
  EXPECT_EQ(look(3, 1, false).background, 0x00FFFFFF);
  EXPECT_EQ(look(3, 1, false).text, 0);
}

}  // namespace
