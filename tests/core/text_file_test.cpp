#include "core/text_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <functional>

#include "core/clock.h"
#include "core/image_file.h"
#include "core/write_faults.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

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
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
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

// A read takes a plain file up to its kind's size: one byte more is not the file it claims to be.
TEST_F(TextFileTest, AFileBeyondItsKindsSizeIsNotRead) {
  const QString path = writeFile(QStringLiteral("t.txt"), "0123456789");
  QByteArray bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes, 10));
  EXPECT_EQ(bytes, QByteArray("0123456789"));
  EXPECT_FALSE(ReadFileBytes(path, bytes, 9));
  EXPECT_TRUE(bytes.isEmpty());
  QStringList lines;
  EXPECT_FALSE(ReadTextLines(path, lines, 9));
  ASSERT_TRUE(ReadTextLines(path, lines, 10));
  EXPECT_EQ(lines, QStringList{QStringLiteral("0123456789")});
}

// The most memory the process has held so far, in kilobytes.
long PeakMemoryKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A read takes only a plain file: a pipe in the file's place does not hold it (nothing writes into
// the pipe) and a link to an endless device is not read until memory runs out; each is refused
// with nothing read, whatever size the read allows. A child process runs each read, so that one
// held fails the case instead of the suite.
TEST_F(TextFileTest, APipeOrADeviceIsRefusedWithNothingRead) {
  const QString path = pathOf(QStringLiteral("Conti.dat"));
  const struct {
    const char* what;
    std::function<bool()> make;
  } cases[] = {
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
      {"a link to an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
  };
  for (const auto& c : cases) {
    for (const qint64 most : {qint64(16), kMostDataFileBytes}) {
      SCOPED_TRACE(std::string(c.what) + ", at most " + std::to_string(most) + " bytes");
      QFile::remove(path);
      ASSERT_TRUE(c.make());
      const int answer = testing_support::InChildProcess([&] {
        ::alarm(20);  // held by the pipe: the child ends, and the case fails
        QByteArray bytes("stale");
        const long before = PeakMemoryKb();
        const bool read = ReadFileBytes(path, bytes, most);
        // Nothing read: the read took no memory for the device's bytes.
        return !read && bytes.isEmpty() && PeakMemoryKb() - before < 32 * 1024 ? 0 : 1;
      });
      EXPECT_EQ(answer, 0);
    }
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

// Faults that report no error on the write itself: the bytes cut short on the disk, a sync that
// fails. Each is caught before the rename, for a one-step and for a streamed write.
TEST_F(TextFileTest, AWriteCutShortOrNotSyncedLeavesTheOldFile) {
  const QString path = pathOf(QStringLiteral("keep.dat"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("vecchio contenuto")}));
  const QByteArray fresh(5000, 'n');
  for (const WriteFault fault : {WriteFault::CutShort, WriteFault::FailedSync}) {
    SCOPED_TRACE(int(fault));
    InjectWriteFault(fault);
    EXPECT_FALSE(WriteFileBytes(path, fresh));
    InjectWriteFault(fault);
    WholeFileWrite streamed(path);
    qint64 left = fresh.size();
    EXPECT_FALSE(streamed.WriteFrom([&](char* buffer, qint64 capacity) {
      const qint64 n = std::min(left, capacity);
      std::fill(buffer, buffer + n, 'n');
      left -= n;
      return n;
    }));
    EXPECT_FALSE(streamed.Commit());
    EXPECT_EQ(readFile(QStringLiteral("keep.dat")), QByteArray("vecchio contenuto\r\n"));
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("keep.dat")});
  }
  // A fault is met once: the next write goes through.
  EXPECT_TRUE(WriteFileBytes(path, fresh));
  EXPECT_EQ(readFile(QStringLiteral("keep.dat")), fresh);
}

