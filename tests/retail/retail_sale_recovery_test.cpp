// A counter sale posted whole or not at all, on a new installation: killed at any write of its
// posting, the next start puts back everything the sale wrote (the stock, both warehouse
// journals, the cash book, the next sale's number) and names the sale (number and date) to post
// again, which "Carica ultima Vendita effettuata" brings back under a number no other sale has;
// on a full disk at any of its writes, or when the disk fails only the cash book's totals or its
// registration numbers, the sale is put back whole and told in one box, to be posted again, the
// files the disk refused going to the error log.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "accounts/cash_book_store.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/date_text.h"
#include "core/program_log.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/write_faults.h"
#include "documents/posting_journal.h"
#include "retail/counter_shop.h"
#include "retail/daily_takings.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/failing_sync.h"
#include "support/folder_bytes.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"

namespace retail_sale_recovery_test {

const char* const kWorkerVariable = "BRISOVAL_RETAIL_SALE_KILLS";
constexpr int kRandomKills = 12;

// The counter without its window: each code typed with its quantity, then "Aggiorna"; or, after
// an interrupted posting, "Carica ultima Vendita effettuata" and "Aggiorna". With a fault (a disk
// that fills, a write the disk fails), "Aggiorna" while it lasts, then once more when it is over.
// A fault that lasts while what it returns is held.
using Fault = std::function<std::shared_ptr<void>()>;

Fault FullDiskAt(rlim_t limit) {
  return [limit] { return std::make_shared<testing_support::FullDisk>(limit); };
}

// The `nth` append of the sale's journal written only up to `bytes` bytes and failed, as a share or
// a stick failing part-way through a write, every other write going through; `ahead` tells
// afterwards that the sale made fewer appends.
Fault TornJournalAppend(int nth, qint64 bytes, bool& ahead) {
  return [nth, bytes, &ahead] {
    core::InjectAppendCut(nth, bytes);
    return std::shared_ptr<void>(nullptr, [&ahead](void*) {
      ahead = core::AppendCutAhead();
      core::InjectAppendCut(0, -1);
    });
  };
}

class CounterSale : public retail::RetailSaleWindow {
 public:
  void run() override {
    if (reloadLastSale) {
      EXPECT_TRUE(retail::LoadLastSale());
    } else {
      int row = 0;
      for (const auto& [code, quantity] : items) {
        ++row;
        EXPECT_TRUE(retail::EnterSaleCode(row, code)) << code.toStdString();
        retail::SaleRow& typed = retail::RetailSale().grid.row(row);
        typed[retail::kSaleQuantity] = quantity;
        retail::RecalcSaleRow(typed);
      }
    }
    total = retail::ComputeSaleTotals(retail::RetailSale().grid, false).total;
    {
      const std::shared_ptr<void> lasting = fault ? fault() : nullptr;
      posted = retail::UpdateRetailSale();
    }
    rowsLeft = retail::UsedSaleRows(retail::RetailSale().grid);
    number = retail::RetailSale().saleNumber;
    nextEntryLeft = core::Tables().NextCashBookEntryNumber;
    journalLeft = QFile::exists(documents::PostingJournalFileName());
    if (fault && !posted && postAgain) postedAgain = retail::UpdateRetailSale();
  }
  QList<std::pair<QString, QString>> items = {{QStringLiteral("LAMP-9W"), QStringLiteral("3")},
                                              {QStringLiteral("NAST-25"), QStringLiteral("2")}};
  bool reloadLastSale = false;
  Fault fault;
  bool postAgain = true;  // after a fault, "Aggiorna" once more (else the screen is left as it is)
  double total = 0;
  bool posted = false;
  int rowsLeft = 0;
  int number = 0;            // the sale number the screen shows after "Aggiorna"
  int nextEntryLeft = 0;     // the cash book's next registration number after it
  bool journalLeft = false;  // its journal left on disk, not wholly put back
  bool postedAgain = false;
};

class RetailSaleRecoveryTest : public retail_testing::CounterShopTest {
 protected:
  // The sale screen opened from the main menu, the sale made on it.
  static CounterSale Sell(bool reloadLastSale = false, Fault fault = {}, bool postAgain = true) {
    CounterSale sale;
    sale.reloadLastSale = reloadLastSale;
    sale.fault = std::move(fault);
    sale.postAgain = postAgain;
    retail::InstallRetailSaleWindow(&sale);
    retail::ShowRetailSale(1, 0, 0, 0);
    retail::InstallRetailSaleWindow(nullptr);
    return sale;
  }
  static QString SaleName(int number = 1) {
    const QDate today = core::CurrentDate();
    return QStringLiteral("Vendita al dettaglio n.%1 del ").arg(number, 2, 10, QLatin1Char('0')) +
           core::DateText(today.day(), today.month(), today.year());
  }
  // The number the next sale takes at the next start, as the disk keeps it.
  static int SavedSaleNumber() { return SavedCustomisation().RetailSaleNumber; }
  // The document texts of the sales in the warehouse journal, one a sale.
  static QStringList PostedSaleTexts() {
    QStringList texts;
    for (const warehouse::REC_PNOT2v& p :
         warehouse::ReadJournalPostings(core::CurrentDate().year(), warehouse::JournalKind::Warehouse))
      if (p.TpMovPN == 5 && !texts.contains(p.nBolFat.trimmed())) texts << p.nBolFat.trimmed();
    return texts;
  }
  // The files that differ, the files outside the sale's posting apart: the access and error logs,
  // the settings' rotating backup copies, the sale kept for "Carica ultima Vendita effettuata" and
  // the screen's parameters, saved as it closes.
  static std::string ChangedBesideTheSale(const testing_support::FolderBytes& a,
                                          const testing_support::FolderBytes& b) {
    static const QRegularExpression outside(
        QStringLiteral(R"((PelmarLog\.dat|ErrorNumGlobal\.tmp|\.Sv\d|AppUscVd.*\.tmp[34]|DtSysDet\.dat)$)"),
        QRegularExpression::CaseInsensitiveOption);  // made once for the run
    QStringList changed;
    for (const QString& path : testing_support::ChangedPaths(a, b))
      if (!outside.match(path).hasMatch()) changed << path;
    return changed.join(u' ').toStdString();
  }
  // The files as the next start finds them, from the folder's snapshot: after a start with no sale,
  // or with one posted whole.
  void NextStartAfter(const QHash<QString, QByteArray>& base, bool sell, testing_support::FolderBytes& files) {
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(dataFolder(), base));
    newRun();
    ASSERT_TRUE(startProgram());
    if (sell) ASSERT_TRUE(Sell().posted);
    newRun();
    ASSERT_TRUE(startProgram());
    files = testing_support::ReadTreeBytes(dataFolder());
  }
  // What the disk holds of the sale: every trace of it or none (ASSERTed), the next sale's number
  // with it; `posted` says which.
  void ExpectWholeOrNone(bool& posted) {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::PArchivio articles = storage::ArticlesArchive();
    const QString lamp = storage::GetElementPredefinedField(
                             articles, storage::FindElementByMainName(articles, QStringLiteral("LAMP-9W")), 22)
                             .trimmed();
    const QString tape = storage::GetElementPredefinedField(
                             articles, storage::FindElementByMainName(articles, QStringLiteral("NAST-25")), 22)
                             .trimmed();
    const QDate today = core::CurrentDate();
    const qsizetype movements = warehouse::ReadJournalPostings(today.year(), warehouse::JournalKind::Warehouse).size();
    const qsizetype quantities =
        warehouse::ReadJournalPostings(today.year(), warehouse::JournalKind::StockQuantity).size();
    retail::LoadRetailParametersSet();
    const retail::DailyTakings takings =
        retail::ReadDailyTakings(today.day(), today.month(), today.year(), retail::RetailParams());
    posted = lamp == QStringLiteral("37");
    const std::string seen = "stock " + lamp.toStdString() + ", " + tape.toStdString() + "; journal postings " +
                             std::to_string(movements) + ", " + std::to_string(quantities) + "; takings " +
                             std::to_string(takings.payments[0]);
    if (posted) {
      EXPECT_EQ(tape, QStringLiteral("13")) << seen;
      EXPECT_EQ(movements, 2) << seen;
      EXPECT_EQ(quantities, 4) << seen;  // the two stocks typed with the articles, and the sale's
      EXPECT_NEAR(takings.payments[0], 21.35, 0.001) << seen;
    } else {
      EXPECT_EQ(lamp, QStringLiteral("40")) << seen;
      EXPECT_EQ(tape, QStringLiteral("15")) << seen;
      EXPECT_EQ(movements, 0) << seen;
      EXPECT_EQ(quantities, 2) << seen;
      EXPECT_NEAR(takings.total, 0, 0.001) << seen;
    }
    EXPECT_EQ(SavedSaleNumber(), posted ? 2 : 1) << seen;
  }
};

