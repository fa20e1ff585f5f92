// Two stations posting to one cash-book account and one party's statement at the same time:
// nothing is lost and no registration number is given twice.
#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <climits>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"
#include "support/scripted_ui_port.h"
#include "support/worker_processes.h"

namespace {

namespace accounts_station_worker {
// Shared by the worker loop and the checks of the parent test, so both agree on the total: 2
// stations by 25 rounds makes 50 postings in each store.
constexpr int kRounds = 25;
// The parent hands these two variables to the worker processes, which read them back by the same
// constants; a worker started without them skips itself.
const char* const kFolderVariable = "BRISOVAL_ACCOUNTS_WORKER_FOLDER";
const char* const kStationVariable = "BRISOVAL_ACCOUNTS_WORKER_STATION";

// Every folder of the books in the one shared folder.
void UseSharedFolder(const QString& folder) {
  // A reference to the process-wide state, so the assignments below take effect for the whole
  // process. Parent and workers are separate processes and each must make this call for itself.
  core::WorkingFoldersState& w = core::WorkingFolders();
  w.DataFolder = w.SysFolder = folder;
  const core::WorkingFolder shared(core::MakeDataRelativeFolder(folder));
  w.ServerFolder = w.CashBookFolder = w.DocumentsFolder = w.StatementsFolder = w.DeadlinesFolder = shared;
}

// Prepares the one party that statements are posted to. The element is made only while the list is
// empty, so a second call in the same process keeps the party already there. Workers and parent
// build it with the same arguments, which lets the parent find under its own element the movements
// the workers wrote.
storage::PArchivio ClientsWithParty() {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  clients->DAT.CreatoEC_Ok = true;
  if (clients->PE == nullptr) storage::NewElementAtEnd(clients, 7, 1);
  return clients;
}
}  // namespace accounts_station_worker

using AccountsTwoStationsTest = testing_support::DataFolderTest;

// The parent prepares the shared folder, runs two worker processes on it, then reads the files
// back by itself. The cash book is checked first and the party's statement after it, both against
// the same set of expected descriptions.
TEST_F(AccountsTwoStationsTest, NothingIsLostAndNoNumberIsGivenTwice) {
  using namespace accounts_station_worker;
  UseSharedFolder(dataFolder());
  // Done before the workers start, so that both stations find the same prepared folder when they
  // join.
  ASSERT_TRUE(core::CreateInfoMuFile());
  core::ResetNamedLocks();
  // The worker is a DISABLED_ test, which GoogleTest leaves out of an ordinary run, so it has to
  // be started by its full name. The call must name it exactly as it is declared below.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("AccountsStationWorker.DISABLED_PostToOneAccountAndOneParty"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));

  // Holds "S1-0" to "S2-24", 50 different texts. A posting overwritten by the other station shows
  // as a text missing from the set read back.
  QSet<QString> expected;
  for (int station = 1; station <= 2; ++station)
    for (int round = 0; round < kRounds; ++round) expected << QStringLiteral("S%1-%2").arg(station).arg(round);

  accounts::ActivateAccountNumber(2, true);
  // The count is checked apart from the sets, since a set would hide a row stored twice.
  ASSERT_EQ(accounts::LoadPostings(accounts::GetPostingFileName(3, 2021), true), 2 * kRounds);
  QSet<QString> descriptions;
  QSet<int> numbers;
  for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList) {
    descriptions << e.description;
    numbers << e.progressive;
  }
  EXPECT_EQ(descriptions, expected);
  // Numbers go into a set, so two rows sharing one number leave it smaller than 50.
  EXPECT_EQ(numbers.size(), 2 * kRounds) << "a registration number was given twice";
  accounts::LoadBalances(QStringLiteral("02"), 2021);
  // Each posting has amount 1, so the income of March must equal the number of postings. This
  // catches a balance update lost between stations even where the rows themselves are all there.
  EXPECT_EQ(accounts::CashBookStore().MonthIncome[3], 2 * kRounds);

  storage::PArchivio clients = ClientsWithParty();
  accounts::MapStatementKeys(clients, false);
  ASSERT_TRUE(accounts::LoadStatementMovements(clients, clients->PE));
  // The two sets are used again for the statement and must be emptied, or the cash-book texts
  // would make the check pass without any movement read.
  descriptions.clear();
  numbers.clear();
  for (const accounts::StatementItem& i : accounts::StatementStore().StatementMovements) {
    descriptions << i.data.description;
    numbers << i.data.progressive;
  }
  EXPECT_EQ(descriptions, expected);
  EXPECT_EQ(numbers.size(), 2 * kRounds) << "a statement progressive was given twice";
}

// The station process of the test above, run only when that test starts it.
TEST(AccountsStationWorker, DISABLED_PostToOneAccountAndOneParty) {
  using namespace accounts_station_worker;
  // An unset station variable reads as 0, which the check below refuses because stations are
  // numbered from 1.
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  core::ResetAllState();
  UseSharedFolder(folder);
  testing_support::JoinSharedStations(station);
  // A file held by the other station is asked about ("... risulta occupato ... Riprovare"): Si.
  testing_support::ScriptedUiPort port;
  // Each question takes one queued answer. A worker makes 50 postings, and how often it meets a
  // held file depends on timing, so the queue is made far longer than the postings alone would
  // need.
  for (int i = 0; i < 100000; ++i) port.answerNext(1);
  core::InstallUiPort(&port);
  accounts::LoadJournalCounters(true);
  storage::PArchivio clients = ClientsWithParty();
  for (int round = 0; round < kRounds; ++round) {
    testing_support::ReportWorkerProgress("round", round);
    const QString text = QStringLiteral("S%1-%2").arg(station).arg(round);
    accounts::CashBookEntry e;
    // Both stations use the same date and account, which makes them compete for the same posting
    // file. Other values here would also have to change in the parent's reading calls.
    e.day = 10;
    e.month = 3;
    e.year = 2021;
    e.account = 2;
    e.code = QStringLiteral("E0001");
    e.amount = 1;
    e.description = text;
    QString failed;
    accounts::PostCashBookEntry(e, failed);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    ASSERT_TRUE(accounts::PostStatementMovement({.archive = clients,
                                                 .party = clients->PE,
                                                 .day = 10,
                                                 .month = 3,
                                                 .year = 2021,
                                                 .documentYear = 2021,
                                                 .description = text,
                                                 .reference = QString::number(round),
                                                 .debit = 1}));
  }
  // The port is a local object whose address was installed, so it is taken out before it goes out
  // of scope.
  core::InstallUiPort(nullptr);
}

}  // namespace
