#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "archive_fixture.h"
#include "core/ansi_codec.h"
#include "core/lock_slots.h"
#include "core/workstation.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"
#include "support/child_process.h"
#include "support/worker_processes.h"

using namespace storage;

namespace {

const char* const kWorkerFolder = "BRISOVAL_STORAGE_WORKER_FOLDER";

class ArchiveLoadTest : public storage_testing::ArchiveTest {
 protected:
  // An archive of `total` records of class 0, the first `deleted` of them deleted; codes 1..total.
  void makeArchive(const QString& name, int total, int deleted) {
    WriteSchema(name, {QStringLiteral("Ragione Sociale"), QStringLiteral("CODICE")}, {20, 6}, 0);
    QList<std::tuple<QString, int, bool>> records;
    for (int i = 1; i <= total; ++i)
      records.append({QStringLiteral("Nome %1").arg(i).leftJustified(20) + QString::number(i), i, i <= deleted});
    WriteRecords(name, 0, records);
  }
  qint64 recordsOnDisk(const QString& name) { return QFile(pathOf(name + QStringLiteral(".A1R"))).size() / 33; }
};

}  // namespace

TEST_F(ArchiveLoadTest, LoadReadsLiveRecordsInFileOrderAndCountsDeletedCodes) {
  makeArchive(QStringLiteral("CLIENTI"), 5, 2);
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), true, true));
  EXPECT_EQ(ElementCount(a), 3);
  EXPECT_EQ(a->NUM_EL_ARCH, 3);
  EXPECT_EQ(a->MAX_NUMCOD_EL, 5);
  EXPECT_EQ(a->PE->CodiceInt, 3);
  EXPECT_EQ(a->PE->NUM_REC, 2);
  EXPECT_EQ(GetElementPredefinedField(a, a->PE, 1), QStringLiteral("Nome 3"));
  EXPECT_EQ(GetElementPredefinedField(a, a->PE, 8), QStringLiteral("3"));
  EXPECT_EQ(a->DAT.NomeFArchivio7, QStringLiteral("Clienti"));
  EXPECT_EQ(a->DAT.NomeElemento1s, QStringLiteral("Cliente"));
  EXPECT_EQ(FindElementByCode(a->PE, 5)->NUM_REC, 4);
  EXPECT_EQ(FindElementByCode(a->PE, 1), nullptr);
}

// The index by code is built at the first lookup: a code stored twice (a damaged file) finds
// its first record, and an element added after the load is found too. Search history marks
// go with a reload, and the list knows when none is left.
TEST_F(ArchiveLoadTest, LookupByCodeAfterALoadAndSearchMarksGoneWithAReload) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("CODICE")}, {20, 6}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0,
               {{QStringLiteral("Primo"), 1, false},
                {QStringLiteral("Doppio A"), 2, false},
                {QStringLiteral("Doppio B"), 2, false},
                {QStringLiteral("Ultimo"), 3, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_FALSE(MayCarrySearchHistoryMarks(a));
  ASSERT_NE(FindElementByCode(a->PE, 2), nullptr);
  EXPECT_EQ(FindElementByCode(a->PE, 2)->NUM_REC, 1);
  EXPECT_EQ(FindElementByCode(a->PE, 3)->NUM_REC, 3);
  EXPECT_EQ(FindElementByCode(a->PE, 4), nullptr);
  NewElementAtEnd(a, 7, 4, QStringLiteral("Nuovo"));
  EXPECT_EQ(FindElementByCode(a->PE, 7)->NUM_REC, 4);

  AddSearchHistoryMark(FindElementByCode(a->PE, 3), 4);
  EXPECT_TRUE(MayCarrySearchHistoryMarks(a));
  EXPECT_EQ(FindElementByCode(a->PE, 3)->NumPrecRic, 4);
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_FALSE(MayCarrySearchHistoryMarks(a));
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) EXPECT_EQ(e->NumPrecRic, 0);
  EXPECT_EQ(FindElementByCode(a->PE, 2)->NUM_REC, 1);
  EXPECT_EQ(FindElementByCode(a->PE, 7), nullptr);
}