// Files holding secrets are created for their owner and group at most (0660), never wider than
// the user's mask allows; a file that is there keeps its mode, a secret's cut to what a new one
// would have; other files get the usual one.
TEST_F(TextFileTest, ANewSecretFileIsForOwnerAndGroupWithinTheUsersMaskAndAnExistingFileKeepsItsMode) {
  struct Case {
    const char* name;
    mode_t mask;
    NewFileAccess access;
    int existingMode;  // -1: no file yet
    int mode;
  };
  const Case cases[] = {
      {"new secret", 022, NewFileAccess::OwnerAndGroup, -1, 0640},
      {"new secret, open mask", 0, NewFileAccess::OwnerAndGroup, -1, 0660},
      {"new secret, group mask", 002, NewFileAccess::OwnerAndGroup, -1, 0660},
      {"new secret, narrow mask", 077, NewFileAccess::OwnerAndGroup, -1, 0600},
      {"new other file", 022, NewFileAccess::Default, -1, 0644},
      {"new other file, narrow mask", 077, NewFileAccess::Default, -1, 0600},
      {"secret kept at 0600", 022, NewFileAccess::OwnerAndGroup, 0600, 0600},
      {"secret at 0644 cut to 0640", 0, NewFileAccess::OwnerAndGroup, 0644, 0640},
      {"secret at 0660 cut to 0600 under a narrow mask", 077, NewFileAccess::OwnerAndGroup, 0660, 0600},
      {"other file kept at 0664", 022, NewFileAccess::Default, 0664, 0664},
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

// A checked copy replaces its destination only by a whole copy: on a full disk (no file over
// 1,000 bytes) a destination, new or older, is as it was and no temporary file is left.
TEST_F(TextFileTest, ACopyOnAFullDiskLeavesTheDestinationAsItWas) {
  struct Case {
    const char* what;
    qsizetype source;   // bytes of the source; 0: no source
    QByteArray before;  // the destination before; empty: none
    bool copied;
  };
  const Case cases[] = {
      {"small, over an older copy", 600, QByteArray(900, 'v'), true},
      {"small, new", 600, {}, true},
      {"large, over a smaller older copy", 3000, QByteArray(200, 'v'), false},
      {"large, over a larger older copy", 3000, QByteArray(5000, 'v'), false},
      {"large, new", 3000, {}, false},
      {"missing source, over an older copy", 0, QByteArray(200, 'v'), false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = QStringLiteral("caso%1/").arg(++n);
    QDir().mkpath(pathOf(folder));
    QByteArray source;
    for (qsizetype i = 0; i < c.source; ++i) source.append(char(i * 31 % 251));
    if (c.source > 0) writeFile(folder + QStringLiteral("Fattura.xml"), source);
    if (!c.before.isEmpty()) writeFile(folder + QStringLiteral("Copia.xml"), c.before);
    {
      testing_support::FullDisk full(1000);
      EXPECT_EQ(
          CopyWholeFile(pathOf(folder + QStringLiteral("Fattura.xml")), pathOf(folder + QStringLiteral("Copia.xml"))),
          c.copied);
    }
    const QByteArray expected = c.copied ? source : c.before;
    EXPECT_EQ(QFile::exists(pathOf(folder + QStringLiteral("Copia.xml"))), !expected.isEmpty());
    if (!expected.isEmpty()) {
      EXPECT_EQ(readFile(folder + QStringLiteral("Copia.xml")), expected);
    }
    EXPECT_EQ(QDir(pathOf(folder)).entryList(QDir::Files).size(),
              (c.source > 0 ? 1 : 0) + (expected.isEmpty() ? 0 : 1));
  }
}

TEST_F(TextFileTest, ACopyKeepsTheSourcePermissionsOnANewFileAndTheOldOnesOnAReplacedFile) {
  // The owner's, the group's and the others' bits (Qt adds the running user's as a copy).
  const auto mode = [](const QString& path) { return int(QFile::permissions(path)) & 0x7077; };
  const mode_t saved = ::umask(002);  // a mask that takes nothing of these modes
  const QString source = writeFile(QStringLiteral("Utenti.dat"), "utenti");
  const QFileDevice::Permissions shared =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
  ASSERT_TRUE(QFile::setPermissions(source, shared));
  ASSERT_TRUE(CopyWholeFile(source, pathOf(QStringLiteral("Nuovo.dat"))));
  EXPECT_EQ(mode(pathOf(QStringLiteral("Nuovo.dat"))), int(shared));
  const QString kept = writeFile(QStringLiteral("Vecchio.dat"), "vecchio");
  ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ASSERT_TRUE(CopyWholeFile(source, kept));
  EXPECT_EQ(mode(kept), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(readFile(QStringLiteral("Vecchio.dat")), QByteArray("utenti"));
  ::umask(saved);
}

// A new copy takes its source's read and write permissions less what the user's mask takes away,
// and never a right to run, a set-id or a sticky bit: a backup on a stick that reports every file
// 0777 does not come back writable or runnable by anybody. A secret's copy is at most 0660 within
// that.
TEST_F(TextFileTest, ANewCopyTakesTheSourcesModeMaskedByTheUsersMask) {
  struct Case {
    int umask;
    const char* name;
    int source;
    int copy;
  };
  const Case cases[] = {
      {022, "wiuMulti.dat", 0777, 0644}, {027, "wiuMulti.dat", 0777, 0640},   {077, "wiuMulti.dat", 0777, 0600},
      {022, "App_Mail.tmp", 0777, 0640}, {007, "App_Mail.tmp", 0777, 0660},   {077, "App_Mail.tmp", 0777, 0600},
      {022, "Clienti.A1R", 06775, 0644}, {022, "Sav_Mail_1.dat", 0644, 0640}, {002, "Note.txt", 0640, 0640},
      {002, "Avvia.sh", 0755, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " umask " + std::to_string(c.umask));
    const QString source = writeFile(QStringLiteral("Origine.dat"), "salvataggio");
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), mode_t(c.source)), 0);
    const QString copy = pathOf(QStringLiteral("Ripristino/") + QLatin1String(c.name));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
    QFile::remove(copy);
    const mode_t saved = ::umask(mode_t(c.umask));
    const bool copied = CopyWholeFile(source, copy);
    ::umask(saved);
    ASSERT_TRUE(copied);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 07777), c.copy);
  }
}

