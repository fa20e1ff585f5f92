// A collection whose disk fails part-way (a note of its journal torn after a few bytes, the disk
// full at any size the run reaches, the cash book's totals or the journal counters not written,
// the statements' numbers not written at its end) is put back whole at once: every file as it was, the cash book's
// numbers it took free again, nothing announced or logged as made, and one box that names its documents. Collected
// again, it is made once.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "accounts/document_collection.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/write_faults.h"
#include "documents/posting_journal.h"
#include "storage/archive_load.h"
#include "summaries/summary_documents_fixture.h"
#include "support/failing_sync.h"
#include "support/fresh_installation_test.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"

namespace collection_fault_test {

// A fault that lasts while what it returns is held.
using Fault = std::function<std::shared_ptr<void>()>;

// The disk failing the whole-file writes `fails` picks while the fault lasts; `met` counts them.
Fault FailingSyncOn(testing_support::FailingSync::Choice fails, int& met) {
  return [fails = std::move(fails), &met] {
    auto failing = std::make_shared<testing_support::FailingSync>(fails);
    return std::shared_ptr<void>(nullptr, [failing, &met](void*) mutable {
      met = failing->met();
      failing.reset();
    });
  };
}

const QString kNotMade = QStringLiteral("Incasso non registrato (Fatture 2026: N. 1/A, 2/A, 3/A)");

class CollectionFaultTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SummaryDocumentsOn::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadClientAndAgent());
    // The client archive's empty statement files, as a company's new archive has them.
    ASSERT_TRUE(accounts::CreateEmptyStatementFiles(storage::ClientsArchive()));
    // The test is about the notice of the cash-book registrations a collection made.
    core::Tables().CashBookModuleEnabled = true;
    core::SystemData().ShowEntryNumberAfterPosting = true;
    for (int n = 1; n <= 3; ++n)
      saveDocument(n, QStringLiteral("Rossi Srl"), {}, [n](documents::Rec_TestFatt2v& h) {
        h.NOMECLIFATT = 1;
        h.TOT_FATTURA = 10 * n;
      });
    base = testing_support::FolderSnapshot(dataFolder());
    baseEntry = core::Tables().NextCashBookEntryNumber;
    baseCounters = accounts::JournalCounters();
    port.clear();
  }

  // Invoices 1 to 3 collected with one amount, each on its own cash-book registration (unless
  // `cashBook` is off) and in the client's statement, on the account and code of the collection
  // kind a new installation proposes; while the fault lasts.
  bool Collect(const Fault& fault = {}) const {
    const accounts::PaymentTypeText kind = accounts::SplitPaymentTypeText(core::Customisation().CollectionDescription);
    accounts::CollectionRun r;
    r.parameters = documents::DocParams();
    r.document = {1, 2026, 0, 1};
    r.documentNumbers = r.invoiceNumbers = QStringLiteral("1-2-3");
    r.partyName = QStringLiteral("Rossi Srl");
    r.day = 10;
    r.month = 5;
    r.year = 2026;
    r.amount = r.account1Amount = 60;
    r.paymentType = kind.type;
    r.multiple = r.statement = true;
    r.cashBook = cashBook;
    r.account1 = kind.account1.toInt();
    r.code1 = kind.code1;
    const std::shared_ptr<void> lasting = fault ? fault() : nullptr;
    return accounts::RunDocumentCollection(r);
  }

  // The installation as it was before the collection, in memory too.
  void putBack() {
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(dataFolder(), base));
    core::Tables().NextCashBookEntryNumber = baseEntry;
    accounts::JournalCounters() = baseCounters;
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    storage::ClientsArchive()->DAT.CreatoEC_Ok = true;
    core::SetModuleLogText(2, {});
    port.clear();
  }

  // The files that differ from the snapshot, the error log (which keeps the boxes) apart.
  using Snapshot = QHash<QString, QByteArray>;
  static std::string ChangedFrom(const Snapshot& snapshot, const QString& folder) {
    static const QRegularExpression logs(QStringLiteral(R"((ErrorNumGlobal\.tmp|PelmarLog\.dat|Brisoval2_\w+\.dat)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const Snapshot now = testing_support::FolderSnapshot(folder);
    QStringList changed;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
      if (now.value(it.key()) != it.value() || !now.contains(it.key())) changed << it.key();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (!snapshot.contains(it.key())) changed << it.key();
    changed.removeIf([](const QString& path) { return logs.match(path).hasMatch(); });
    changed.sort();
    return changed.join(u' ').toStdString();
  }

  // The collection with the fault: when the fault was met, nothing of it stays and it is told once;
  // then made again it is whole, as a collection that met no fault. False when the fault was not met.
  bool collectWith(const Fault& fault, const std::function<bool()>& met) {
    putBack();
    const bool made = Collect(fault);
    if (!met()) {  // made, and whole
      EXPECT_TRUE(made);
      EXPECT_EQ(ChangedFrom(whole, dataFolder()), "");
      return false;
    }
    EXPECT_FALSE(made);
    EXPECT_EQ(ChangedFrom(base, dataFolder()), "");
    EXPECT_EQ(core::Tables().NextCashBookEntryNumber, baseEntry) << "the cash book's numbers are not free again";
    EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, baseCounters.NextStatementEntryNumber);
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    EXPECT_EQ(port.messageTexts().filter(kNotMade).size(), 1) << port.messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("Prima Nota effettuat")).isEmpty())
        << port.messageTexts().join(u'\n').toStdString();
    EXPECT_FALSE(core::GetModuleLogText(2).contains(QStringLiteral("Incasso")))
        << core::GetModuleLogText(2).toStdString();
    port.clear();
    EXPECT_TRUE(Collect());
    EXPECT_EQ(ChangedFrom(whole, dataFolder()), "") << "not made once";
    EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Prima Nota effettuat")).size(), cashBook ? 1 : 0)
        << port.messageTexts().join(u'\n').toStdString();
    core::AdvanceClock(10000);  // the same box again is shown only after a while
    return true;
  }

  bool cashBook = true;
  Snapshot base, whole;  // whole: the files a collection that met no fault leaves
  int baseEntry = 0;
  accounts::JournalCountersState baseCounters;
};