TEST_F(RetailSaleRecoveryTest, KilledSalesAreUndoneWholeAndNamedAtTheNextStart) {
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("RetailSaleRecoveryTest.DISABLED_KilledSales"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

// The worker: the sale killed at each of its writes in turn, then at random moments; after each,
// the next start finds it wholly posted or not at all, and when it put it back names the sale
// and how to bring it back. The last one put back is then posted again from the last sale.
TEST_F(RetailSaleRecoveryTest, DISABLED_KilledSales) {
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  auto killedRun = [](int step, qint64 delayMicroseconds) {
    testing_support::RunKilledPosting(step, delayMicroseconds, [] { return Sell().posted; });
  };
  QElapsedTimer timer;
  timer.start();
  killedRun(-1, -1);
  const qint64 wholeRun = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
  int undone = 0, whole = 0;
  // After each killed run: the next start, and the sale on disk whole or not at all.
  auto recovered = [&](bool& posted) {
    port.clear();
    const bool leftOver = QFile::exists(documents::PostingJournalFileName());
    ASSERT_TRUE(documents::RecoverInterruptedPosting());
    ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    ++(posted ? whole : undone);
    if (posted || !leftOver) return;  // killed before its journal began: nothing of it was written
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(
        SaleName() + QStringLiteral(", da ricaricare con \"Carica ultima Vendita effettuata\"")))
        << port.messageTexts()[0].toStdString();
  };
  // At each write in turn, until two runs in a row were whole (the kill came after their last).
  int step = 0;
  for (int wholeInARow = 0; wholeInARow < 2;) {
    ++step;
    ASSERT_LT(step, 400) << "the sale's writes never ended";
    SCOPED_TRACE(testing::Message() << "killed at write " << step);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    killedRun(step, -1);
    bool posted = false;
    ASSERT_NO_FATAL_FAILURE(recovered(posted));
    wholeInARow = posted ? wholeInARow + 1 : 0;
  }
  QRandomGenerator random(4711);
  for (int run = 0; run < kRandomKills; ++run) {
    SCOPED_TRACE(testing::Message() << "killed at random, run " << run);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    killedRun(-1, qint64(random.bounded(double(wholeRun) * 1.2)));
    bool posted = false;
    ASSERT_NO_FATAL_FAILURE(recovered(posted));
  }
  EXPECT_GT(undone, 10);
  EXPECT_GT(whole, 1);
  std::printf("%d killed sales put back, %d whole (a sale makes %d noted writes)\n", undone, whole, step - 2);

  // Put back once more half-way, the sale comes back from the last sale and is posted whole.
  ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
  killedRun(step / 2, -1);
  ASSERT_TRUE(documents::RecoverInterruptedPosting());
  const CounterSale again = Sell(true);
  EXPECT_NEAR(again.total, 21.35, 0.001);
  EXPECT_TRUE(again.posted);
  bool posted = false;
  ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
  EXPECT_TRUE(posted);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

TEST_F(RetailSaleRecoveryTest, AKilledSaleBroughtBackTakesItsOwnNumber) {
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("RetailSaleRecoveryTest.DISABLED_KilledSecondSale"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

// The worker: sale 01 posted whole, sale 02 killed half-way through its posting; at the next
// start it is put back and named, and brought back with "Carica ultima Vendita effettuata" it is
// posted as 02: no two sales of the cash book and the stock journal share a number.
TEST_F(RetailSaleRecoveryTest, DISABLED_KilledSecondSale) {
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  int writes = 0;  // the writes of a sale, counted on the first
  documents::SetPostingWriteHook([&writes](int write) { writes = write; });
  const CounterSale first = Sell();
  documents::SetPostingWriteHook({});
  ASSERT_TRUE(first.posted);
  EXPECT_EQ(first.number, 2);
  testing_support::RunKilledPosting(writes / 2, -1, [] { return Sell().posted; });
  ASSERT_TRUE(QFile::exists(documents::PostingJournalFileName())) << "the second sale was not stopped half-way";

  // The next start: the program run again on the same folder.
  newRun();
  port.clear();
  ASSERT_TRUE(startProgram());
  ASSERT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(port.messageTexts()[0].contains(SaleName(2) + QStringLiteral(", da ricaricare con")))
      << port.messageTexts()[0].toStdString();
  EXPECT_EQ(PostedSaleTexts(), QStringList{QStringLiteral("V-01")});
  const CounterSale again = Sell(true);
  EXPECT_TRUE(again.posted);
  EXPECT_EQ(PostedSaleTexts(), (QStringList{QStringLiteral("V-01"), QStringLiteral("V-02")}));
  EXPECT_EQ(SavedSaleNumber(), 3);
}

// The disk fills at each write of the sale in turn (its journal notes every write just before it,
// so the journal's size there is where the disk ends), and between them: the sale either stands
// whole or is put back whole, stays on the screen with its number and is told to be posted again;
// posted again once there is room, it moves the stock once.
TEST_F(RetailSaleRecoveryTest, OnAFullDiskTheSaleIsPutBackWholeToBePostedAgain) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  std::set<rlim_t> limits;
  documents::SetPostingWriteHook(
      [&limits](int) { limits.insert(rlim_t(QFileInfo(documents::PostingJournalFileName()).size())); });
  const auto unhook = qScopeGuard([] { documents::SetPostingWriteHook({}); });
  ASSERT_TRUE(Sell().posted);
  documents::SetPostingWriteHook({});
  for (rlim_t limit = 0; limit < *limits.rbegin(); limit += 211) limits.insert(limit);
  int failed = 0, whole = 0, detailed = 0;
  const auto sellOnAFullDisk = [&](rlim_t limit) {
    SCOPED_TRACE(testing::Message() << "disk full at " << limit << " bytes");
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    newRun();
    ASSERT_TRUE(startProgram());
    port.clear();
    const int nextEntry = core::Tables().NextCashBookEntryNumber;
    QStringList before;
    const qsizetype loggedBefore = core::ReadTextLines(core::GetErrorLogFile(), before) ? before.size() : qsizetype(0);
    const CounterSale sale = Sell(false, FullDiskAt(limit));
    bool posted = false;
    if (sale.posted) {
      ++whole;
      ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
      EXPECT_TRUE(posted);
      EXPECT_EQ(sale.number, 2);
      return;
    }
    ++failed;
    whole = 0;
    // Told, with the sale left on the screen as it was, under its number.
    // Told once, whatever files the disk refused: one box names the sale and what to do; the
    // files refused are in the error log, as far as the disk let it grow.
    const QStringList told = port.messageTexts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Errore: §§§ Nell'aggiornamento "))) << told[0].toStdString();
    EXPECT_TRUE(
        told[0].contains(QStringLiteral("[Scarico: Vendita al dettaglio N=1] Esegui successivamente "
                                        "l'aggiornamento")))
        << told[0].toStdString();
    QStringList logged;
    if (core::ReadTextLines(core::GetErrorLogFile(), logged) && logged.size() > loggedBefore) {
      ++detailed;
      const QString detail = logged.mid(loggedBefore).join(u'\n');
      EXPECT_TRUE(detail.contains(folder)) << detail.toStdString();  // the file refused, by its path
    }
    EXPECT_EQ(sale.rowsLeft, 2);
    EXPECT_EQ(sale.number, 1);
    EXPECT_EQ(sale.nextEntryLeft, nextEntry) << "the cash book's numbers the sale took are not free again";
    // Posted again with room on the disk: whole, once, and no box says a sale was put back to be
    // posted again (doing so would post it twice).
    EXPECT_TRUE(sale.postedAgain);
    EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("annullato")).isEmpty())
        << port.messageTexts().join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
    EXPECT_TRUE(posted);
    EXPECT_EQ(PostedSaleTexts(), QStringList{QStringLiteral("V-01")});
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  };
  for (const rlim_t limit : limits) ASSERT_NO_FATAL_FAILURE(sellOnAFullDisk(limit));
  // Then more room, until the whole sale fits twice in a row.
  for (rlim_t limit = *limits.rbegin() + 211; whole < 2; limit += 211) {
    ASSERT_LT(limit, 1024u * 1024u) << "the sale never fitted";
    ASSERT_NO_FATAL_FAILURE(sellOnAFullDisk(limit));
  }
  std::printf("%d full disks put the sale back, %d with the refused files in the error log\n", failed, detailed);
  EXPECT_GT(failed, 40);
  EXPECT_GT(detailed, 20);
}

// The disk fails only the cash book's month totals, or only its registration numbers, while the
// sale is posted: reported as posted, the sale would stand with totals that miss it, or with
// numbers a stop gives again. It is put back whole and told, and posted again it stands once.
TEST_F(RetailSaleRecoveryTest, ASaleWhoseCashBookTotalsOrNumbersCannotBeSavedIsPutBackWhole) {
  using testing_support::FailingSync;
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const std::pair<const char*, FailingSync::Choice> cases[] = {{"balances", FailingSync::CashBookBalances},
                                                               {"counters", FailingSync::JournalCounters}};
  for (const auto& [what, fails] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    newRun();
    ASSERT_TRUE(startProgram());
    port.clear();
    const int nextEntry = core::Tables().NextCashBookEntryNumber;
    int met = 0;  // the writes the disk failed
    const CounterSale sale = Sell(false, [&met, fails = fails] {
      return std::make_shared<FailingSync>(
          [&met, fails](const QByteArray& bytes) { return fails(bytes) && ++met > 0; });
    });
    EXPECT_GT(met, 0) << "the disk failed no write";
    EXPECT_FALSE(sale.posted);
    const QStringList told = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
    ASSERT_EQ(told.size(), 1) << port.messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("della Prima Nota [conti:"))) << told[0].toStdString();
    EXPECT_EQ(sale.rowsLeft, 2);
    EXPECT_EQ(sale.number, 1);
    EXPECT_EQ(sale.nextEntryLeft, nextEntry) << "the cash book's numbers the sale took are not free again";
    EXPECT_TRUE(sale.postedAgain);
    // The second "Aggiorna" says nothing of a sale put back to be posted again (doing so would post
    // it twice), though the disk's failure left the first one's undo to it.
    EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("annullato")).isEmpty())
        << port.messageTexts().join(u'\n').toStdString();
    bool posted = false;
    ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
    EXPECT_TRUE(posted);
    EXPECT_EQ(PostedSaleTexts(), QStringList{QStringLiteral("V-01")});
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  }
}

