// Named locks of InfoMuCf.dat: keys, holders, refusals and the reset at start.
#include <QFile>

#include "core/globals.h"
#include "multi_user_fixture.h"

using namespace core;

namespace {
// Cuts out record n, counted from 0. The 200 bytes hold the lock flag at 0, the station at 1, the
// user name from 2 and the key from 101; each text takes 99 bytes, its length byte and up to 98
// characters.
BinaryRecord NamedLockRecord(const QByteArray& file, int n) { return BinaryRecord(file.mid(200 * n, 200)); }
}  // namespace

TEST_F(MultiUserTest, NamedLockOfAPathIsKeptUnderItsFileName) {
  // The folder is dropped and the name put in capitals, so stations that reach a file by different
  // paths meet on one key. Files of the same name in different folders share it too.
  EXPECT_TRUE(SetNamedLock(QStringLiteral("C:\\Dati\\gsca2021.dat"), true));
  const QByteArray file = readFile(QStringLiteral("InfoMuCf.dat"));
  ASSERT_EQ(file.size(), 200);
  const BinaryRecord r = NamedLockRecord(file, 0);
  EXPECT_EQ(r.u8(0), 1);
  EXPECT_EQ(r.u8(1), 2);
  EXPECT_EQ(r.shortString(2, 98), QStringLiteral("Mario"));
  EXPECT_EQ(r.shortString(101, 98), QStringLiteral("GSCA2021.DAT"));
  EXPECT_FALSE(MU().NamedLockFileFailed);
}

TEST_F(MultiUserTest, HeldNameIsRefusedWithItsHolderEvenForThisStation) {
  {
    ArchiveFileLock lock(QStringLiteral("gsca2021.dat"), QStringLiteral("Scadenze"));
    ASSERT_TRUE(lock.held());
    // Answers No to "Riprovare", so the refusal comes back without another attempt.
    port.answerNext(2);
    // This guard is a temporary, destroyed at the end of the statement; as it never got the lock,
    // its destructor must not free the record that the outer guard holds.
    EXPECT_FALSE(ArchiveFileLock(QStringLiteral("GSCA2021.DAT"), QStringLiteral("Scadenze")).held());
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes().first().text,
              QStringLiteral("L'Archivio Scadenze risulta occupato dalla postazione N° 2 - Mario. Riprovare"));
    EXPECT_EQ(MU().NamedLockHolder, QStringLiteral("2 - Mario"));
    // The refused guard left the held name alone.
    EXPECT_EQ(NamedLockRecord(readFile(QStringLiteral("InfoMuCf.dat")), 0).u8(0), 1);
  }

  // Freed at the end of its scope, the same record is taken again; no record is added.
  EXPECT_EQ(NamedLockRecord(readFile(QStringLiteral("InfoMuCf.dat")), 0).u8(0), 0);
  EXPECT_TRUE(ArchiveFileLock(QStringLiteral("GSCA2021.DAT"), QString()).held());
  EXPECT_EQ(readFile(QStringLiteral("InfoMuCf.dat")).size(), 200);
}

TEST_F(MultiUserTest, NamesAreAppendedInTheOrderTheyAreFirstLocked) {
  EXPECT_TRUE(LockNamedArchive(QStringLiteral("uno.dat")));
  EXPECT_TRUE(LockNamedArchive(QStringLiteral("due.dat")));
  const QByteArray file = readFile(QStringLiteral("InfoMuCf.dat"));
  // Two records of 200 bytes, in order of locking and not of name: "UNO.DAT" stays ahead of
  // "DUE.DAT".
  ASSERT_EQ(file.size(), 400);
  EXPECT_EQ(NamedLockRecord(file, 0).shortString(101, 98), QStringLiteral("UNO.DAT"));
  EXPECT_EQ(NamedLockRecord(file, 1).shortString(101, 98), QStringLiteral("DUE.DAT"));
}

