// Sizing grid columns to their texts and the saved widths of a grid, on a grid without a display.
#include "core/grid_column_widths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTableWidget>
#include <vector>

#include "core/folder_checks.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

namespace {

// A grid of texts whose characters are 7 pixels wide each.
class FakeGrid : public ColumnWidthGrid {
 public:
  // Texts are stored column first, as cells[c][r], and row 0 holds the titles. The start width of
  // 77 marks a column that nothing has sized or loaded, which the loading tests rely on. Indexes
  // are not checked, so a test must create enough rows for the texts it sets.
  FakeGrid(int columns, int rows, int client, int width = 77)
      : cells(std::size_t(columns), std::vector<QString>(std::size_t(rows))),
        widths(std::size_t(columns), width),
        client_(client) {}
  int columnCount() const override { return int(cells.size()); }
  int rowCount() const override { return cells.empty() ? 0 : int(cells[0].size()); }
  QString cellText(int c, int r) const override { return cells[std::size_t(c)][std::size_t(r)]; }
  int clientWidth() const override { return client_; }
  // The fixed 7 pixels a character make expected widths plain arithmetic, whatever fonts the
  // machine has: "Codice" measures 42.
  int textWidth(const QString& text) const override { return 7 * int(text.size()); }
  int columnWidth(int c) const override { return widths[std::size_t(c)]; }
  void setColumnWidth(int c, int w) override { widths[std::size_t(c)] = w; }
  int savedWidthsMarker() const override { return marker; }
  void setSavedWidthsMarker(int m) override { marker = m; }

  void set(int c, int r, const QString& text) { cells[std::size_t(c)][std::size_t(r)] = text; }

  std::vector<std::vector<QString>> cells;
  std::vector<int> widths;
  int marker = 0;

 private:
  int client_;
};

class GridColumnWidthsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The widths files are kept in SysFolder. Pointing it at the test's data folder puts them
    // where readFile, writeFile and pathOf look.
    WorkingFolders().SysFolder = dataFolder();
  }
};

QString Repeat(char c, int n) { return QString(n, QLatin1Char(c)); }

}  // namespace

// Column 0 alone is sized; columns 1 to 4 (100 each, stretch column 4) keep the whole too wide
// to stretch, so the measured width shows as it is.
TEST_F(GridColumnWidthsTest, MeasuredWidthOfOneColumn) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, QString>> rows;  // row, text of column 0
    // firstRow 1 starts the measuring below the title, and maxChars 0 sets no limit on the
    // characters measured.
    int firstRow, maxChars, fontIncrease, width;
  };
  // A measured column is its widest text plus 3 pixels, so 8 characters give 59. Blank data rows
  // leave the title to decide: "Codice" gives 45 although firstRow is 1. Sixty characters would
  // need 423 and are cut to 240, 80 % of 300. At most 301 rows count from firstRow: starting at 1,
  // row 301 is measured and the longer text in row 302 is not; starting at 0, the last one is row
  // 300.
  const Case cases[] = {
      {"titles only, data rows blank", {{0, "Codice"}, {3, "   "}}, 1, 0, 0, 6 * 7 + 3},
      {"widest text", {{0, "Cod"}, {1, "abcdefgh"}, {2, "ab"}}, 1, 0, 0, 8 * 7 + 3},
      {"first characters only", {{1, "abcdefgh"}}, 1, 3, 0, 3 * 7 + 3},
      {"font increase", {{1, "abcd"}}, 1, 0, 4, 42 + 3},
      {"at most 80 % of the client width", {{1, Repeat('x', 60)}}, 1, 0, 0, 240},
      {"all texts empty", {{0, ""}}, 0, 0, 0, 9},
      {"301 rows measured", {{301, "bbbb"}, {302, Repeat('x', 20)}, {350, "c"}}, 1, 0, 0, 4 * 7 + 3},
      {"301 rows from the title", {{300, "bbbb"}, {301, Repeat('x', 20)}}, 0, 0, 0, 4 * 7 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SystemData().GridFontIncrease = c.fontIncrease;
    // 400 rows leave room for the texts placed past the measuring limit, the last of them in row
    // 350.
    FakeGrid grid(5, 400, 300, 100);
    for (const auto& [row, text] : c.rows) grid.set(0, row, text);
    AutoSizeGridColumnsLimited(grid, 0, 0, c.firstRow, -1, 4, c.maxChars, false);
    EXPECT_EQ(grid.widths, (std::vector<int>{c.width, 100, 100, 100, 100}));
  }
}