// A copy that lands on a secret's name (a restore of the users' file or of the mail accounts, a
// backup taken from a stick that reports loose modes) gives it at most owner and group access,
// new or replacing an older file; other copies keep the modes as above.
TEST_F(TextFileTest, ACopyOfASecretIsForOwnerAndGroupWhateverItsSourceAllowed) {
  struct Case {
    const char* name;
    int existingMode;  // -1: no file yet
    int mode;
  };
  const Case cases[] = {
      {"PelmarPkey.dat", -1, 0640},     {"PelmarPkey.Old", 0644, 0640}, {"Sav_Mail_1.dat", -1, 0640},
      {"MailAccounts.dat", 0666, 0640}, {"pelmarpkey.DAT", -1, 0640},   {"Clienti.dat", -1, 0644},
      {"App_Mail.tmp", -1, 0640},       {"app_mail.TMP", 0666, 0640},
  };
  const mode_t saved = ::umask(022);
  const QString source = writeFile(QStringLiteral("Origine.dat"), "segreto");
  ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = pathOf(QStringLiteral("copie/") + QLatin1String(c.name));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    if (c.existingMode >= 0) {
      writeFile(QStringLiteral("copie/") + QLatin1String(c.name), "vecchio");
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.existingMode)), 0);
    }
    EXPECT_TRUE(CopyWholeFile(source, path));
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 0777), c.mode);
  }
  ::umask(saved);
}

TEST_F(TextFileTest, AStreamedWriteThatFailsHalfWayLeavesTheOldFile) {
  writeFile(QStringLiteral("Archivio.A1R"), "vecchio");
  int calls = 0;
  WholeFileWrite w(pathOf(QStringLiteral("Archivio.A1R")));
  EXPECT_FALSE(w.WriteFrom([&calls](char* buffer, qint64 capacity) -> qint64 {
    if (++calls > 2) return -1;  // the source breaks after two chunks
    std::fill(buffer, buffer + capacity, 'n');
    return capacity;
  }));
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(readFile(QStringLiteral("Archivio.A1R")), QByteArray("vecchio"));
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Archivio.A1R")});
}

