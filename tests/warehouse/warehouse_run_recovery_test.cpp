// The warehouse runs of several stock updates, whole or not at all: a move between two
// warehouses (the load of one, the unload of the other) and a production launch (the finished
// products loaded, their components unloaded, the production log and the next production number)
// killed at each of their writes; the next start finds the articles, both journals and the saved
// number as before the run or as after the whole of it, and names the move or the production to
// do again.
#include <QDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "core/write_faults.h"
#include "documents/posting_journal.h"
#include "session_stock_update.h"
#include "stock_update_fixture.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"
#include "warehouse/production_launch.h"
#include "warehouse/warehouse_movement.h"

using namespace warehouse;

namespace warehouse_run_recovery_test {

const char* const kWorkerVariable = "BRISOVAL_WAREHOUSE_RUN_KILLS";

struct KilledRun {
  const char* what;
  QString name;                  // as the next start names it
  std::function<bool()> launch;  // run in the killed child
};

class WarehouseRunRecoveryTest : public warehouse_testing::StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    addMoveLines();  // to warehouse 2
    // A production number past the first, that the launch must give back when it is put back.
    core::Customisation().WorkListJournalNumber = 7;
  }
  // The articles as the disk holds them, with the fixture's two warehouses.
  static void ReloadArticles() {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::ArticlesArchive()->DAT.NumMagazzini = 2;
  }
  // The run launched as the user confirms it ("Confermi Produzione Articoli"), production number 7
  // proposed; `fault` is held while it runs.
  bool Launch(const KilledRun& run, const std::function<std::shared_ptr<void>()>& fault = {}) {
    port.answerNext(1);
    core::Customisation().WorkListJournalNumber = 7;
    const std::shared_ptr<void> lasting = fault ? fault() : nullptr;
    return run.launch();
  }
  // The articles in memory as the disk holds them.
  void ExpectArticlesAsOnDisk() {
    const double inMemory[] = {warehouseStock(QStringLiteral("VITE"), 1), number(QStringLiteral("KIT"), kFieldStock)};
    ASSERT_NO_FATAL_FAILURE(ReloadArticles());
    EXPECT_EQ(inMemory[0], warehouseStock(QStringLiteral("VITE"), 1));
    EXPECT_EQ(inMemory[1], number(QStringLiteral("KIT"), kFieldStock));
  }
  // The files a run may change, as they stand.
  static QHash<QString, QByteArray> RunFiles() {
    QHash<QString, QByteArray> files;
    for (const QString& path :
         {storage::ArchiveRecordFilePath(storage::ArticlesArchive()), JournalFilePath(2026, JournalKind::Warehouse),
          JournalFilePath(2026, JournalKind::StockQuantity), ProductionLogFile(), core::CustomisationPath()}) {
      QByteArray bytes;
      core::ReadFileBytes(path, bytes);  // a journal not written yet reads empty
      files[path] = bytes;
    }
    return files;
  }
  static std::vector<KilledRun> Runs() {
    return {{"move", QStringLiteral("Spostamento merce fra magazzini N. 15 del 12/12/2026"),
             [] {
               CollectLineWarehouses();
               MovementDialogModel m;
               if (!PrepareMovementDialog(MovementType::Move, m).isEmpty()) return false;
               MoveGoodsBetweenWarehouses(m, QStringLiteral("15"), 12, 12, 2026, QString());
               return true;
             }},
            {"production", QStringLiteral("Produzione N. 7 del 12/12/2026"), [] {
               ProductionRow row;
               row.cells = QStringList{QStringLiteral("KIT"), QStringLiteral("Kit montaggio"), QStringLiteral("2")};
               return LaunchProduction({row}, QDate(2026, 12, 12), QStringLiteral("Produzione"));
             }}};
  }
};