// One append of the sale's journal torn part-way (nothing of it written, a byte, a few, or all of
// it with its sync failing), at each append in turn, the device sound again after it: the sale is
// put back whole and told once, stays on the screen under its number with the cash book's numbers
// it took free again, and "Aggiorna" once more posts it once with no word of a sale put back.
// Closed instead, the next start says nothing and finds every file as before the sale, and the
// sale brought back with "Carica ultima Vendita effettuata" is posted once as 01. Either way every
// file ends as one whole sale leaves it (the logs apart, which keep the failure).
TEST_F(RetailSaleRecoveryTest, AJournalNoteTornPartWayPutsTheSaleBackWholeToBePostedOnce) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  testing_support::FolderBytes before, whole;
  ASSERT_NO_FATAL_FAILURE(NextStartAfter(base, false, before));
  ASSERT_NO_FATAL_FAILURE(NextStartAfter(base, true, whole));
  int torn = 0;
  bool pastTheLast = false;
  for (int nth = 1; !pastTheLast; ++nth) {
    ASSERT_LT(nth, 100) << "the sale's appends never ended";
    for (const qint64 bytes : {qint64(0), qint64(1), qint64(9), qint64(1) << 20}) {
      for (const bool closed : {false, true}) {
        SCOPED_TRACE(testing::Message() << "append " << nth << " torn after " << bytes << " bytes"
                                        << (closed ? ", the program closed" : ""));
        ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
        newRun();
        ASSERT_TRUE(startProgram());
        port.clear();
        const int nextEntry = core::Tables().NextCashBookEntryNumber;
        bool ahead = false;
        const CounterSale sale = Sell(false, TornJournalAppend(nth, bytes, ahead), !closed);
        if (ahead) {  // the sale made fewer appends: it stands whole
          EXPECT_TRUE(sale.posted);
          pastTheLast = true;
          break;
        }
        ++torn;
        ASSERT_FALSE(sale.posted);
        const QStringList told = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
        ASSERT_EQ(told.size(), 1) << port.messageTexts().join(u'\n').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("[Scarico: Vendita al dettaglio N=1]"))) << told[0].toStdString();
        EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("annullato")).isEmpty())
            << port.messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(sale.rowsLeft, 2);
        EXPECT_EQ(sale.number, 1);
        EXPECT_EQ(sale.nextEntryLeft, nextEntry) << "the cash book's numbers the sale took are not free again";
        EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
        if (closed) {
          newRun();
          port.clear();
          ASSERT_TRUE(startProgram());
          EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
          EXPECT_EQ(ChangedBesideTheSale(before, testing_support::ReadTreeBytes(folder)), "");
          EXPECT_TRUE(Sell(true).posted);
        } else {
          EXPECT_TRUE(sale.postedAgain);
        }
        // The next start finds the sale posted once, as one whole sale leaves every file.
        newRun();
        port.clear();
        ASSERT_TRUE(startProgram());
        EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(ChangedBesideTheSale(whole, testing_support::ReadTreeBytes(folder)), "");
        bool posted = false;
        ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
        EXPECT_TRUE(posted);
        EXPECT_EQ(PostedSaleTexts(), QStringList{QStringLiteral("V-01")});
      }
      if (pastTheLast) break;
    }
  }
  std::printf("%d torn journal notes put the sale back\n", torn);
  EXPECT_GT(torn, 20);
}

