// A document's cash-book postings under a posting run: its journal numbers saved in one write,
// its account's balance file written once, with the same files as postings made one by one.
#include <gtest/gtest.h>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_codes.h"
#include "core/text_file.h"
#include "documents/posting_journal.h"
#include "support/fresh_installation_test.h"

namespace cash_book_batch_test {

class CashBookBatchTest : public testing_support::FreshInstallationTest {
 protected:
  static QList<accounts::CashBookEntry> Entries(const QString& text) {
    QList<accounts::CashBookEntry> entries;
    for (const double amount : {100.0, 22.0, 122.0}) {
      accounts::CashBookEntry e;
      e.day = 10;
      e.month = 3;
      e.year = 2026;
      e.account = 1;
      e.code = QStringLiteral("E0001");
      e.amount = amount;
      e.description = text;
      entries.append(e);
    }
    return entries;
  }
  // The syncs of one run of a document's postings, one by one or together, to the journal's end
  // (which writes what the postings together left for it).
  static qint64 PostedRunSyncs(bool together, const QString& text) {
    documents::PostingJournal journal;
    journal.NoteDocument({4, 2026, 0, 1});
    EXPECT_TRUE(journal.Begin());
    const qint64 before = core::DataSyncCount();
    QString failed;
    if (together)
      accounts::PostDocumentCashBookEntries(Entries(text), failed);
    else
      for (const accounts::CashBookEntry& e : Entries(text)) accounts::PostCashBookEntry(e, failed);
    EXPECT_EQ(failed, QString());
    EXPECT_TRUE(journal.Finish());
    return core::DataSyncCount() - before;
  }
  static QStringList Lines(const QString& path) {
    QStringList lines;
    core::ReadTextLines(path, lines);
    return lines;
  }
};

TEST_F(CashBookBatchTest, ADocumentsPostingsSaveTheirNumbersOnceAndTheirBalancesOnce) {
  QString failed;
  accounts::PostCashBookEntry(Entries(QStringLiteral("prima"))[0], failed);  // the files exist
  ASSERT_EQ(failed, QString());
  const int first = accounts::NextJournalProgressive(true) + 1;
  const qint64 oneByOne = PostedRunSyncs(false, QStringLiteral("una alla volta"));
  const qint64 together = PostedRunSyncs(true, QStringLiteral("insieme"));
  // Two whole-file writes (the counters, the balances) of two syncs each, left for each of the
  // two postings after the first.
  EXPECT_EQ(oneByOne - together, 8);
  // The numbers went on where the postings one by one stopped, and were saved.
  accounts::LoadJournalCounters(true);
  EXPECT_EQ(accounts::NextJournalProgressive(true), first + 6);
  accounts::ActivateAccountNumber(1, true);
  const QStringList balances = Lines(accounts::GetBalanceFileName(accounts::ActiveAccountCode(), 2026));
  ASSERT_GE(balances.size(), 24);
  const int march = accounts::IsIncomeCode(QStringLiteral("E0001")) ? 2 : 14;
  EXPECT_EQ(balances[march].trimmed().toDouble(), 100 + 2 * (100 + 22 + 122));
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// A statement's number taken under a posting run is saved with the run, once, just before its
// journal goes: not at the take (a stop before puts back the postings it numbered).
TEST_F(CashBookBatchTest, AStatementNumberUnderAPostingRunIsSavedWhenItsJournalGoes) {
  accounts::LoadJournalCounters(true);
  const int next = accounts::NextJournalProgressive(false) + 1;  // outside a run: saved at once
  const QStringList before = Lines(accounts::JournalCountersPath());
  documents::PostingJournal journal;
  journal.NoteDocument({1, 2026, 0, 1});
  ASSERT_TRUE(journal.Begin());
  EXPECT_EQ(accounts::NextJournalProgressive(false), next);
  EXPECT_EQ(accounts::NextJournalProgressive(false), next + 1);
  EXPECT_EQ(Lines(accounts::JournalCountersPath()), before);
  ASSERT_TRUE(journal.Finish());
  accounts::LoadJournalCounters(true);
  EXPECT_EQ(accounts::NextJournalProgressive(false), next + 2);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

}  // namespace cash_book_batch_test