// The disk fills at every point of each run in turn: each run either stands whole or is put
// back whole and told, naming it, with the articles in memory as the disk holds them.
TEST_F(WarehouseRunRecoveryTest, OnAFullDiskEachRunStandsWholeOrIsPutBackAndTold) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const QHash<QString, QByteArray> before = RunFiles();
  const qint64 articles = QFileInfo(storage::ArchiveRecordFilePath(storage::ArticlesArchive())).size();
  for (const KilledRun& run : Runs()) {
    SCOPED_TRACE(run.what);
    ASSERT_TRUE(Launch(run));
    const QHash<QString, QByteArray> after = RunFiles();
    int failed = 0;
    // From a disk that holds the run's journal as it begins to one that holds the whole run.
    for (qint64 limit = 512; limit < articles + 24 * 1024; limit += 211) {
      SCOPED_TRACE(testing::Message() << "limit " << limit);
      ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
      ASSERT_NO_FATAL_FAILURE(ReloadArticles());
      port.clear();
      Launch(run, [limit] { return std::make_shared<testing_support::FullDisk>(rlim_t(limit)); });
      const QHash<QString, QByteArray> files = RunFiles();
      ASSERT_TRUE(files == before || files == after) << "the run stands in part";
      ASSERT_NO_FATAL_FAILURE(ExpectArticlesAsOnDisk());
      if (files == after) continue;
      ++failed;
      EXPECT_FALSE(port.messageTexts().filter(run.name).isEmpty()) << port.messageTexts().join(u'\n').toStdString();
      core::AdvanceClock(10000);  // the same box again is shown only after a while
    }
    EXPECT_GT(failed, 3);
    std::printf("%s: %d runs on a full disk put back\n", run.what, failed);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    ASSERT_NO_FATAL_FAILURE(ReloadArticles());
  }
}

// Each run's journal cannot be written as the run begins: the box names the file and the move or
// the production, as an invoice's names the invoice, and nothing of the run is written.
TEST_F(WarehouseRunRecoveryTest, AJournalThatCannotBeginNamesTheRun) {
  const QHash<QString, QByteArray> before = RunFiles();
  for (const KilledRun& run : Runs()) {
    SCOPED_TRACE(run.what);
    port.clear();
    // The next whole-file write: the journal's first version.
    Launch(run, [] {
      core::InjectWriteFault(core::WriteFault::FailedSync);
      return nullptr;
    });
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
              ("Errore: Impossibile scrivere il file " + documents::PostingJournalFileName() +
               ". Aggiornamento non eseguito: " + run.name + ".")
                  .toStdString());
    EXPECT_TRUE(RunFiles() == before) << "the run wrote without its journal";
    ASSERT_NO_FATAL_FAILURE(ExpectArticlesAsOnDisk());
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    core::AdvanceClock(10000);  // the same box again is shown only after a while
  }
}

// One append of each run's journal torn part-way (nothing of it, or all of it with its sync
// failing), at each append in turn, the device sound again after it: the run is put back whole
// and told, naming it, with the articles in memory as the disk holds them and no journal left;
// the next start has nothing to say.
TEST_F(WarehouseRunRecoveryTest, AJournalNoteTornPartWayPutsEachRunBackWhole) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const QHash<QString, QByteArray> before = RunFiles();
  for (const KilledRun& run : Runs()) {
    SCOPED_TRACE(run.what);
    ASSERT_TRUE(Launch(run));
    const QHash<QString, QByteArray> after = RunFiles();
    int torn = 0;
    bool pastTheLast = false;
    for (int nth = 1; !pastTheLast; ++nth) {
      ASSERT_LT(nth, 100) << "the run's appends never ended";
      for (const qint64 bytes : {qint64(0), qint64(1) << 20}) {
        SCOPED_TRACE(testing::Message() << "append " << nth << " torn after " << bytes << " bytes");
        ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
        ASSERT_NO_FATAL_FAILURE(ReloadArticles());
        port.clear();
        bool ahead = false;
        Launch(run, [nth, bytes, &ahead] {
          core::InjectAppendCut(nth, bytes);
          return std::shared_ptr<void>(nullptr, [&ahead](void*) {
            ahead = core::AppendCutAhead();
            core::InjectAppendCut(0, -1);
          });
        });
        const QHash<QString, QByteArray> files = RunFiles();
        if (ahead) {
          EXPECT_TRUE(files == after) << "the run made fewer appends but does not stand whole";
          pastTheLast = true;
          break;
        }
        ++torn;
        ASSERT_TRUE(files == before) << "the run stands in part";
        ASSERT_NO_FATAL_FAILURE(ExpectArticlesAsOnDisk());
        EXPECT_FALSE(port.messageTexts().filter(run.name).isEmpty()) << port.messageTexts().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
        port.clear();
        EXPECT_TRUE(documents::RecoverInterruptedPosting());
        EXPECT_TRUE(port.boxes().isEmpty());
        core::AdvanceClock(10000);  // the same box again is shown only after a while
      }
    }
    EXPECT_GT(torn, 3);
    std::printf("%s: %d torn journal notes put the run back\n", run.what, torn);
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    ASSERT_NO_FATAL_FAILURE(ReloadArticles());
  }
}