// The journal of a sale an earlier program left damaged (a torn note with a note after it): the
// next start keeps it and asks, naming its file and its sale, defaulting to No; Invio keeps it and
// "Aggiorna" asks the same and posts nothing over it; answered Sì, it goes aside under a dated name
// and that click still posts nothing, as its box says (what the torn run posted is checked first:
// posting now could post it again); the next "Aggiorna" posts the sale once, asking nothing; the
// start after has nothing to say.
TEST_F(RetailSaleRecoveryTest, AJournalThatCannotBeReadIsNamedAtTheStartAndNoSaleIsPostedOverItUntilKeptAside) {
  const QString journal = documents::PostingJournalFileName();
  const QByteArray damaged = "POSTING\r\nN\t" + SaleName().toUtf8().toBase64() + '\t' +
                             QByteArray(", da ricaricare").toBase64() + "\r\nA\t" + journal.toUtf8().toBase64() +
                             "\t12R\t" + journal.toUtf8().toBase64() + "\t0\t\r\n";
  ASSERT_TRUE(core::WriteFileBytes(journal, damaged));
  const auto expectAsked = [&] {
    ASSERT_FALSE(port.boxes().isEmpty());
    const core::BoxRequest& box = port.boxes()[0];
    EXPECT_FALSE(box.isMessage);
    EXPECT_EQ(box.defaultButton, core::DefaultButton::No);
    EXPECT_TRUE(box.text.contains(journal + QStringLiteral(" (") + SaleName() + QStringLiteral(")")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Mettere da parte il registro"))) << box.text.toStdString();
    QByteArray kept;
    ASSERT_TRUE(core::ReadFileBytes(journal, kept));
    EXPECT_EQ(kept, damaged);
  };
  newRun();
  port.clear();
  port.pressInvioNext();
  ASSERT_TRUE(startProgram());
  EXPECT_EQ(port.boxes().size(), 1);
  ASSERT_NO_FATAL_FAILURE(expectAsked());

  port.clear();
  port.pressInvioNext();
  const CounterSale refused = Sell();
  EXPECT_FALSE(refused.posted);
  EXPECT_EQ(refused.rowsLeft, 2);
  ASSERT_NO_FATAL_FAILURE(expectAsked());
  bool posted = true;
  ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
  EXPECT_FALSE(posted);

  core::AdvanceClock(10000);  // the same box again is shown only after a while
  port.clear();
  port.answerNext(1);
  const CounterSale keptAside = Sell();
  EXPECT_FALSE(keptAside.posted);
  EXPECT_EQ(keptAside.rowsLeft, 2);
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_FALSE(port.boxes()[0].isMessage);
  EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("L'aggiornamento richiesto ora non viene eseguito")))
      << port.boxes()[0].text.toStdString();
  EXPECT_TRUE(port.boxes()[1].text.contains(QStringLiteral("Esegui successivamente l'aggiornamento")))
      << port.boxes()[1].text.toStdString();
  ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
  EXPECT_FALSE(posted);
  QByteArray aside;
  ASSERT_TRUE(core::ReadFileBytes(journal.left(journal.size() - 4) + QLatin1Char('_') +
                                      core::Now().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".tmp"),
                                  aside));
  EXPECT_EQ(aside, damaged);
  EXPECT_FALSE(QFile::exists(journal));

  port.clear();
  EXPECT_TRUE(Sell().posted);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  ASSERT_NO_FATAL_FAILURE(ExpectWholeOrNone(posted));
  EXPECT_TRUE(posted);
  newRun();
  port.clear();
  ASSERT_TRUE(startProgram());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
}

