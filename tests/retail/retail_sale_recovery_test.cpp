// A counter sale posted whole or not at all, on a new installation: killed at any write of its
// posting, the next start puts back everything the sale wrote (the stock, both warehouse
// journals, the cash book) and names the sale (number and date) to post again, which "Carica
// ultima Vendita effettuata" brings back; a sale whose stock did not move is not posted.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "accounts/cash_book_store.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "documents/posting_journal.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_records.h"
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
#include "support/fresh_installation_test.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"

namespace retail_sale_recovery_test {

using testing_support::On;

const char* const kWorkerVariable = "BRISOVAL_RETAIL_SALE_KILLS";
constexpr int kRandomKills = 12;

// The counter without its window: each code typed with its quantity, then "Aggiorna"; or, after
// an interrupted posting, "Carica ultima Vendita effettuata" and "Aggiorna".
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
    posted = retail::UpdateRetailSale();
    rowsLeft = retail::UsedSaleRows(retail::RetailSale().grid);
  }
  QList<std::pair<QString, QString>> items = {{QStringLiteral("LAMP-9W"), QStringLiteral("3")},
                                              {QStringLiteral("NAST-25"), QStringLiteral("2")}};
  bool reloadLastSale = false;
  double total = 0;
  bool posted = false;
  int rowsLeft = 0;
};

class RetailSaleRecoveryTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    enterArticle(QStringLiteral("LAMP-9W"), QStringLiteral("Lampadina LED 9W"), QStringLiteral("4,50"),
                 QStringLiteral("40"));
    enterArticle(QStringLiteral("NAST-25"), QStringLiteral("Nastro isolante 25 m"), QStringLiteral("2,00"),
                 QStringLiteral("15"));
    port.clear();
  }
  void TearDown() override {
    retail::InstallRetailSaleWindow(nullptr);
    FreshInstallationTest::TearDown();
  }
  // "Nuovo" of the articles: its window opens with the values typed, "Salva".
  static void enterArticle(const QString& code, const QString& description, const QString& price,
                           const QString& stock) {
    masters::MasterEntryForm();
    masters::ClearMasterPresetValues();
    for (const auto& [field, value] : QList<std::pair<int, QString>>{
             {1, code}, {3, description}, {5, QStringLiteral("22")}, {6, price}, {22, stock}})
      masters::AddMasterPresetValue(value, field);
    testing_support::ModalScript script(
        {On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); })});
    script.start();
    EXPECT_TRUE(masters::InsertMasterRecord(storage::ArticlesArchive(), {.applyPresets = true}));
    masters::InstallMasterEntryDialog(nullptr);
    EXPECT_EQ(script.done(), 1u) << "the article's window did not open";
  }
  // The sale screen opened from the main menu, the sale made on it.
  static CounterSale Sell(bool reloadLastSale = false) {
    CounterSale sale;
    sale.reloadLastSale = reloadLastSale;
    retail::InstallRetailSaleWindow(&sale);
    retail::ShowRetailSale(1, 0, 0, 0);
    retail::InstallRetailSaleWindow(nullptr);
    return sale;
  }
  static QString SaleName() {
    const QDate today = core::CurrentDate();
    return QStringLiteral("Vendita al dettaglio n.01 del ") + core::DateText(today.day(), today.month(), today.year());
  }
  // What the disk holds of the sale: every trace of it or none (ASSERTed); `posted` says which.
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
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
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
}

}  // namespace retail_sale_recovery_test