// A text stored over several pieces comes back whole, on a first load and on a reload that
// gives each code its element back with the new text.
TEST_F(ArchiveLoadTest, TextsOverSeveralPiecesComeBackWholeOnLoadAndReload) {
  const int lengths[] = {0, 1, 253, 254, 255, 509, 760, 1016};
  auto text = [](int length, QChar fill) {
    QString t(length, fill);
    for (int i = 0; i < length; i += 7) t[i] = QChar(u'0' + i % 10);  // no two pieces alike
    return t;
  };
  auto write = [&](QChar fill) {
    QList<std::tuple<QString, int, bool>> records;
    for (int i = 0; i < int(std::size(lengths)); ++i) records.append({text(lengths[i], fill), i + 1, false});
    WriteRecords(QStringLiteral("CLIENTI"), 106, records);
  };
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {1016}, 106);
  write(u'a');
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  std::vector<PuntElem> first;
  for (int i = 0; i < int(std::size(lengths)); ++i) {
    SCOPED_TRACE(lengths[i]);
    first.push_back(FindElementByCode(a->PE, i + 1));
    ASSERT_NE(first.back(), nullptr);
    EXPECT_EQ(first.back()->STR_ELEM.text(), text(lengths[i], u'a'));
  }
  write(u'b');
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  for (int i = 0; i < int(std::size(lengths)); ++i) {
    SCOPED_TRACE(lengths[i]);
    EXPECT_EQ(FindElementByCode(a->PE, i + 1), first[size_t(i)]);
    EXPECT_EQ(first[size_t(i)]->STR_ELEM.text(), text(lengths[i], u'b'));
  }
}

// A loaded text is read from the pieces its record was read in, without joining them first:
// every read gives what the joined text gives, a piece shorter than its capacity (a record
// written elsewhere) included, and the file keeps every byte. Only the bytes as one run join
// the pieces, in memory; the reads after that agree too.
TEST_F(ArchiveLoadTest, ReadsOfATextLeftInItsPiecesAgreeWithTheJoinedText) {
  auto text = [](int length) {
    QString t(length, u'x');
    for (int i = 0; i < length; ++i) t[i] = i % 11 == 0 ? QChar(u'\u20AC') : QChar(u'a' + i % 23);
    return t;
  };
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Campo")}, {250, 20}, 106);
  WriteRecords(QStringLiteral("CLIENTI"), 106, {{text(1016), 1, false}, {text(300), 2, false}});
  // Record 3: its second piece says 100 bytes; the bytes stored after them are not text.
  const RecordClass& cls = *FindRecordClass(106);
  QByteArray damaged = EncodeArchiveRecord(cls, 3, kLiveStatus, text(1016));
  damaged[kFirstPieceOffset + 255] = char(100);
  const QString path = pathOf(QStringLiteral("CLIENTI.A1R"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_EQ(f.write(damaged), damaged.size());
  }
  const QString whole = text(1016);
  const QString expected[] = {whole, text(300), whole.left(354) + whole.mid(508)};
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray stored = f.readAll();
  f.close();

  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  struct Range {
    qsizetype start, length;
  };
  const Range ranges[] = {{0, 15},  {250, 10}, {253, 2},   {254, 1},   {254, 254}, {300, 300},
                          {505, 6}, {760, 5},  {0, 1016},  {0, -1},    {1000, 40}, {1016, 3},
                          {299, 2}, {300, 1},  {355, 200}, {760, 256}, {-1, 3},    {2000, 1}};
  for (int code = 1; code <= 3; ++code) {
    SCOPED_TRACE(code);
    const PuntElem e = FindElementByCode(a->PE, code);
    ASSERT_NE(e, nullptr);
    const QString& want = expected[code - 1];
    const auto checkReads = [&] {
      EXPECT_EQ(e->STR_ELEM.size(), want.size());
      EXPECT_EQ(e->STR_ELEM.text(), want);
      for (const Range& r : ranges) {
        SCOPED_TRACE(r.start);
        EXPECT_EQ(e->STR_ELEM.mid(r.start, r.length), r.start < 0 ? QString() : want.mid(r.start, r.length));
      }
      EXPECT_EQ(GetElementRawField(a, e, 2), want.mid(250, 20));  // a field over the first two pieces
    };
    checkReads();
    EXPECT_EQ(e->STR_ELEM.bytes(), core::EncodeAnsi(want));
    EXPECT_EQ(ElementFieldBytes(a, e, 2).toByteArray(), core::EncodeAnsi(want.mid(250, 20)));
    checkReads();
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), stored);
}