TEST_F(CollectionFaultTest, ACollectionTheDiskFailsIsPutBackWholeAndToldOnce) {
  // The collection that meets no fault: the files it leaves, and the sizes its journal passes by.
  std::set<rlim_t> journalSizes;
  documents::SetPostingWriteHook(
      [&journalSizes](int) { journalSizes.insert(rlim_t(QFileInfo(documents::PostingJournalFileName()).size())); });
  ASSERT_TRUE(Collect());
  documents::SetPostingWriteHook({});
  whole = testing_support::FolderSnapshot(dataFolder());
  ASSERT_EQ(port.messageTexts().filter(QStringLiteral("Prima Nota effettuat")).size(), 1)
      << port.messageTexts().join(u'\n').toStdString();
  ASSERT_TRUE(core::GetModuleLogText(2).contains(QStringLiteral("Incasso Multiplo")));

  int torn = 0;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(testing::Message() << "journal note " << nth << " torn");
    bool ahead = false;
    const Fault tear = [nth, &ahead] {
      core::InjectAppendCut(nth, 3);
      return std::shared_ptr<void>(nullptr, [&ahead](void*) {
        ahead = core::AppendCutAhead();
        core::InjectAppendCut(0, -1);
      });
    };
    if (!collectWith(tear, [&ahead] { return !ahead; })) break;
    ++torn;
  }
  EXPECT_GT(torn, 5);
  std::printf("%d torn journal notes put the collection back\n", torn);

  int full = 0;
  for (const rlim_t limit : journalSizes) {
    SCOPED_TRACE(testing::Message() << "disk full at " << limit << " bytes");
    // A file the run could not write, or a note its journal could not: the run stopped.
    const Fault fullDisk = [limit] { return std::make_shared<testing_support::FullDisk>(limit); };
    if (collectWith(fullDisk, [this] { return !port.messageTexts().filter(kNotMade).isEmpty(); })) ++full;
  }
  EXPECT_GT(full, 5);
  std::printf("%d full disks put the collection back\n", full);

  const std::pair<const char*, testing_support::FailingSync::Choice> endWrites[] = {
      {"the cash book's totals", testing_support::FailingSync::CashBookBalances},
      {"the journal counters", testing_support::FailingSync::JournalCounters}};
  for (const auto& [what, fails] : endWrites) {
    SCOPED_TRACE(what);
    int met = 0;
    EXPECT_TRUE(collectWith(FailingSyncOn(fails, met), [&met] { return met > 0; }));
  }

  // Without the cash book the statements' numbers are the only write left for the journal's end:
  // a collection whose every posting went through is still put back when that write fails.
  cashBook = false;
  putBack();
  ASSERT_TRUE(Collect());
  whole = testing_support::FolderSnapshot(dataFolder());
  int met = 0;
  EXPECT_TRUE(
      collectWith(FailingSyncOn(testing_support::FailingSync::JournalCounters, met), [&met] { return met > 0; }));
}

}  // namespace collection_fault_test
