/*
 * Checks the files that keep the column widths of the search lists, one numbered file per list.
 * Saving and loading go through one shared state, so a test must change that state between the two
 * to prove that values came from the file. A file has 91 lines of widths and one with a check
 * value in a fixed exponent format.
 */
#include "core/column_widths.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

class ColumnWidthsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The width files go to the system folder; pointing it at the test's folder lets readFile and
    // writeFile reach them.
    core::WorkingFolders().SysFolder = dataFolder();
  }
};

}  // namespace

TEST_F(ColumnWidthsTest, SavedWidthsAndCheckValueReadBack) {
  core::SearchColumnWidthsState& s = core::SearchColumnWidths();
  s.ColumnWidths[0] = 120;  // line 1: column 2
  s.ColumnWidths[90] = 33;  // line 91: column 92
  s.ColumnWidthsCheck = 1234.5;
  ASSERT_TRUE(core::SaveSearchColumnWidths(12));
  const QList<QByteArray> lines = readFile(QStringLiteral("LarCol12.DAT")).split('\n');
  // Splitting at the last line end leaves an empty piece, hence 93 for 92 lines.
  ASSERT_EQ(lines.size(), 93);  // 92 lines ended by CR LF
  EXPECT_EQ(lines[0], QByteArray("120\r"));
  EXPECT_EQ(lines[91], QByteArray(" 1.23450000000000E+0003\r"));
  s = core::SearchColumnWidthsState{};
  // A stray width that isn't in the file; it must be gone after loading.
  s.ColumnWidths[5] = 77;
  ASSERT_TRUE(core::LoadSearchColumnWidths(12));
  EXPECT_EQ(s.ColumnWidths[0], 120);
  EXPECT_EQ(s.ColumnWidths[5], 0) << "the table is cleared before reading";
  EXPECT_EQ(s.ColumnWidths[90], 33);
  EXPECT_DOUBLE_EQ(s.ColumnWidthsCheck, 1234.5);
}

TEST_F(ColumnWidthsTest, FileNamesAndBadFiles) {
  EXPECT_TRUE(core::SearchColumnWidthsFilePath(0).endsWith(QStringLiteral("/LarCol.DAT")));
  EXPECT_FALSE(core::LoadSearchColumnWidths(3)) << "no file";
  // The lower-case name is found all the same, and the error box gives it as it stands on disk.
  writeFile(QStringLiteral("larcol3.dat"), QByteArray("10\r\n1;2\r\n"));
  EXPECT_FALSE(core::LoadSearchColumnWidths(3));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Dati numerici errati -> larcol3.dat")));
  // Loading stops at the bad second line but keeps the width already read from the first.
  EXPECT_EQ(core::SearchColumnWidths().ColumnWidths[0], 10);
}

TEST_F(ColumnWidthsTest, CheckValueText) {
  struct Case {
    double value;
    QString text;
  };
  // A blank or minus, 14 decimals, and an exponent of a sign and four digits.
  const Case cases[] = {{0, " 0.00000000000000E+0000"},
                        {7.5, " 7.50000000000000E+0000"},
                        {123456, " 1.23456000000000E+0005"},
                        {-0.25, "-2.50000000000000E-0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(core::FormatCheckValue(c.value), c.text);
  }
}
