// Compaction cut short: a worker process compacting a 16,000-record archive is killed at every
// step of the compaction, and the next load finds every live record with its text.
#include "storage/archive_compaction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "archive_fixture.h"
#include "core/state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/full_disk.h"

using namespace storage;

namespace {

const char* const kFolderVariable = "BRISOVAL_COMPACTION_WORKER_FOLDER";
const char* const kKillVariable = "BRISOVAL_COMPACTION_WORKER_KILL_AT";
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
  // Runs the worker that compacts and is killed at `step` (0: never); true when it was killed.
  bool runWorker(int step) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(kFolderVariable), dataFolder());
    env.insert(QString::fromLatin1(kKillVariable), QString::number(step));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=ArchiveCompactionWorker.DISABLED_CompactAndDie")});
    EXPECT_TRUE(p.waitForFinished(-1));
    const bool killed = p.exitStatus() == QProcess::CrashExit;
    const QByteArray output = p.readAll();
    if (!killed) {
      EXPECT_EQ(p.exitCode(), 0) << output.constData();
    }
    if (killed && step > kSteps) ADD_FAILURE() << "the worker died by itself:\n" << output.constData();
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

// The worker of the test above: loads (which compacts) and dies at the given step.
TEST(ArchiveCompactionWorker, DISABLED_CompactAndDie) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int killAt = qEnvironmentVariableIntValue(kKillVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the compaction test";
  }
  core::ResetAllState();
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(folder);
  core::WorkingFolders().SysFolder = folder + QStringLiteral("Sys/");
  core::WorkingFolders().TempFolder = folder + QStringLiteral("Tmp/");
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  int step = 0;
  SetCompactionStepHook([&step, killAt] {
    if (++step == killAt) ::kill(::getpid(), SIGKILL);
  });
  ASSERT_TRUE(LoadArchive(ClientsArchive(), QStringLiteral("CLIENTI"), true, true));
  SetCompactionStepHook(nullptr);
  EXPECT_EQ(step, kSteps);
}
