#include "documents/long_description.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>

#include "core/custom_parameters_state.h"
#include "core/help_files.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using namespace documents;

class LongDescriptionTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up comes first because both folders are derived from its data folder.
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().TempFolder = dataFolder();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  }
};

TEST_F(LongDescriptionTest, AlignJoinsLinesWithSingleBlanks) {
  // Every line ends with one blank, the last included, so that further text can be joined
  // directly.
  EXPECT_EQ(AlignText({QStringLiteral("a"), QStringLiteral("  b  "), QStringLiteral("c")}), QStringLiteral("a b c "));
  EXPECT_EQ(AlignText({QStringLiteral("due   parole\t")}), QStringLiteral("due parole "));
  EXPECT_EQ(MemoCountText({QStringLiteral("ab"), QStringLiteral("c")}), QStringLiteral("Linee 2   car. 3"));
}

TEST_F(LongDescriptionTest, EditorOpensOnTheFieldsAndKeepsItsOptions) {
  // Records the request it receives and confirms with a fixed text, width and options.
  struct Dialog : LongDescriptionDialog {
    LongDescriptionRequest seen;
    LongDescriptionAnswer run(const LongDescriptionRequest& request) override {
      seen = request;
      return {true, {QStringLiteral("riga uno"), QStringLiteral("riga due")}, 40, true, true, true};
    }
  } dialog;
  InstallLongDescriptionDialog(&dialog);
  int width = 60;
  // The bar closes a field, so "uno|due|" is two lines and not three. The width goes in as 60 and
  // comes back as the dialog's 40.
  ASSERT_TRUE(EditLongDescription(QStringLiteral("uno|due|"), width, false));
  EXPECT_EQ(dialog.seen.lines, (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
  EXPECT_EQ(dialog.seen.maxLineLength, 60);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(LongDescription().Memo.size(), 2);
  EXPECT_TRUE(LongDescription().AutoOpenLongDescription);
  EXPECT_TRUE(core::Customisation().LongDescriptionAlways);
  ASSERT_TRUE(EditLongDescription(QString(), width, true));
  EXPECT_TRUE(dialog.seen.lines.isEmpty());
  EXPECT_TRUE(dialog.seen.keepBreaks);
  // The dialog is a local object, so it is taken out before it ceases to exist.
  InstallLongDescriptionDialog(nullptr);
}

TEST_F(LongDescriptionTest, NotesBufferFilesAndHeading) {
  ClearNotesBuffer();
  AddNotesLine(QStringLiteral("Totali: "));
  ASSERT_TRUE(SaveNotesBuffer(QLatin1Char('3')));
  ClearNotesBuffer();
  LoadNotesBuffer(QLatin1Char('3'));
  EXPECT_EQ(LongDescription().Memo, QStringList{QStringLiteral("Totali: ")});
  // No buffer was saved under 9; loading it empties the memo instead of keeping the lines of
  // buffer 3.
  LoadNotesBuffer(QLatin1Char('9'));
  EXPECT_TRUE(LongDescription().Memo.isEmpty());
  ASSERT_TRUE(WriteHeaderNotesFile(0, QStringList(8)));
  EXPECT_EQ(readFile(QStringLiteral("Note1StGraf.tmp")), QByteArray("\r\n"));
  // Two blank lines come first, and the empty field between name and street leaves no line.
  ASSERT_TRUE(WriteHeaderNotesFile(2, {QStringLiteral("Ditta Rossi"), QString(), QStringLiteral("Via Po 1")}));
  EXPECT_EQ(readFile(QStringLiteral("Note1StGraf.tmp")), QByteArray("\r\n\r\nDitta Rossi\r\nVia Po 1\r\n"));
}

TEST_F(LongDescriptionTest, GridToClipboardCleansNumericColumns) {
  QStandardItemModel grid(2, 3);
  grid.setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Importo"), QStringLiteral("Nota")});
  const char* cells[2][3] = {{"A1", "1.234,50", "x"}, {"B2", " 7,00", "y"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
  // This layout has a heading row, a tab after each cell and numbers without thousands points,
  // with a decimal point; the next has no heading or final tab and keeps the text as displayed.
  EXPECT_EQ(
      GridClipboardLines(grid, {true, true, false}, 2, 0),
      (QStringList{QStringLiteral("Cod.\tImporto\t"), QStringLiteral("A1\t1234.50\t"), QStringLiteral("B2\t7.00\t")}));
  EXPECT_EQ(GridClipboardLines(grid, {false, true, true}, 0, 1),
            (QStringList{QStringLiteral("1.234,50\tx"), QStringLiteral(" 7,00\ty")}));
  CopyGridToClipboard(grid, {true, false, false}, 0, 1);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Tabella copiata negli appunti di Windows"));
}

TEST_F(LongDescriptionTest, LogPastItsLimitKeepsTheNewerHalf) {
  // Exactly at the limit, which is not yet too long.
  const QByteArray exact(1000000, 'x');
  writeFile(QStringLiteral("a.log"), exact);
  EXPECT_FALSE(TrimLogFile(pathOf(QStringLiteral("a.log")), 1));
  QByteArray lines;
  for (int i = 0; i < 4; ++i) lines += QByteArray(250000, char('a' + i)) + "\r\n";
  writeFile(QStringLiteral("b.log"), lines);
  EXPECT_TRUE(TrimLogFile(pathOf(QStringLiteral("b.log")), 1));
  // Four lines of 250002 bytes make 1000008, over the limit; the half, 500004, is where the third
  // line starts. The full log remains in the BAK file.
  EXPECT_EQ(readFile(QStringLiteral("b.log")), lines.mid(2 * 250002));
  EXPECT_EQ(readFile(QStringLiteral("b.BAK")), lines);
  EXPECT_FALSE(RotateLogsWith(10));
  EXPECT_TRUE(RotateLogsWith(9));
}

TEST_F(LongDescriptionTest, ALogWhoseOldCopyCannotBeKeptIsNotTrimmed) {
  QByteArray lines;
  for (int i = 0; i < 4; ++i) lines += QByteArray(250000, char('a' + i)) + "\r\n";
  writeFile(QStringLiteral("c.log"), lines);
  writeFile(QStringLiteral("c.BAK"), "copia precedente");
  {
    // The newer half needs 500004 bytes and the whole copy 1000008, so 600000 makes just the copy
    // fail.
    testing_support::FullDisk full(600000);  // room for the newer half, not for the whole copy
    EXPECT_FALSE(TrimLogFile(pathOf(QStringLiteral("c.log")), 1));
  }
  EXPECT_EQ(readFile(QStringLiteral("c.log")), lines);
  EXPECT_EQ(readFile(QStringLiteral("c.BAK")), QByteArray("copia precedente"));
  // A failed copy must leave no partial file beside the log and its earlier BAK.
  EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("c.*")}, QDir::Files).size(), 2);
}

}  // namespace
