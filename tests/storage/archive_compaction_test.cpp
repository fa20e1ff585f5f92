// Compaction cut short: a worker process compacting a 16,000-record archive is killed at every
// step of the compaction, and the next load finds every live record with its text. The worker is
// forked from the test, so a step costs no program start.
#include "storage/archive_compaction.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "archive_fixture.h"
#include "core/state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/full_disk.h"

using namespace storage;

namespace {

constexpr int kRecords = 16000;
constexpr int kDeleted = 3000;  // the first ones: enough for the load to compact
// Steps of one compaction of 13,000 live records: 13 batches of 1000 written, the file made
// durable, the check, the backup, the rename.
constexpr int kSteps = 17;

class ArchiveCompactionTest : public storage_testing::ArchiveTest {
 protected:
  // CLIENTI: codes 1..16000, the first 3000 deleted, written at once.
  void makeArchive() {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("CODICE")}, {20, 6}, 0);
    const RecordClass& cls = *FindRecordClass(0);
    QByteArray bytes;
    bytes.reserve(qint64(kRecords) * cls.recordSize);
    for (int i = 1; i <= kRecords; ++i)
      bytes += EncodeArchiveRecord(cls, i, i <= kDeleted ? kDeletedStatus : kLiveStatus, TextOf(i));
    writeFile(QStringLiteral("CLIENTI.A1R"), bytes);
  }
  static QString TextOf(int code) {
    return QStringLiteral("Nome %1").arg(code).leftJustified(20) + QString::number(code);
  }
  // Forks a worker that loads the archive as a new start does (the load compacts) and is killed
  // at `step` of the compaction (past the last: never); true when it was killed.
  bool runWorker(int step) {
    const QString folder = dataFolder();
    const pid_t pid = ::fork();
    if (pid == 0) {
      core::ResetAllState();
      UseFolder(folder);
      int done = 0;
      SetCompactionStepHook([&done, step] {
        if (++done == step) ::kill(::getpid(), SIGKILL);
      });
      const bool loaded = LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), true, true);
      ::_exit(loaded && done == kSteps ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the worker's load failed or did not take " << kSteps << " steps (status " << status << ")";
    }
    if (killed && step > kSteps) ADD_FAILURE() << "the worker died by itself";
    return killed;
  }
};

}  // namespace

TEST_F(ArchiveCompactionTest, AKillAtAnyStepLosesNoRecord) {
  for (int step = 1; step <= kSteps + 1; ++step) {
    SCOPED_TRACE(step);
    QDir(dataFolder()).removeRecursively();
    UseFolder(dataFolder());
    makeArchive();
    EXPECT_EQ(runWorker(step), step <= kSteps);

    // The next start: the load (which may compact again) finds every live record.
    core::ResetAllState();
    UseFolder(dataFolder());
    PArchivio a = ClientsArchive();
    ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), true, true));
    ASSERT_EQ(ElementCount(a), kRecords - kDeleted);
    int code = kDeleted;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      ASSERT_EQ(e->CodiceInt, ++code);
      ASSERT_EQ(GetElementPredefinedField(a, e, 8), QString::number(code));
    }
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1C"))));
    // The load compacted what the killed worker left: the file holds the live records only.
    EXPECT_EQ(QFile(pathOf(QStringLiteral("CLIENTI.A1R"))).size(), qint64(kRecords - kDeleted) * 33);
    EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join('|').toStdString();
  }
}

TEST_F(ArchiveCompactionTest, ALeftoverWithoutItsRecordFileStopsTheLoadNamingBothFiles) {
  makeArchive();
  ASSERT_TRUE(QFile::rename(pathOf(QStringLiteral("CLIENTI.A1R")), pathOf(QStringLiteral("CLIENTI.A1C"))));
  const QByteArray leftover = readFile(QStringLiteral("CLIENTI.A1C"));
  EXPECT_FALSE(LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), true, true));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(pathOf(QStringLiteral("CLIENTI.A1R"))));
  EXPECT_TRUE(port.messageTexts()[0].contains(pathOf(QStringLiteral("CLIENTI.A1C"))));
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1C")), leftover);  // never deleted: maybe the only copy
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1R"))));
}

TEST_F(ArchiveCompactionTest, ACompactionOnAFullDiskChangesNothingAndSaysSo) {
  makeArchive();
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  const QByteArray before = readFile(QStringLiteral("CLIENTI.A1R"));
  bool rewritten = true;
  {
    testing_support::FullDisk disk(100000);  // room for a third of the live records
    rewritten = RewriteArchiveFile(a);
  }
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), before);
  EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("CLIENTI.*")}, QDir::Files),
            (QStringList{QStringLiteral("CLIENTI.A1K"), QStringLiteral("CLIENTI.A1R")}));
  EXPECT_EQ(a->PE->NUM_REC, kDeleted);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Impossibile salvare l'archivio CLIENTI")));
}

// The compaction a load starts by itself needs room for the live records: without it the load
// goes on with the file as it is, no box is shown, and the error log says so once.
TEST_F(ArchiveCompactionTest, ACompactionWithoutRoomIsSkippedAndLoggedOnce) {
  makeArchive();
  const QByteArray before = readFile(QStringLiteral("CLIENTI.A1R"));
  {
    testing_support::FullDisk disk(100000);  // room for a third of the live records
    for (int load = 1; load <= 2; ++load) {
      SCOPED_TRACE(load);
      ASSERT_TRUE(LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), true, true));
      EXPECT_EQ(ElementCount(ClientsArchive()), kRecords - kDeleted);
    }
  }
  EXPECT_EQ(readFile(QStringLiteral("CLIENTI.A1R")), before);
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join('|').toStdString();
  EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("CLIENTI.*")}, QDir::Files),
            (QStringList{QStringLiteral("CLIENTI.A1K"), QStringLiteral("CLIENTI.A1R")}));
  const QString log = QString::fromLatin1(readFile(QStringLiteral("Sys/ErrorNumGlobal.tmp")));
  EXPECT_EQ(
      log.count(QStringLiteral("Compattazione dell'archivio CLIENTI non eseguita: spazio su disco insufficiente")), 1)
      << log.toStdString();

  // With room again, the next load compacts.
  ASSERT_TRUE(LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), true, true));
  EXPECT_EQ(QFile(pathOf(QStringLiteral("CLIENTI.A1R"))).size(), qint64(kRecords - kDeleted) * 33);
}