TEST_F(TextFileTest, APictureOnAFullDiskLeavesTheOldFile) {
  QImage picture(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
  writeFile(QStringLiteral("Tmp.bmp"), "vecchia");
  {
    testing_support::FullDisk full(1000);
    EXPECT_FALSE(WriteImageFile(picture, pathOf(QStringLiteral("Tmp.bmp")), "bmp"));
  }
  EXPECT_EQ(readFile(QStringLiteral("Tmp.bmp")), QByteArray("vecchia"));
  ASSERT_TRUE(WriteImageFile(picture, pathOf(QStringLiteral("Tmp.bmp")), "bmp"));
  EXPECT_EQ(QImage(pathOf(QStringLiteral("Tmp.bmp"))).convertToFormat(QImage::Format_RGB32), picture);
}

// A whole-file write of the bytes the file already holds leaves it as it is (same inode, no
// rename); any difference, even of one byte at the same size, replaces it.
TEST_F(TextFileTest, AWriteOfUnchangedBytesLeavesTheFileAsItIs) {
  const QString path = pathOf(QStringLiteral("settings.dat"));
  const auto inode = [&path] {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  ASSERT_TRUE(WriteFileBytes(path, "abc\r\n"));
  const ino_t first = inode();
  const struct {
    QByteArray bytes;
    bool replaced;
  } cases[] = {{"abc\r\n", false}, {"abd\r\n", true}, {"abd\r\n", false}, {"abd\r\nx", true}, {"", true}, {"", false}};
  ino_t last = first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    EXPECT_TRUE(WriteFileBytes(path, c.bytes));
    EXPECT_EQ(readFile(QStringLiteral("settings.dat")), c.bytes);
    EXPECT_EQ(inode() != last, c.replaced);
    last = inode();
  }
  EXPECT_TRUE(FileHoldsBytes(path, ""));
  EXPECT_FALSE(FileHoldsBytes(pathOf(QStringLiteral("missing.dat")), ""));
  EXPECT_FALSE(FileHoldsBytes(dataFolder(), ""));  // a folder is no file
}

// Copies made together: each staged copy is whole at its destination after the commit, with the
// time it was given, and no temporary file is left in either folder.
TEST_F(TextFileTest, CopiesMadeTogetherAreWholeAfterTheCommit) {
  const QDateTime time(QDate(2026, 12, 1), QTime(9, 0));
  QDir().mkpath(pathOf(QStringLiteral("Copia/Sotto")));
  writeFile(QStringLiteral("Copia/B.dat"), "vecchio");
  WholeFileCopies copies;
  const QStringList names{QStringLiteral("A.dat"), QStringLiteral("B.dat"), QStringLiteral("Sotto/C.dat")};
  for (const QString& name : names) {
    const QString source =
        writeFile(QStringLiteral("Fonte-") + QFileInfo(name).fileName(), name.toUtf8().repeated(300));
    ASSERT_TRUE(copies.Stage(source, pathOf(QStringLiteral("Copia/") + name), time));
  }
  // Staged, not yet committed: the destinations are as they were.
  EXPECT_EQ(copies.Staged(), 3);
  EXPECT_EQ(readFile(QStringLiteral("Copia/B.dat")), QByteArray("vecchio"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Copia/A.dat"))));
  EXPECT_EQ(copies.Commit(), (QList<bool>{true, true, true}));
  EXPECT_EQ(copies.Staged(), 0);
  for (const QString& name : names) {
    EXPECT_EQ(readFile(QStringLiteral("Copia/") + name), name.toUtf8().repeated(300)) << name.toStdString();
    EXPECT_EQ(QFileInfo(pathOf(QStringLiteral("Copia/") + name)).lastModified(), time) << name.toStdString();
  }
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Copia"))).entryList(QDir::Files), (QStringList{"A.dat", "B.dat"}));
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Copia/Sotto"))).entryList(QDir::Files), QStringList{"C.dat"});
}

// A batch that fails midway: a copy too large for a full disk fails at its stage, a copy whose
// sync fails fails at the commit, a batch dropped without a commit changes nothing. Each failed
// destination is as it was (old copy or none), the others are whole, no temporary file is left.
TEST_F(TextFileTest, CopiesMadeTogetherThatFailMidwayLeaveTheFailedDestinationsAsTheyWere) {
  QDir().mkpath(pathOf(QStringLiteral("Copia")));
  const QStringList names{QStringLiteral("A.dat"), QStringLiteral("Grande.dat"), QStringLiteral("C.dat"),
                          QStringLiteral("D.dat")};
  for (const QString& name : names) {
    writeFile(name, name == QStringLiteral("Grande.dat") ? QByteArray(3000, 'g') : name.toUtf8());
    writeFile(QStringLiteral("Copia/") + name, "vecchio");
  }
  const auto copyOf = [&](const QString& name) { return readFile(QStringLiteral("Copia/") + name); };
  {
    WholeFileCopies copies;
    testing_support::FullDisk full(1000);
    EXPECT_TRUE(copies.Stage(pathOf(names[0]), pathOf(QStringLiteral("Copia/") + names[0])));
    EXPECT_FALSE(copies.Stage(pathOf(names[1]), pathOf(QStringLiteral("Copia/") + names[1])));
    InjectWriteFault(WriteFault::FailedSync);
    EXPECT_TRUE(copies.Stage(pathOf(names[2]), pathOf(QStringLiteral("Copia/") + names[2])));
    EXPECT_TRUE(copies.Stage(pathOf(names[3]), pathOf(QStringLiteral("Copia/") + names[3])));
    EXPECT_EQ(copies.Commit(), (QList<bool>{true, false, true}));
  }
  EXPECT_EQ(copyOf(names[0]), QByteArray("A.dat"));
  EXPECT_EQ(copyOf(names[1]), QByteArray("vecchio"));
  EXPECT_EQ(copyOf(names[2]), QByteArray("vecchio"));
  EXPECT_EQ(copyOf(names[3]), QByteArray("D.dat"));
  {
    WholeFileCopies dropped;
    EXPECT_TRUE(dropped.Stage(pathOf(names[1]), pathOf(QStringLiteral("Copia/") + names[1])));
    EXPECT_TRUE(dropped.Stage(pathOf(names[2]), pathOf(QStringLiteral("Copia/Nuovo.dat"))));
  }
  EXPECT_EQ(copyOf(names[1]), QByteArray("vecchio"));
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Copia"))).entryList(QDir::Files),
            (QStringList{"A.dat", "C.dat", "D.dat", "Grande.dat"}));
}

// A whole-file write waits for the disk twice: its bytes, once, before the rename, and the
// folder after it; a copy the same. (The rename used to sync the same bytes a second time.)
TEST_F(TextFileTest, AWholeFileWriteSyncsItsBytesOnceAndItsFolderOnce) {
  const QString path = pathOf(QStringLiteral("Contatori.dat"));
  for (const QByteArray& bytes : {QByteArray("primo\r\n"), QByteArray("secondo\r\n")}) {
    const qint64 before = DataSyncCount();
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    EXPECT_EQ(DataSyncCount() - before, 2);
    EXPECT_EQ(readFile(QStringLiteral("Contatori.dat")), bytes);
  }
  const qint64 before = DataSyncCount();
  ASSERT_TRUE(CopyWholeFile(path, pathOf(QStringLiteral("Copia.dat"))));
  EXPECT_EQ(DataSyncCount() - before, 2);
  EXPECT_EQ(readFile(QStringLiteral("Copia.dat")), QByteArray("secondo\r\n"));
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files),
            (QStringList{QStringLiteral("Contatori.dat"), QStringLiteral("Copia.dat")}));
}

