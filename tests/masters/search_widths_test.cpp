/*
 * Checks how the result columns get their widths: from the field length, from the widths saved for
 * an archive, or from the texts measured against the window. PrepareSearchForArchive sets the
 * widths in the grid, the test changes them there as a user would, and SaveArchiveColumnWidths
 * carries them to the table and its file.
 */
#include "masters/search_widths.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/column_widths.h"
#include "masters/search.h"
#include "search_fixture.h"
#include "storage/field_activation.h"

using namespace masters;

namespace {

class SearchWidthsTest : public masters_testing::SearchTest {};

}  // namespace

TEST_F(SearchWidthsTest, DefaultsFollowTheFieldLength) {
  struct Case {
    int length, width;
  };
  // Between the bounds of 32 and 800 a character takes 20/3 of a unit: 15 * 20 / 3 = 100. Length 1
  // is raised to 32 and length 300 held at 800.
  const Case cases[] = {{1, 32}, {6, 40}, {15, 100}, {120, 800}, {300, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(DefaultColumnWidthOfLength(c.length), c.width);
  }
}

TEST_F(SearchWidthsTest, WidthsAreRememberedByColumnAndSavedOnlyWhenChanged) {
  storage::PArchivio a = writeClients({{"ROSSI", "C1", "", "", ""}}, 9);
  SearchState& s = Search();
  PrepareSearchForArchive(false, true);
  ASSERT_EQ(s.grid.columnCount, 7);
  EXPECT_EQ(s.grid.widths[2], DefaultColumnWidthOfLength(20));
  s.grid.widths[3] = 155;
  SaveArchiveColumnWidths();
  const QString path = core::SearchColumnWidthsFilePath(9);
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(core::SearchColumnWidths().ColumnWidths[1], 155) << "line 2 is column 3";
  // The rest of the table is back at its defaults: the listed fields' widths, then nothing.
  core::SearchColumnWidths().ColumnWidths[40] = 77;
  s.grid.widths[3] = 154;
  SaveArchiveColumnWidths();
  EXPECT_EQ(core::SearchColumnWidths().ColumnWidths[40], 0);
  EXPECT_EQ(core::SearchColumnWidths().ColumnWidths[2], DefaultColumnWidthOfLength(10));
  s.grid.widths[3] = 155;
  SaveArchiveColumnWidths();
  QFile::remove(path);
  SaveArchiveColumnWidths();
  EXPECT_FALSE(QFileInfo::exists(path)) << "unchanged widths are not written again";

  s.grid.widths[3] = 156;
  SaveArchiveColumnWidths();
  ASSERT_TRUE(QFileInfo::exists(path));
  // Forgetting the last archive forces the widths to be read again, and the 64s make sure that the
  // 156 comes from the saved widths and not from the grid.
  s.lastWidthsArchive = -1;
  s.grid.widths.assign(7, 64);
  Search().archive = a;
  PrepareSearchForArchive(false, true);
  EXPECT_EQ(s.grid.widths[3], 156);
  EXPECT_EQ(s.grid.widths[4], DefaultColumnWidthOfLength(10));
}

// Fields taken out of the search list move the others into their columns: the next search takes
// its widths again, so the width the user gave "Codice" does not pass to "Importo".
TEST_F(SearchWidthsTest, AChangeOfTheActiveFieldsTakesTheWidthsAgain) {
  storage::PArchivio a = writeClients({{"ROSSI", "C1", "", "", ""}}, 9);
  SearchState& s = Search();
  PrepareSearchForArchive(false, true);
  ASSERT_EQ(s.grid.columnCount, 7);
  s.grid.widths[3] = 155;  // "Codice" widened
  // The second flag takes out "Codice", so the grid falls from 7 columns to 6 and "Importo" moves
  // from column 4 to 3.
  ASSERT_TRUE(storage::ApplyFieldActivation(a, {true, false, true, true, true}, storage::ActivationSide::Search));
  Search().archive = a;
  PrepareSearchForArchive(false, true);
  ASSERT_EQ(s.grid.columnCount, 6);
  EXPECT_EQ(s.grid.widths[3], DefaultColumnWidthOfLength(10)) << "column 3 is now \"Importo\"";
}

TEST_F(SearchWidthsTest, OptimisedWidthsFillTheClientWidth) {
  writeClients({{"ROSSI", "C1", "", "", ""}});
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  const TextWidthMeasure byCharacters = [](const QString& t) { return 7 * int(t.size()); };
  OptimiseColumnWidths(byCharacters, byCharacters, 700);
  int sum = 0;
  // Each column takes one unit more than its width, and that unit counts towards the 700.
  for (int w : s.grid.widths) sum += w + 1;
  EXPECT_EQ(sum, 700);
  for (int w : s.grid.widths) EXPECT_GE(w, 9);
}