TEST_F(ArchiveLoadTest, CompactionAfter91DeletedOf600) {
  struct Case {
    int total;
    bool multiUserOtherStation;
    bool rewritten;
  };
  const Case cases[] = {{600, false, true}, {607, false, false}, {600, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    makeArchive(QStringLiteral("CLIENTI"), c.total, 91);
    core::WS().MultiUserMode = c.multiUserOtherStation;
    core::WS().WorkstationUserCode = c.multiUserOtherStation ? 2 : 1;
    core::WS().StationCount = 2;
    core::WS().IsMainWorkstation = false;
    if (c.multiUserOtherStation) {
      ASSERT_TRUE(core::CreateInfoMuFile());
    }
    PArchivio a = ClientsArchive();
    ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), true, true));
    EXPECT_EQ(recordsOnDisk(QStringLiteral("CLIENTI")), c.rewritten ? c.total - 91 : c.total);
    int n = 0;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++n) {
      EXPECT_EQ(e->NUM_REC, c.rewritten ? n : n + 91);
      EXPECT_EQ(e->CodiceInt, n + 92);
    }
    EXPECT_EQ(n, c.total - 91);
    if (c.rewritten) {
      // The file holds exactly the live records, with their codes and texts.
      const QByteArray file = readFile(QStringLiteral("CLIENTI.A1R"));
      const ArchiveRecord first = DecodeArchiveRecord(*FindRecordClass(0), file.left(33));
      EXPECT_EQ(first.code, 92);
      EXPECT_EQ(first.text.left(7), QStringLiteral("Nome 92"));
      EXPECT_FALSE(QDir(dataFolder()).entryList({QStringLiteral("CLIENTI.Sr*")}).isEmpty());
    }
    core::WS() = core::WorkstationState{};
  }
}

TEST_F(ArchiveLoadTest, ACompactionWhoseBackupCannotBeOpenedPutsTheOldFileBack) {
  makeArchive(QStringLiteral("CLIENTI"), 600, 91);
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  const QByteArray before = readFile(QStringLiteral("CLIENTI.A1R"));
  // One file descriptor is left: the new record file (left by an earlier run, so opened without
  // being made) takes it and the backup cannot be opened.
  writeFile(QStringLiteral("CLIENTI.A1C"), "lasciato");
  rlimit old{};
  getrlimit(RLIMIT_NOFILE, &old);
  rlimit tight = old;
  tight.rlim_cur = 256;
  setrlimit(RLIMIT_NOFILE, &tight);
  std::vector<int> filler;
  for (int fd = dup(0); fd >= 0; fd = dup(0)) filler.push_back(fd);
  close(filler.back());
  filler.pop_back();
  const bool rewritten = RewriteArchiveFile(a);
  for (int fd : filler) close(fd);
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), before);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Copia SVR non presente su disco")));
  EXPECT_EQ(a->PE->NUM_REC, 91);
  EXPECT_EQ(a->NUM_APRI, 0);
}

