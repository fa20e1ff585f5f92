// A personal price list save killed at any of its writes: three worker processes each kill a
// hundred savers (forked from the worker, so a round costs no program start), and after every
// kill each client's list is whole, the old one or the new one, and the free list is one the
// next saves can use.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>

#include "core/binary_record.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "masters/customer_price_list.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/worker_processes.h"

namespace {

using namespace masters;

namespace price_list_kills {

constexpr int kWorkers = 3;
constexpr int kKillsPerWorker = 100;
constexpr int kClients = 5;
constexpr int kLongestList = 6;
// The most writes and syncs a save has besides one per record of the new and the old list (the
// index grown, the appended records and their sync, the free list's head, a sync, the index
// switch, and three to free the old records); a kill step past the end of a save lets it finish.
constexpr int kStepsBesideRecords = 9;
const char* const kFolderVariable = "BRISOVAL_PRICE_KILL_FOLDER";
const char* const kWorkerVariable = "BRISOVAL_PRICE_KILL_WORKER";

QStringList LoadedCodes(int client) {
  LoadCustomerPriceList(client, true);
  QStringList codes;
  for (const CustomerPriceEntry& e : CustomerPrices().Entries) codes << e.code;
  ClearCustomerPriceList();
  return codes;
}

// 0 to 6 codes new to this round, or the list as it is with one code more or less.
QStringList NextList(QRandomGenerator& random, int round, const QStringList& current) {
  QStringList codes;
  switch (random.bounded(3)) {
    case 0: codes = current.mid(1); break;
    case 1: codes = current.mid(0, kLongestList - 1) << QStringLiteral("N%1").arg(round); break;
    default:
      for (int i = random.bounded(kLongestList + 1); i > 0; --i) codes << QStringLiteral("R%1-%2").arg(round).arg(i);
  }
  return codes;
}

// Forks a saver of `codes` as the client's list that kills itself at save step `killAt`; true
// when it was killed, false when the save ended first (and succeeded).
bool SaveInKilledChild(int client, const QStringList& codes, int killAt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int step = 0;
    SetCustomerPriceSaveStepHook([&step, killAt] {
      if (++step == killAt) ::kill(::getpid(), SIGKILL);
    });
    ClearCustomerPriceList();
    for (const QString& code : codes) {
      CustomerPriceEntry e;
      InitCustomerPriceEntry(e);
      e.code = code;
      e.price = code.size();
      CustomerPrices().Entries.append(e);
    }
    ::_exit(SaveCustomerPriceList(client) ? 0 : 1);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
  return killed;
}

// The records on disk as the next saves read them: every record of the free list is free and
// met once, and none belongs to a client's chain.
void ExpectUsableFreeList(const QString& folder) {
  QFile dttFile(folder + QStringLiteral("ARTCL_7.DTT"));
  QFile keyFile(folder + QStringLiteral("ARTCL_7.KEY"));
  ASSERT_TRUE(dttFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
  const QByteArray dtt = dttFile.readAll();
  const QByteArray key = keyFile.readAll();
  const qint64 count = dtt.size() / kCustomerPriceRecordSize;
  auto field = [&dtt](qint64 r, int offset) {
    return core::BinaryRecord(dtt.mid(r * kCustomerPriceRecordSize, kCustomerPriceRecordSize)).i32(offset);
  };
  QSet<qint64> live;
  for (int client = 1; client <= kClients; ++client) {
    if ((client + 1) * 4 > key.size()) continue;
    for (qint64 r = core::BinaryRecord(key.mid(client * 4, 4)).i32(0); r > 0 && r < count; r = field(r, 0)) {
      ASSERT_EQ(field(r, 4), client) << "record " << r;
      ASSERT_FALSE(live.contains(r)) << "record " << r << " in two chains";
      live.insert(r);
    }
  }
  QSet<qint64> free;
  for (qint64 r = count > 0 ? field(0, 0) : kNoPriceRecord; r > 0 && r < kNoPriceRecord; r = field(r, 0)) {
    ASSERT_LT(r, count);
    ASSERT_FALSE(free.contains(r)) << "the free list meets record " << r << " twice";
    ASSERT_FALSE(live.contains(r)) << "record " << r << " is both free and in a list";
    ASSERT_EQ(field(r, 4), kNoPriceRecord) << "record " << r;
    ASSERT_EQ(dtt[r * kCustomerPriceRecordSize + 8], 'V') << "record " << r;
    free.insert(r);
  }
}

}  // namespace price_list_kills

class CustomerPriceListKillTest : public testing_support::DataFolderTest {};

TEST_F(CustomerPriceListKillTest, ASaveKilledAtAnyWriteLeavesEveryListOldOrNew) {
  using namespace price_list_kills;
  QList<testing_support::WorkerEnvironment> workers;
  for (int w = 1; w <= kWorkers; ++w) {
    const QString folder = pathOf(QStringLiteral("w%1/").arg(w));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Symbols bound at the start: the forked savers then find them bound.
    workers.append({{QString::fromLatin1(kFolderVariable), folder},
                    {QString::fromLatin1(kWorkerVariable), QString::number(w)},
                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}});
  }
  EXPECT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("CustomerPriceListKillWorker.DISABLED_SaveAndBeKilled"), workers));
}

// The worker of the test above: rounds of a forked saver killed at a chosen step, each checked,
// until it was killed a hundred times.
TEST(CustomerPriceListKillWorker, DISABLED_SaveAndBeKilled) {
  using namespace price_list_kills;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int worker = qEnvironmentVariableIntValue(kWorkerVariable);
  if (folder.isEmpty() || worker < 1) {
    GTEST_SKIP() << "started only by the kill test";
  }
  core::ResetAllState();
  core::WorkingFolders().DataFolder = core::WorkingFolders().SysFolder = folder;
  core::WorkingFolders().DocumentsFolder = folder;
  storage::ClientsArchive()->NUMARCH = 7;
  QRandomGenerator random{quint32(worker)};
  QStringList lists[kClients + 1];
  int kills = 0;
  for (int round = 0; kills < kKillsPerWorker && round < 4 * kKillsPerWorker; ++round) {
    SCOPED_TRACE(testing::Message() << "worker " << worker << ", round " << round);
    testing_support::ReportWorkerProgress("price list round", round);
    const int client = 1 + random.bounded(kClients);
    const QStringList wanted = NextList(random, round, lists[client]);
    const int steps = kStepsBesideRecords + int(wanted.size() + lists[client].size());
    const bool killed = SaveInKilledChild(client, wanted, 1 + random.bounded(steps));
    kills += killed ? 1 : 0;
    const QStringList found = LoadedCodes(client);
    if (killed)
      ASSERT_TRUE(found == lists[client] || found == wanted)
          << "found " << found.join(u' ').toStdString() << "; old " << lists[client].join(u' ').toStdString()
          << "; new " << wanted.join(u' ').toStdString();
    else
      ASSERT_EQ(found, wanted);
    lists[client] = found;
    for (int other = 1; other <= kClients; ++other) ASSERT_EQ(LoadedCodes(other), lists[other]) << "client " << other;
    ExpectUsableFreeList(folder);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(kills, kKillsPerWorker);
}

}  // namespace
