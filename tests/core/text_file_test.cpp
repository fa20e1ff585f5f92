#include <QFile>
#include <QDir>

#include "core/text_file.h"
#include "support/data_folder_test.h"

using namespace core;
using testing_support::DataFolderTest;

class TextFileTest : public DataFolderTest {};

TEST_F(TextFileTest, WritesCrLfInWindows1252AndReadsBack) {
  const QString path = pathOf(QStringLiteral("wiSys.dat"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("Città"), QString(), QStringLiteral("€")}));
  EXPECT_EQ(readFile(QStringLiteral("wiSys.dat")), QByteArray("Citt\xE0\r\n\r\n\x80\r\n"));
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Città"), QString(), QStringLiteral("€")}));
}

TEST_F(TextFileTest, ReadsAnyLineEnd) {
  struct Case { QByteArray bytes; QStringList lines; };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\rb", {"a", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    writeFile(QStringLiteral("t.txt"), c.bytes);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(pathOf(QStringLiteral("t.txt")), lines));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(TextFileTest, MissingFileIsAFailure) {
  QStringList lines{QStringLiteral("stale")};
  EXPECT_FALSE(ReadTextLines(pathOf(QStringLiteral("nope.dat")), lines));
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileWhole) {
  const QString path = pathOf(QStringLiteral("keep.dat"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("old")}));
  // A folder in the way of the target: the write cannot complete and must say so.
  EXPECT_FALSE(WriteTextLines(pathOf(QStringLiteral("missing/sub/x.dat")), {QStringLiteral("new")}));
  // A file in the place of the target's folder.
  EXPECT_FALSE(WriteTextLines(pathOf(QStringLiteral("keep.dat/x.dat")), {QStringLiteral("new")}));
  EXPECT_EQ(readFile(QStringLiteral("keep.dat")), QByteArray("old\r\n"));
  // No temporary file is left behind beside the target.
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("keep.dat")});
}