TEST_F(GridColumnWidthsTest, EmptyColumnIsNinePixelsAndOutOfRangeBoundsMeanEverything) {
  FakeGrid grid(3, 4, 122);
  grid.set(0, 0, QStringLiteral("Codice"));
  grid.set(2, 0, QStringLiteral("Qta"));
  grid.set(0, 2, QStringLiteral("Descrizione"));
  // Columns -5 to 99 and rows -1 to 99 lie outside this grid of 3 by 4 and are taken as the whole
  // of it. The client width of 122 equals the space used, so this is the edge case where nothing
  // is left to share out.
  AutoSizeGridColumns(grid, -5, 99, -1, 99, -1, false);
  // 80 + 1 + 9 + 1 + 24 + 1 + 2 x 3 columns is not below 122: no stretching.
  EXPECT_EQ(grid.widths, (std::vector<int>{80, 9, 24}));
}

TEST_F(GridColumnWidthsTest, StretchingToTheClientWidth) {
  struct Case {
    const char* name;
    QStringList texts;  // row 1 of columns 0, 1, 2
    int client;
    bool stretch;
    std::vector<int> widths;
  };
  // Each column takes 3 pixels beyond its width, and the 80 % limit applies before any shrinking.
  // Filling: 45, 80 and 24 become 85 and 152, and the last gets 300 - 85 - 152 - 3 = 60. Widest
  // alone: 283 is cut to 120, then loses 8 to give 112. All shrinking: 120, 87 and 17 take 227
  // with the extras; 87 and 17 become 57 and 11, and column 0 gets 150 - 57 - 11 - 3 = 79.
  const Case cases[] = {
      // used 152 + 6 below 300: columns scaled by 300 / 158, the last takes the rest.
      {"narrow grid filled", {"Codice", "Descrizione", "Qta"}, 300, false, {85, 152, 60}},
      // Column 0 is far the widest: it alone gives up what is missing (157 - 150 + 1).
      {"widest column shrinks", {Repeat('a', 40), "bb", "cc"}, 150, true, {112, 17, 17}},
      // Column 1 is not narrow beside it: the others shrink by 150 / 227, column 0 the rest.
      {"every column shrinks", {Repeat('a', 20), Repeat('b', 12), "cc"}, 150, true, {79, 57, 11}},
      // The same without stretching stays too wide.
      {"no shrinking unless asked", {Repeat('a', 20), Repeat('b', 12), "cc"}, 150, false, {120, 87, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGrid grid(3, 2, c.client);
    for (int col = 0; col < 3; ++col) grid.set(col, 1, c.texts[col]);
    AutoSizeGridColumns(grid, 0, 2, 1, 1, 2, c.stretch);
    EXPECT_EQ(grid.widths, c.widths);
  }
}

TEST_F(GridColumnWidthsTest, AutomaticSizingSkipsSavedWidths) {
  FakeGrid grid(5, 2, 300, 100);
  grid.set(0, 1, QStringLiteral("abc"));
  // A marker of 1 says the widths came from a saved file, so automatic sizing must leave them at
  // 100. Back at 0, the column is sized again, shown here through the Jv variant.
  grid.marker = 1;
  AutoSizeGridUnlessSaved(grid);
  EXPECT_EQ(grid.widths[0], 100);
  grid.marker = 0;
  AutoSizeJvGridUnlessSaved(grid);
  EXPECT_NE(grid.widths[0], 100);
}

TEST_F(GridColumnWidthsTest, SavedWidthsReadBackAndFollowTheDepthOption) {
  FakeGrid grid(3, 2, 300);
  grid.widths = {100, 50, 60};
  SaveGridColumnWidths(grid, QStringLiteral("Righe"));
  EXPECT_EQ(grid.marker, 1);
  // One width a line in column order, each line ended by CR LF, the last one too.
  EXPECT_EQ(readFile(QStringLiteral("LC_Righe.dat")), QByteArray("100\r\n50\r\n60\r\n"));

  // This grid starts at 77 in each column, so equal widths can only have come from the file.
  // Loading sets the marker as saving does.
  FakeGrid other(3, 2, 300);
  EXPECT_TRUE(LoadGridColumnWidths(other, QStringLiteral("Righe")));
  EXPECT_EQ(other.widths, grid.widths);
  EXPECT_EQ(other.marker, 1);

  // With the depth option the widths of the other setting are not found.
  SystemData().ThirdDimensionEnabled = true;
  // The option changes the prefix looked for from LC_ to LCP_, and no such file exists yet. A
  // missing file leaves widths and marker as they were.
  FakeGrid depth(3, 2, 300);
  EXPECT_FALSE(LoadGridColumnWidths(depth, QStringLiteral("Righe")));
  EXPECT_EQ(depth.widths, (std::vector<int>{77, 77, 77}));
  EXPECT_EQ(depth.marker, 0);
  SaveJvGridColumnWidths(grid, QStringLiteral("Righe"));
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("LCP_Righe.dat"))));
  SystemData().ThirdDimensionEnabled = false;

  // A second company keeps its own file.
  CompanyNaming().CompanyIndex = 1;
  // The suffix is the index plus one in two digits, so index 1 gives _02; index 0 has no suffix.
  EXPECT_EQ(GridColumnWidthsFilePath(QStringLiteral("Righe")), pathOf(QStringLiteral("LC_Righe_02.dat")));
  CompanyNaming().CompanyIndex = 0;

  // Reset deletes the file and the grid goes back to automatic; deleting leaves the marker.
  ResetGridColumnWidths(other, QStringLiteral("Righe"));
  EXPECT_EQ(other.marker, 0);
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("LC_Righe.dat"))));
  // The option is turned on again so that the delete looks for the LCP_ file, the one still there.
  SystemData().ThirdDimensionEnabled = true;
  DeleteSavedColumnWidths(QStringLiteral("Righe"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("LCP_Righe.dat"))));
  // The delete is given a key and no grid, so a grid already marked stays marked and automatic
  // sizing goes on skipping it.
  EXPECT_EQ(grid.marker, 1);
}