TEST_F(ArchiveLoadTest, LargeArticlesArchiveFrom15000Records) {
  for (int total : {14999, 15000}) {
    SCOPED_TRACE(total);
    WriteSchema(QStringLiteral("ARTICOLI"), {QStringLiteral("Codice Articolo")}, {20}, 0);
    QFile f(pathOf(QStringLiteral("ARTICOLI.A1R")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(qint64(total) * 33, '\0'));
    f.close();
    ASSERT_TRUE(LoadArchive(ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    EXPECT_EQ(S().LargeArticlesArchive, total >= 15000);
  }
}

// A record file that is not what it claims (a pipe, a link to an endless device, a folder, a file
// larger than any archive the program writes) is not read: the load is refused at once, a box
// names the file, and a client added afterwards writes nothing over it. A child process runs
// each case, so that a load held by a pipe fails the case instead of the suite.
TEST_F(ArchiveLoadTest, ARecordFileThatIsNotWhatItClaimsIsNamedAndNeverRead) {
  const QString path = pathOf(QStringLiteral("CLIENTI.A1R"));
  const QByteArray name = QFile::encodeName(path);
  const qint64 beyond = kMostRecordsWritten * 33 + 33;  // class 0: 33 bytes a record
  const QString notPlain =
      QStringLiteral("Errore: Il file ") + path + QStringLiteral(" non è un file ordinario: non è stato letto");
  struct Case {
    const char* what;
    std::function<bool()> make;
    QString told;  // the first box of the load
  };
  const Case cases[] = {
      {"a pipe", [&] { return ::mkfifo(name.constData(), 0600) == 0; }, notPlain},
      {"a link to an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }, notPlain},
      {"a folder", [&] { return QDir().mkpath(path); }, notPlain},
      {"a file larger than any archive the program writes",
       [&] {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(beyond);  // sparse: no disk taken
       },
       QStringLiteral("Errore: L'archivio CLIENTI non è stato letto: il file ") + path +
           QStringLiteral(" è di %1 byte, più di quanto il programma scriva in un archivio (al massimo 2000007 "
                          "schede da 33 byte)")
               .arg(beyond)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);  // what the case before left
    makeArchive(QStringLiteral("CLIENTI"), 0, 0);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(c.make());
    const QFileInfo before(path);
    port.clear();
    // 0: refused, told, nothing written; 1: read; 2: told otherwise; 3: the append wrote.
    const int answer = testing_support::InChildProcess([&] {
      ::alarm(20);  // held by the file: the child ends, and the case fails
      PArchivio a = ClientsArchive();
      if (LoadArchive(a, QStringLiteral("CLIENTI"), false, true)) return 1;
      if (port.messageTexts().value(0) != c.told) return 2;
      QString text;
      InitRecordText(text, true);
      SetPredefinedField(a, text, QStringLiteral("Nuovo Cliente"), 1);
      int code = NextElementCode(a);
      return SaveNewArchiveRecord(a, text, code) == kNoPosition ? 0 : 3;
    });
    EXPECT_EQ(answer, 0);
    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.isFile(), before.isFile());
    if (before.isFile() && !before.isSymLink()) EXPECT_EQ(after.size(), before.size());
    if (after.isDir() && !after.isSymLink()) QDir(path).removeRecursively();
  }
}

TEST_F(ArchiveLoadTest, EnsureArchivesLoadedLoadsOnlyEmptyListsAndReportsAMissingArchive) {
  makeArchive(QStringLiteral("CLIENTI"), 3, 0);
  EXPECT_TRUE(EnsureArchivesLoaded(AClienti7));
  EXPECT_EQ(ElementCount(ClientsArchive()), 3);
  PuntElem first = ClientsArchive()->PE;
  EXPECT_TRUE(EnsureArchivesLoaded(AClienti7));
  EXPECT_EQ(ClientsArchive()->PE, first);        // not loaded again
  EXPECT_FALSE(EnsureArchivesLoaded(AArtCli7));  // no articles archive
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Archivio Articoli e Clienti non trovato")));
}

// An archive with no element, once loaded, is not read again at each use (records written to
// its file behind the program's back stay unseen); freed, it is loaded again.
TEST_F(ArchiveLoadTest, EnsureArchivesLoadedDoesNotReadAnEmptyArchiveAgain) {
  makeArchive(QStringLiteral("CLIENTI"), 0, 0);
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  EXPECT_EQ(ElementCount(ClientsArchive()), 0);
  makeArchive(QStringLiteral("CLIENTI"), 2, 0);
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  EXPECT_EQ(ElementCount(ClientsArchive()), 0);
  FreeElementList(ClientsArchive());
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  EXPECT_EQ(ElementCount(ClientsArchive()), 2);
}

// The worker run by the next test in a second process: station 2 appends one client.
TEST_F(ArchiveLoadTest, DISABLED_SecondStationWorker) {
  const QString folder = qEnvironmentVariable(kWorkerFolder);
  ASSERT_FALSE(folder.isEmpty());
  UseFolder(folder);
  core::WS().MultiUserMode = true;
  core::WS().WorkstationUserCode = 2;
  core::WS().StationCount = 2;
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  QString text;
  InitRecordText(text, true);
  SetPredefinedField(a, text, QStringLiteral("Nuovo Cliente"), 1);
  int code = NextElementCode(a);
  const int position = SaveNewArchiveRecord(a, text, code);
  ASSERT_EQ(position, 3);
}

TEST_F(ArchiveLoadTest, ASecondProcessSeesTheFirstOnesAppendAfterItsLockIsReleased) {
  makeArchive(QStringLiteral("CLIENTI"), 3, 0);
  core::WS().MultiUserMode = true;
  core::WS().WorkstationUserCode = 1;
  core::WS().StationCount = 2;
  core::WS().IsMainWorkstation = true;
  ASSERT_TRUE(core::CreateInfoMuFile());
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  ASSERT_EQ(ElementCount(ClientsArchive()), 3);

  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("ArchiveLoadTest.DISABLED_SecondStationWorker"),
                                                  {{{QString::fromLatin1(kWorkerFolder), dataFolder()}}}));

  // The write release of station 2 raised this station's change flag: the archive is reloaded.
  ASSERT_TRUE(EnsureArchivesLoaded(AClienti7));
  ASSERT_EQ(ElementCount(ClientsArchive()), 4);
  PuntElem added = GetLastElement(ClientsArchive()->PE);
  EXPECT_EQ(GetElementPredefinedField(ClientsArchive(), added, 1), QStringLiteral("Nuovo Cliente"));
  EXPECT_EQ(added->CodiceInt, 4);
  EXPECT_EQ(added->NUM_REC, 3);
  EXPECT_FALSE(core::TestLockSlotChanged(core::ClientsLockSlot));
}