TEST_F(WarehouseRunRecoveryTest, KilledRunsAreUndoneWholeAndNamedAtTheNextStart) {
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("WarehouseRunRecoveryTest.DISABLED_KilledRuns"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

// The worker: each run killed at each of its writes in turn until it ended whole twice in a row.
TEST_F(WarehouseRunRecoveryTest, DISABLED_KilledRuns) {
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const QHash<QString, QByteArray> before = RunFiles();
  for (const KilledRun& run : Runs()) {
    SCOPED_TRACE(run.what);
    const auto killedRun = [this, &run](int step) {
      testing_support::RunKilledPosting(step, -1, [this, &run] {
        port.answerNext(1);  // in the child: "Confermi Produzione Articoli"
        return run.launch();
      });
    };
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    killedRun(-1);
    const QHash<QString, QByteArray> after = RunFiles();
    ASSERT_NE(after, before) << "the run moved nothing";
    int undone = 0, step = 0;
    for (int wholeInARow = 0; wholeInARow < 2;) {
      ++step;
      ASSERT_LT(step, 400) << "the run's writes never ended";
      SCOPED_TRACE(testing::Message() << "killed at write " << step);
      ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
      killedRun(step);
      port.clear();
      const bool leftOver = QFile::exists(documents::PostingJournalFileName());
      ASSERT_TRUE(documents::RecoverInterruptedPosting());
      const QHash<QString, QByteArray> files = RunFiles();
      ASSERT_TRUE(files == before || files == after) << "the run stands in part";
      EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
      if (files == after) {
        ++wholeInARow;
        continue;
      }
      wholeInARow = 0;
      ++undone;
      ASSERT_TRUE(leftOver);
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("annullato: ") + run.name +
                                                  QStringLiteral(". Eseguire di nuovo l'aggiornamento.")))
          << port.messageTexts()[0].toStdString();
    }
    EXPECT_GT(undone, 3);
  }
}

}  // namespace warehouse_run_recovery_test

namespace warehouse_run_recovery_test {

// A stock update on its own (a document's lines posted to the warehouse outside any other run)
// whose journal the disk tears at one of its appends, each in turn: it is told as not made and
// leaves the files as they were, or it is made whole; never told as made when its journal put it
// back.
TEST_F(WarehouseRunRecoveryTest, AStockUpdateOnItsOwnIsToldAsMadeOnlyWhenItStandsWhole) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const QHash<QString, QByteArray> before = RunFiles();
  ASSERT_TRUE(UpdateSessionStock(sale()));
  const QHash<QString, QByteArray> after = RunFiles();
  ASSERT_NE(after, before);
  int torn = 0;
  for (int nth = 1;; ++nth) {
    ASSERT_LT(nth, 100) << "the update's appends never ended";
    SCOPED_TRACE(testing::Message() << "append " << nth << " torn");
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, base));
    ASSERT_NO_FATAL_FAILURE(ReloadArticles());
    port.clear();
    core::InjectAppendCut(nth, 3);
    const bool made = UpdateSessionStock(sale());
    const bool met = !core::AppendCutAhead();
    core::InjectAppendCut(0, -1);
    const QHash<QString, QByteArray> files = RunFiles();
    if (!met) {
      EXPECT_TRUE(made && files == after);
      break;
    }
    ++torn;
    EXPECT_FALSE(made) << "told as made";
    EXPECT_TRUE(files == before) << "the update stands in part";
    ASSERT_NO_FATAL_FAILURE(ExpectArticlesAsOnDisk());
    EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Aggiornamento del magazzino non eseguito")).size(), 1)
        << port.messageTexts().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    core::AdvanceClock(10000);  // the same box again is shown only after a while
  }
  EXPECT_GT(torn, 1);
}

}  // namespace warehouse_run_recovery_test