TEST_F(MultiUserTest, LongKeyIsStoredCutAndStillExcludes) {
  const QString key = QString(120, u'K');
  EXPECT_TRUE(LockNamedArchive(key));
  EXPECT_EQ(NamedLockRecord(readFile(QStringLiteral("InfoMuCf.dat")), 0).shortString(101, 98), QString(98, u'K'));
  // The key must be cut before it is compared: 120 characters would never equal the 98 on disk,
  // and the lock would be granted in a second record.
  EXPECT_FALSE(LockNamedArchive(key));
  EXPECT_EQ(readFile(QStringLiteral("InfoMuCf.dat")).size(), 200);
}

TEST_F(MultiUserTest, ResetLeavesOnlyTheStartLock) {
  ASSERT_TRUE(LockNamedArchive(QStringLiteral("uno.dat")));
  ResetNamedLocks();
  const QByteArray file = readFile(QStringLiteral("InfoMuCf.dat"));
  // The lock on "uno.dat" was never released, yet its record is gone; the name can then be taken
  // afresh.
  ASSERT_EQ(file.size(), 200);
  EXPECT_EQ(NamedLockRecord(file, 0).shortString(101, 98), QStringLiteral("INIZIO"));
  EXPECT_TRUE(LockNamedArchive(QStringLiteral("uno.dat")));
}

TEST_F(MultiUserTest, SkippedNamedLocksTouchNoFile) {
  struct Case {
    const char* name;
    bool closing;
    int station;
    QString key;
  };
  // A key of blanks only counts as empty.
  const Case cases[] = {{"closing", true, 2, QStringLiteral("a.dat")},
                        {"no station", false, 0, QStringLiteral("a.dat")},
                        {"empty key", false, 2, QStringLiteral("  ")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both globals are set in every case, as the values of the case before would otherwise carry
    // over.
    G().ProgramClosing = c.closing;
    WS().WorkstationUserCode = c.station;
    // A skipped lock reports success, so the caller goes on as if it held it.
    EXPECT_TRUE(SetNamedLock(c.key, true));
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("InfoMuCf.dat"))));
  }
}

TEST_F(MultiUserTest, UnopenableNamedLockFileAsksAndMayCloseTheProgram) {
  // The folder does not exist, so the lock file can't be created. The two answers are used in the
  // order they are queued.
  WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("manca/")));
  port.answerNext(2);  // "Rete non disponibile, riprovare": No
  port.answerNext(2);  // stay in the program
  EXPECT_FALSE(LockArchiveFile(QStringLiteral("a.dat"), QStringLiteral("Scadenze")));
  EXPECT_TRUE(MU().NamedLockFileFailed);
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes().at(0).text, QStringLiteral("Rete non disponibile, riprovare"));
  EXPECT_FALSE(G().ProgramClosing);
}

TEST_F(MultiUserTest, SharedNotesPassThroughTheExchangeFolder) {
  WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(dataFolder());
  SaveSharedNote(QStringLiteral("Consegna entro venerdì"), QStringLiteral("TFormTestata"));
  // The note is stored in the ANSI code page, where "ì" is the single byte EC, and ends with a
  // line end that reading takes off again.
  EXPECT_EQ(readFile(QStringLiteral("TFormTestata.tmp")), QByteArray("Consegna entro venerd\xEC\r\n"));
  EXPECT_EQ(GetSharedNote(QStringLiteral("TFormTestata")), QStringLiteral("Consegna entro venerdì"));
  // Starts with a text so that the check below proves a failed load empties it.
  QString text = QStringLiteral("x");
  EXPECT_FALSE(LoadSharedNote(text, QStringLiteral("manca")));
  EXPECT_TRUE(text.isEmpty());
  // The file is still there, but while the program closes the note reads as empty.
  G().ProgramClosing = true;
  EXPECT_TRUE(GetSharedNote(QStringLiteral("TFormTestata")).isEmpty());
}
