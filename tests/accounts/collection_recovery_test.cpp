// A collection of sixty invoices with its cash-book postings killed a hundred times: the next start
// finds every invoice and the cash book either wholly collected or not at all, and names the
// invoices when it put the run back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "accounts/document_collection.h"
#include "accounts/journal_counters.h"
#include "core/custom_parameters_state.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "documents/posting_journal.h"
#include "summaries/summary_documents_fixture.h"
#include "support/fresh_installation_test.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"

namespace collection_recovery_test {

// Measures one uninterrupted collection, then repeats it from the same folder snapshot with a kill
// at varying points, runs the recovery and checks the result. The outer test starts the disabled
// one in a worker process, with this variable as its permission to run. The uninterrupted run
// supplies both the expected number of cash-book lines and the time span from which the timed
// kills are drawn.
const char* const kWorkerVariable = "BRISOVAL_COLLECTION_KILLS";
constexpr int kInvoices = 60;
constexpr int kKills = 100;

class CollectionRecoveryTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SummaryDocumentsOn::SetUp());
    for (int n = 1; n <= kInvoices; ++n)
      saveDocument(n, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) { h.TOT_FATTURA = 10; });
  }
  // Each invoice collected on its own registration of the cash book, on the account and code of
  // the collection kind a new installation proposes.
  static bool Collect() {
    const accounts::PaymentTypeText kind = accounts::SplitPaymentTypeText(core::Customisation().CollectionDescription);
    QStringList numbers;
    for (int n = 1; n <= kInvoices; ++n) numbers << QString::number(n);
    accounts::CollectionRun r;
    r.parameters = documents::DocParams();
    r.document = {1, 2026, 0, 1};
    // One text with all the numbers joined, "1-2-3" and so on up to 60, so a single run covers
    // every invoice.
    r.documentNumbers = r.invoiceNumbers = numbers.join(u'-');
    r.partyName = QStringLiteral("Rossi Srl");
    r.day = 10;
    r.month = 5;
    r.year = 2026;
    // The total of the run, 10 for each of 60 invoices, 600 in all.
    r.amount = r.account1Amount = 10 * kInvoices;
    r.paymentType = kind.type;
    r.multiple = r.cashBook = true;
    r.account1 = kind.account1.toInt();
    r.code1 = kind.code1;
    accounts::RunDocumentCollection(r);
    return true;
  }
  static int CashBookLines() {
    QStringList lines;
    core::ReadTextLines(core::WorkingFolders().CashBookFolder.file(QStringLiteral("M0500001.26")), lines);
    return int(lines.size());
  }
  // ASSERTs that the invoices are all collected with all their postings, or none with none.
  static void ExpectWholeOrNone(int wholeLines, bool& collected) {
    // The current number must be set before the header is read, as the read goes through that
    // shared state. An amount other than 0 or 10 fails at once, and so does a count such as 59.
    int count = 0;
    for (int n = 1; n <= kInvoices; ++n) {
      documents::Doc().CurrentDocNumber = n;
      documents::ReadCurrentDocumentHeader();
      const double amount = documents::DocHeader().ImpIncasso;
      ASSERT_TRUE(amount == 0 || amount == 10) << n << ": " << amount;
      if (amount == 10) ++count;
    }
    collected = count == kInvoices;
    ASSERT_TRUE(count == 0 || collected) << count << " of " << kInvoices << " collected";
    EXPECT_EQ(CashBookLines(), collected ? wholeLines : 0);
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  }
};

TEST_F(CollectionRecoveryTest, KilledCollectionsAreUndoneWholeAtTheNextStart) {
  // LD_BIND_NOW makes the dynamic linker resolve symbols at start-up instead of at their first
  // call.
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("CollectionRecoveryTest.DISABLED_KilledCollections"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

TEST_F(CollectionRecoveryTest, DISABLED_KilledCollections) {
  // The DISABLED_ prefix keeps the test out of ordinary runs; this check also covers a run that
  // asks for disabled tests.
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  const QString folder = dataFolder();
  // Taken after SetUp and before any collection, so restoring it brings back sixty uncollected
  // invoices.
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  QElapsedTimer timer;
  timer.start();
  testing_support::RunKilledPosting(-1, -1, Collect);
  // Nanoseconds divided by 1000 give microseconds, with a floor of 1000 so the random range below
  // is never empty.
  const qint64 wholeRun = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
  const int wholeLines = CashBookLines();
  ASSERT_GT(wholeLines, kInvoices);
  QRandomGenerator random(4712);
  int undone = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    testing_support::ReportWorkerProgress("killed collection", run);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    // Every third run passes a count: runs 0, 3, up to 27 give 1 to 10 in order, later ones a
    // random 1 to 480. The others pass a time up to 1.2 times the whole run, so with 50000
    // microseconds it stays below 60000 and some kills may come after the end.
    if (run % 3 == 0)
      testing_support::RunKilledPosting(run < 30 ? run / 3 + 1 : 1 + int(random.bounded(8 * kInvoices)), -1, Collect);
    else
      testing_support::RunKilledPosting(-1, qint64(random.bounded(double(wholeRun) * 1.2)), Collect);
    port.clear();
    // Read before the recovery, after which the journal must be gone.
    const bool leftOver = QFile::exists(documents::PostingJournalFileName());
    ASSERT_TRUE(documents::RecoverInterruptedPosting());
    bool collected = false;
    ExpectWholeOrNone(wholeLines, collected);
    if (!collected) ++undone;
    // A message is required only when a journal was left and nothing remains collected; a kill
    // before the journal exists leaves nothing to put back.
    if (leftOver && !collected) {
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("2026: N. 1/A, 2/A")))
          << port.messageTexts()[0].toStdString();
    }
  }
  // Guards against kills that nearly all come too late, which would let the loop pass without
  // exercising the undo.
  EXPECT_GT(undone, 10);
  std::printf("%d of %d killed collections put back\n", undone, kKills);
}

}  // namespace collection_recovery_test