// A copy whose syncs are left to its caller makes none, yet is checked whole as any copy (a copy
// cut short fails and leaves no file); the caller's one sync of the file system counts once, and
// meets a sync fault the copies passed on.
TEST_F(TextFileTest, ACopySyncedByItsCallerIsCheckedButNotSynced) {
  const QString source = pathOf(QStringLiteral("Sorgente.dat"));
  ASSERT_TRUE(WriteFileBytes(source, "contenuto"));
  qint64 before = DataSyncCount();
  ASSERT_TRUE(CopyWholeFile(source, pathOf(QStringLiteral("Copia.dat")), FileSync::ByCaller));
  EXPECT_EQ(DataSyncCount() - before, 0);
  EXPECT_EQ(readFile(QStringLiteral("Copia.dat")), QByteArray("contenuto"));
  InjectWriteFault(WriteFault::CutShort);
  EXPECT_FALSE(CopyWholeFile(source, pathOf(QStringLiteral("Corta.dat")), FileSync::ByCaller));
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("Corta.dat"))));
  before = DataSyncCount();
  EXPECT_TRUE(SyncFileSystemOf(dataFolder()));
  EXPECT_EQ(DataSyncCount() - before, 1);
  InjectWriteFault(WriteFault::FailedSync);
  ASSERT_TRUE(CopyWholeFile(source, pathOf(QStringLiteral("Altra.dat")), FileSync::ByCaller));
  EXPECT_FALSE(SyncFileSystemOf(dataFolder()));
  EXPECT_TRUE(SyncFileSystemOf(dataFolder()));
}