TEST_F(GridColumnWidthsTest, BadSavedWidthStopsTheReading) {
  struct Case {
    const char* name;
    const char* file;
    bool extended;
    bool result;
    std::vector<int> widths;
  };
  // Lines are taken in column order. A refused one gives its column 30, ends the reading and
  // leaves the later columns at 77, while the widths before it stay: 100, 2 gives 100, 30, 77, 77.
  // A plain grid accepts 3 up to the client width of 300 and refuses a missing line; the extended
  // one also accepts 0 to 2 and reads a missing line as 0.
  const Case cases[] = {
      {"width 2", "100\r\n2\r\n50\r\n60\r\n", false, false, {100, 30, 77, 77}},
      {"wider than the grid", "100\r\n301\r\n50\r\n60\r\n", false, false, {100, 30, 77, 77}},
      {"not a number", "100\r\nabc\r\n50\r\n60\r\n", false, false, {100, 30, 77, 77}},
      {"fewer lines than columns", "100\r\n40\r\n", false, false, {100, 40, 30, 77}},
      {"all good", "100\r\n3\r\n300\r\n60\r\n", false, true, {100, 3, 300, 60}},
      {"extended grid takes 0 to 2", "100\r\n2\r\n0\r\n60\r\n", true, true, {100, 2, 0, 60}},
      {"extended grid, missing line as 0", "100\r\n2\r\n", true, true, {100, 2, 0, 0}},
      {"extended grid, too wide", "100\r\n301\r\n", true, false, {100, 30, 77, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(QStringLiteral("LC_Lista.dat"), c.file);
    FakeGrid grid(4, 2, 300);
    // Starting from 1 shows that a failed load clears the marker, which hands the grid back to
    // automatic sizing.
    grid.marker = 1;
    const QString key = QStringLiteral("Lista");
    EXPECT_EQ(c.extended ? LoadJvGridColumnWidths(grid, key) : LoadGridColumnWidths(grid, key), c.result);
    EXPECT_EQ(grid.widths, c.widths);
    EXPECT_EQ(grid.marker, c.result ? 1 : 0);
  }
}

TEST_F(GridColumnWidthsTest, TableWidgetAdapterSeesTitlesCellsAndMarker) {
  QTableWidget table(2, 2);
  table.resize(400, 200);
  table.setHorizontalHeaderLabels({QStringLiteral("Codice"), QString()});
  table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Descrizione lunga")));
  TableColumnWidths grid(&table);
  // The adapter counts the header as row 0, so two table rows make three and the item at table row
  // 1, column 0 is read as cellText(0, 2). A cell without an item reads as empty.
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("Codice"));
  EXPECT_EQ(grid.cellText(0, 2), QStringLiteral("Descrizione lunga"));
  EXPECT_EQ(grid.cellText(1, 1), QString());
  AutoSizeAllGridColumns(grid);
  // A real font is measured here, so the width is compared with the title's rather than with a
  // fixed number.
  EXPECT_GT(table.columnWidth(0), grid.textWidth(QStringLiteral("Codice")));
  // Automatic sizing must not mark the widths as saved; the marker becomes 1 with the save below.
  EXPECT_EQ(grid.savedWidthsMarker(), 0);
  SaveGridColumnWidths(grid, QStringLiteral("Tab"));
  EXPECT_EQ(grid.savedWidthsMarker(), 1);
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("LC_Tab.dat"))));
}
