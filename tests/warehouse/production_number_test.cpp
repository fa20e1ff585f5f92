// The production number kept with the launch, on a new installation: a launch that stands saves
// the next number with its movements, and one killed half-way is put back with it at the next
// start, so launched again it takes a number no launch of the journals has.
#include <gtest/gtest.h>

#include "core/date_text.h"
#include "core/library_routines.h"
#include "core/text_file.h"
#include "documents/posting_journal.h"
#include "retail/counter_shop.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"
#include "warehouse/production_launch.h"
#include "warehouse/warehouse_services.h"

namespace production_number_test {

const char* const kWorkerVariable = "BRISOVAL_PRODUCTION_NUMBER_KILLS";

// The shop's counter, which also assembles the lamps it sells.
class ProductionNumberTest : public retail_testing::CounterShopTest {
 protected:
  // A document's line editor hands 5 lamps over and launches their production at once; the
  // launch is confirmed.
  bool Launch() {
    QStringList row{QStringLiteral("LAMP-9W"), QStringLiteral("Lampadina LED 9W"), QStringLiteral("5"),
                    QStringLiteral("PZ"), QStringLiteral("1/2026")};
    while (row.size() < warehouse::kProductionRowValues) row << QString();
    EXPECT_TRUE(core::WriteTextLines(warehouse::GetProductionListFileName(), row));
    port.answerNext(1);  // "Confermi Produzione Articoli"
    warehouse::ShowProductionForm(warehouse::GetProductionListFileName(), true);
    return warehouse::WarehouseServices().ProductionLaunched;
  }
  // The numbers of the launches in the warehouse journal, one a launch.
  static QStringList LaunchNumbers() {
    QStringList numbers;
    for (const warehouse::REC_PNOT2v& p :
         warehouse::ReadJournalPostings(core::GetReferenceDate().year(), warehouse::JournalKind::Warehouse))
      if (p.TpMovPN == 6) numbers << p.nBolFat.trimmed();
    return numbers;
  }
  // The number the next launch takes at the next start, as the disk keeps it.
  static int SavedLaunchNumber() { return SavedCustomisation().WorkListJournalNumber; }
};

TEST_F(ProductionNumberTest, AKilledLaunchLaunchedAgainTakesANumberNoLaunchHas) {
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("ProductionNumberTest.DISABLED_KilledSecondLaunch"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

// The worker: launch 1 whole, launch 2 killed half-way through its writes; the next start puts
// it back and names it, and launched again it is launch 2: no two launches share a number.
TEST_F(ProductionNumberTest, DISABLED_KilledSecondLaunch) {
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  int writes = 0;  // the writes of a launch, counted on the first
  documents::SetPostingWriteHook([&writes](int write) { writes = write; });
  ASSERT_TRUE(Launch());
  documents::SetPostingWriteHook({});
  EXPECT_EQ(LaunchNumbers(), QStringList{QStringLiteral("Pd1")});
  EXPECT_EQ(SavedLaunchNumber(), 2) << "the next number is saved with the launch";
  ASSERT_GT(writes, 2);
  testing_support::RunKilledPosting(writes / 2, -1, [this] { return Launch(); });
  ASSERT_TRUE(QFile::exists(documents::PostingJournalFileName())) << "the second launch was not stopped half-way";

  // The next start: the program run again on the same folder.
  newRun();
  port.clear();
  ASSERT_TRUE(startProgram());
  const QDate today = core::GetReferenceDate();
  ASSERT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Produzione N. 2 del ") +
                                              core::DateText(today.day(), today.month(), today.year())))
      << port.messageTexts()[0].toStdString();
  EXPECT_EQ(LaunchNumbers(), QStringList{QStringLiteral("Pd1")});
  EXPECT_EQ(SavedLaunchNumber(), 2);
  port.clear();
  ASSERT_TRUE(Launch());
  EXPECT_EQ(LaunchNumbers(), (QStringList{QStringLiteral("Pd1"), QStringLiteral("Pd2")}));
  EXPECT_EQ(SavedLaunchNumber(), 3);
}

}  // namespace production_number_test