// The disk fails every write from one point of a second sale on (each sync of a file in turn), as
// a full disk does, so that putting the sale back may not rewrite the files it changed either
// (they are there since the first sale): the sale is told once as not posted and stays on the
// screen with the cash book's numbers it took free again; the next "Aggiorna" finishes putting it
// back without a word of a sale to be posted again (doing what such a box says would post it
// twice) and posts it once; the next start has nothing to say and finds every file as one whole
// second sale leaves it.
TEST_F(RetailSaleRecoveryTest, ASaleTheDiskWouldNotLetBePutBackIsPutBackByTheNextAggiornaWithoutAWord) {
  using testing_support::FailingSync;
  const QString folder = dataFolder();
  ASSERT_TRUE(Sell().posted);
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  testing_support::FolderBytes whole;
  ASSERT_NO_FATAL_FAILURE(NextStartAfter(base, true, whole));
  int failed = 0, leftOver = 0;
  for (int from = 1;; ++from) {
    ASSERT_LT(from, 400) << "the sale's writes never ended";
    SCOPED_TRACE(testing::Message() << "the disk fails from sync " << from);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    newRun();
    ASSERT_TRUE(startProgram());
    port.clear();
    const int nextEntry = core::Tables().NextCashBookEntryNumber;
    int seen = 0;
    const CounterSale sale = Sell(false, [&seen, from] {
      return std::make_shared<FailingSync>([&seen, from](const QByteArray&) { return ++seen >= from; });
    });
    if (sale.posted) break;  // its syncs ended before the failing one
    ++failed;
    if (sale.journalLeft) ++leftOver;
    const QStringList told = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
    EXPECT_FALSE(told.isEmpty()) << port.messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("annullato")).isEmpty())
        << port.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(sale.rowsLeft, 2);
    EXPECT_EQ(sale.number, 2);
    EXPECT_EQ(sale.nextEntryLeft, nextEntry) << "the cash book's numbers the sale took are not free again";
    EXPECT_TRUE(sale.postedAgain);
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    newRun();
    port.clear();
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(ChangedBesideTheSale(whole, testing_support::ReadTreeBytes(folder)), "");
    EXPECT_EQ(PostedSaleTexts(), (QStringList{QStringLiteral("V-01"), QStringLiteral("V-02")}));
  }
  std::printf("%d failing disks put the sale back, %d of them leaving the undo to the next \"Aggiorna\"\n", failed,
              leftOver);
  EXPECT_GT(failed, 5);
  EXPECT_GT(leftOver, 0);
}

}  // namespace retail_sale_recovery_test