// The bytes are on the disk before the new file takes the target's place: the sync is made on
// the temporary file while the target still holds the old contents, then the folder is synced
// once the rename is done. Each sync is seen as it is made, not by a count.
TEST_F(TextFileTest, TheBytesAreSyncedBeforeTheRenameAndTheFolderAfter) {
  struct Sync {
    bool folder;
    QByteArray synced;  // the file's bytes as they were synced
    QByteArray target;  // what the target held at that moment
  };
  const QString path = pathOf(QStringLiteral("Contatori.dat"));
  const QString source = pathOf(QStringLiteral("Sorgente.dat"));
  struct Case {
    const char* name;
    std::function<bool()> write;
  };
  const Case cases[] = {{"write", [&] { return WriteFileBytes(path, "nuovo"); }},
                        {"copy", [&] { return CopyWholeFile(source, path); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFileBytes(source, "nuovo"));
    ASSERT_TRUE(WriteFileBytes(path, "vecchio"));
    QList<Sync> syncs;
    SetSyncCall([&](int fd) {
      struct stat st {};
      EXPECT_EQ(::fstat(fd, &st), 0);
      Sync s{S_ISDIR(st.st_mode), {}, readFile(QStringLiteral("Contatori.dat"))};
      if (!s.folder) {
        QFile self(QStringLiteral("/proc/self/fd/") + QString::number(fd));
        EXPECT_TRUE(self.open(QIODevice::ReadOnly));
        s.synced = self.readAll();
      }
      syncs << s;
      return ::fsync(fd);
    });
    const bool written = c.write();
    SetSyncCall({});
    ASSERT_TRUE(written);
    ASSERT_EQ(syncs.size(), 2);
    EXPECT_FALSE(syncs[0].folder);
    EXPECT_EQ(syncs[0].synced, QByteArray("nuovo"));
    EXPECT_EQ(syncs[0].target, QByteArray("vecchio"));
    EXPECT_TRUE(syncs[1].folder);
    EXPECT_EQ(syncs[1].target, QByteArray("nuovo"));
    EXPECT_EQ(readFile(QStringLiteral("Contatori.dat")), QByteArray("nuovo"));
  }
}

// A scratch process (the example sets' maker writing to a temporary folder) makes its writes,
// copies and batches whole and checked, but syncs no file, folder or file system; back to Synced,
// each write syncs again.
TEST_F(TextFileTest, ScratchWritesAreWholeAndCheckedWithoutASync) {
  ASSERT_EQ(ProcessWriteDurability(), WriteDurability::Synced) << "every process starts synced";
  int syncs = 0;
  SetSyncCall([&](int fd) {
    ++syncs;
    return ::fsync(fd);
  });
  const QString source = pathOf(QStringLiteral("Sorgente.dat"));
  const auto writeAll = [&] {
    bool whole = WriteFileBytes(source, "nuovo") && WriteTextLines(pathOf(QStringLiteral("Righe.dat")), {"riga"}) &&
                 CopyWholeFile(source, pathOf(QStringLiteral("Copia.dat")));
    WholeFileCopies batch(FileSync::ByCaller);
    whole = whole && batch.Stage(source, pathOf(QStringLiteral("Lotto.dat"))) && batch.Commit().value(0) &&
            SyncFileSystemOf(dataFolder());
    return whole;
  };
  SetProcessWriteDurability(WriteDurability::Scratch);
  const qint64 before = DataSyncCount();
  const bool scratchWhole = writeAll();
  const qint64 scratchCounted = DataSyncCount() - before;
  // A short write is still refused and leaves the target as it was.
  InjectWriteFault(WriteFault::CutShort);
  const bool cutShortTaken = WriteFileBytes(source, "troncato");
  SetProcessWriteDurability(WriteDurability::Synced);
  EXPECT_TRUE(scratchWhole);
  EXPECT_EQ(syncs, 0);
  EXPECT_EQ(scratchCounted, 0);
  EXPECT_FALSE(cutShortTaken);
  EXPECT_EQ(readFile(QStringLiteral("Sorgente.dat")), QByteArray("nuovo"));
  for (const char* name : {"Righe.dat", "Copia.dat", "Lotto.dat"})
    EXPECT_TRUE(QFileInfo::exists(pathOf(QString::fromLatin1(name)))) << name;
  EXPECT_EQ(readFile(QStringLiteral("Copia.dat")), QByteArray("nuovo"));
  EXPECT_EQ(readFile(QStringLiteral("Lotto.dat")), QByteArray("nuovo"));

  ASSERT_TRUE(WriteFileBytes(source, "di nuovo"));
  SetSyncCall({});
  EXPECT_EQ(syncs, 2) << "synced again: the file, then its folder";
}

// Only the example sets' maker makes its writes scratch: nothing the program runs does.
TEST_F(TextFileTest, OnlyTheSetsMakerWritesScratch) {
  const QString root = QDir(testing_support::TestDataPath(QStringLiteral("../.."))).canonicalPath();
  QStringList setters;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(root).relativeFilePath(path);
    if (relative.startsWith(QStringLiteral("build")) || relative.startsWith(QStringLiteral("tests/"))) continue;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains("WriteDurability::Scratch")) setters << relative;
  }
  setters.sort();
  EXPECT_EQ(setters.join(u' ').toStdString(), "app/make_example_sets.cpp core/text_file.cpp");
}

