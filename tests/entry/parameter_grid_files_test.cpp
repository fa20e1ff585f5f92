// The grid clipboard files of the document parameters: copy, paste, merge.
#include "entry/parameter_grid_files.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using entry::GridCell;
using entry::ReadParameterGridFile;
using entry::WriteParameterGridFile;

class ParameterGridFilesTest : public testing_support::DataFolderTest {
 protected:
  // Makes one row per answer, numbered from 1, with generated questions, so two filled grids
  // differ only in their answers and row count. The fourth column gets no cells but still counts
  // in the width.
  static void fill(QStandardItemModel& grid, const QStringList& answers) {
    grid.setColumnCount(4);
    grid.setRowCount(int(answers.size()));
    grid.setHorizontalHeaderLabels({"N.", "Dati personalizzati", "Risposte predefinite", ""});
    for (int r = 0; r < answers.size(); ++r) {
      entry::SetGridCell(grid, r, 0, QString::number(r + 1));
      entry::SetGridCell(grid, r, 1, QStringLiteral("Domanda %1").arg(r + 1));
      entry::SetGridCell(grid, r, 2, answers.at(r));
    }
  }
};

TEST_F(ParameterGridFilesTest, PasteReplacesAndMergeKeepsWhatTheFileLeavesEmpty) {
  QStandardItemModel copied;
  fill(copied, {"Bonifico", "", "Agente 7"});
  // The 5 must survive the round trip: it is the file's first line and comes back as
  // paymentsQuestion.
  ASSERT_TRUE(WriteParameterGridFile(pathOf("AppSysFat.tmp"), copied, false, 5));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(pathOf("AppSysFat.tmp"), lines));
  EXPECT_EQ(lines[0], "5");
  // The grid's own part starts at this marker, with the row and column counts right after it.
  EXPECT_EQ(lines[11], "ScNfilVx9Ukj");
  // Three answers plus the titles' row give 4.
  EXPECT_EQ(lines[12], "4");  // rows, the titles' row included
  EXPECT_EQ(lines[13], "4");

  QStandardItemModel merged;
  fill(merged, {"Contanti", "Banca Intesa", ""});
  // With true as the third argument the read merges: a filled cell in the file wins, an empty one
  // leaves the grid's value alone.
  const entry::GridFileRead read = ReadParameterGridFile(pathOf("AppSysFat.tmp"), merged, true, false);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(read.paymentsQuestion, 5);
  EXPECT_EQ(GridCell(merged, 0, 2), "Bonifico");
  EXPECT_EQ(GridCell(merged, 1, 2), "Banca Intesa");  // empty in the file: kept
  EXPECT_EQ(GridCell(merged, 2, 2), "Agente 7");

  QStandardItemModel pasted;
  // Five rows against the file's three, so the paste has to shrink the grid.
  fill(pasted, {"a", "b", "c", "d", "e"});
  ReadParameterGridFile(pathOf("AppSysFat.tmp"), pasted, false, false);
  EXPECT_EQ(pasted.rowCount(), 3);  // the grid takes the file's size
  // The empty answer in the file overwrites "b", where the merge above kept the old text.
  EXPECT_EQ(GridCell(pasted, 1, 2), "");
}

TEST_F(ParameterGridFilesTest, MissingFileOrMarker) {
  QStandardItemModel grid;
  fill(grid, {"x"});
  // A file that is not there reports read as false and leaves the grid's single row in place.
  EXPECT_FALSE(ReadParameterGridFile(pathOf("nessuno.tmp"), grid, false, true).read);
  EXPECT_EQ(grid.rowCount(), 1);
  writeFile("AppSysFat_E.tmp", "3\r\n4\r\nx\r\n");
  // A file without the marker still counts as read, but it yields no rows: the grid is emptied and
  // the "x" line is not taken as a cell.
  EXPECT_TRUE(ReadParameterGridFile(pathOf("AppSysFat_E.tmp"), grid, false, true).read);
  EXPECT_EQ(grid.rowCount(), 0);
}

}  // namespace
