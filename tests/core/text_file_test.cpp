#include <sys/stat.h>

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

// Files holding secrets are created for their owner and group (0660), whatever the mask of the
// process; a file that is there keeps its mode; other files get the usual one.
TEST_F(TextFileTest, ANewSecretFileIsForOwnerAndGroupAndAnExistingFileKeepsItsMode) {
  struct Case {
    const char* name;
    mode_t mask;
    NewFileAccess access;
    int existingMode;  // -1: no file yet
    int mode;
  };
  const Case cases[] = {
      {"new secret", 022, NewFileAccess::OwnerAndGroup, -1, 0660},
      {"new secret, open mask", 0, NewFileAccess::OwnerAndGroup, -1, 0660},
      {"new secret, narrow mask", 077, NewFileAccess::OwnerAndGroup, -1, 0660},
      {"new other file", 022, NewFileAccess::Default, -1, 0644},
      {"secret kept at 0600", 022, NewFileAccess::OwnerAndGroup, 0600, 0600},
      {"secret kept at 0644", 0, NewFileAccess::OwnerAndGroup, 0644, 0644},
  };
  const mode_t saved = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = pathOf(QStringLiteral("secret.dat"));
    QFile::remove(path);
    if (c.existingMode >= 0) {
      writeFile(QStringLiteral("secret.dat"), "old");
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.existingMode)), 0);
    }
    ::umask(c.mask);
    EXPECT_TRUE(WriteTextLines(path, {QStringLiteral("new")}, c.access));
    EXPECT_EQ(::umask(022), c.mask);  // the process's mask is left as it was
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 0777), c.mode);
    EXPECT_EQ(readFile(QStringLiteral("secret.dat")), QByteArray("new\r\n"));
  }
  ::umask(saved);
}