// A write killed between naming its temporary file and the rename leaves the old file whole and
// "<file>.brisoval-<random>.tmp" beside it. The leftovers' sweep takes away only files of that shape, this
// user's plain ones, and, given an age, only those older than it by the program's clock.
TEST_F(TextFileTest, TheTemporaryFileOfAWriteKilledBeforeItsRenameIsTakenAwayLater) {
  const QString folder = pathOf(QString());
  const QString target = pathOf(QStringLiteral("Conti.Dat"));
  ASSERT_TRUE(WriteFileBytes(target, "vecchio"));
  testing_support::InChildProcess([&target] {
    SetRenameCall([](const char*, const char*) -> int { ::_exit(0); });
    WriteFileBytes(target, "nuovo");
    return 1;
  });
  const QStringList left = QDir(folder).entryList({QStringLiteral("Conti.Dat.*.tmp")}, QDir::Files);
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(IsWholeWriteTemporaryName(left[0])) << left[0].toStdString();
  // A user's own draft is never the program's: only its writes' names carry their mark.
  const QStringList others = {"Nota.tmp",          "Conti.Dat.brisoval-ABC.tmp",     "Conti.Dat.brisoval-12345678.tmp",
                              ".brisoval-abc.tmp", "Conti.Dat.brisoval-abc.tmp.bak", "relazione.bozza.tmp",
                              "Conti.Dat.abc.tmp"};
  for (const QString& name : others) {
    EXPECT_FALSE(IsWholeWriteTemporaryName(name)) << name.toStdString();
    ASSERT_TRUE(WriteFileBytes(folder + name, "altro"));
  }
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Cartella.brisoval-abc.tmp")));
  ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("Collegamento.brisoval-abc.tmp")));
  const QDateTime written = QFileInfo(folder + left[0]).lastModified();

  SetFixedClock(written.addSecs(30));
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder, 60 * 1000), 0) << "younger than asked: kept";
  SetFixedClock(written.addSecs(61));
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder, 60 * 1000), 1);
  EXPECT_FALSE(QFileInfo::exists(folder + left[0]));
  for (const QString& name : others + QStringList{"Cartella.brisoval-abc.tmp", "Collegamento.brisoval-abc.tmp"})
    EXPECT_TRUE(QFileInfo::exists(folder + name)) << name.toStdString();
  QByteArray kept;
  ASSERT_TRUE(ReadFileBytes(target, kept));
  EXPECT_EQ(kept, "vecchio");
}
