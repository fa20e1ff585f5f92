// The stock update whole or not at all: on a full disk it stops at the first failed write and
// puts back what it wrote; killed at any moment, the next start puts the run back and names its
// document; a document another station is posting is refused.
#include <QElapsedTimer>
#include <QRandomGenerator>

#include "core/clock.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/posting_journal.h"
#include "session_stock_update.h"
#include "stock_update_fixture.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"
#include "support/worker_processes.h"

using namespace warehouse;

namespace stock_update_recovery_test {

const char* const kWorkerVariable = "BRISOVAL_STOCK_UPDATE_KILLS";
constexpr int kLines = 500;
constexpr int kKills = 100;
const documents::PostingJournal::Document kDocument{2, 2026, 0, 7};
// The articles the lines load in turn, their stocks before.
const char* const kCodes[] = {"VITE", "DADO", "RONDELLA"};
constexpr double kStocks[] = {10, 50, 50};

void Restore(const QString& folder, const QHash<QString, QByteArray>& files) {
  ASSERT_TRUE(testing_support::RestoreFolderSnapshot(folder, files));
}

class StockUpdateRecoveryTest : public warehouse_testing::StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    for (int i = 0; i < kLines; ++i) addLine(QString::fromLatin1(kCodes[i % 3]), 1, 2);
  }
  // A purchase of every line: one piece each.
  static StockUpdateRequest load() {
    StockUpdateRequest r = sale();
    r.movementKind = 1;
    return r;
  }
  // The document's update as the print-and-post run makes it: under a journal naming it.
  static bool PostDocument() {
    documents::PostingJournal journal;
    journal.NoteDocument(kDocument);
    if (!journal.Begin()) return false;
    if (!UpdateSessionStock(load())) return false;
    journal.Finish();
    return true;
  }
  // How many of the run's postings and stock changes are on disk; ASSERTs all or none.
  void ExpectWholeOrNone(bool& posted) {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    const qsizetype quantities = journal(JournalKind::StockQuantity).size();
    const qsizetype postings = journal(JournalKind::Warehouse).size();
    int moved = 0;
    for (int i = 0; i < 3; ++i) {
      const double stock = number(QString::fromLatin1(kCodes[i]), kFieldStock);
      const int linesOfCode = (kLines + 2 - i) / 3;  // the lines go round the three codes
      const double whole = kStocks[i] + linesOfCode;
      ASSERT_TRUE(stock == kStocks[i] || stock == whole) << kCodes[i] << " " << stock;
      if (stock == whole) ++moved;
    }
    posted = moved == 3;
    ASSERT_TRUE(moved == 0 || moved == 3) << moved << " of 3 articles moved";
    EXPECT_EQ(quantities, posted ? kLines : 0);
    EXPECT_EQ(postings, posted ? kLines : 0);
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  }
};

// The disk fills at every point of the run in turn: each run either posts everything or
// returns false having put every file back byte for byte, and says so.
TEST_F(StockUpdateRecoveryTest, OnAFullDiskTheUpdateStopsAndLeavesEveryFileAsItWas) {
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  const qint64 articles = QFileInfo(storage::ArchiveRecordFilePath(storage::ArticlesArchive())).size();
  int failed = 0, whole = 0;
  // From a disk that holds the articles but not the first posting, to one that holds the run.
  for (qint64 limit = articles; limit < articles + 400 * 1024; limit += 9 * 1024 + 77) {
    SCOPED_TRACE(testing::Message() << "limit " << limit);
    Restore(folder, base);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    port.clear();
    bool ok = false;
    {
      testing_support::FullDisk full{rlim_t(limit)};
      ok = UpdateSessionStock(load());
    }
    const double inMemory = number(QStringLiteral("VITE"), kFieldStock);
    bool posted = false;
    ExpectWholeOrNone(posted);
    EXPECT_EQ(ok, posted);
    // Memory holds what the disk holds.
    EXPECT_EQ(inMemory, number(QStringLiteral("VITE"), kFieldStock));
    if (ok) {
      ++whole;
      continue;
    }
    ++failed;
    // Every file as it was (a log line may have been added beside them).
    const QHash<QString, QByteArray> after = testing_support::FolderSnapshot(folder);
    for (auto it = base.cbegin(); it != base.cend(); ++it)
      EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    // The journal could not be written, or a write of the run failed: the user is told.
    EXPECT_FALSE(port.messageTexts().isEmpty());
    core::AdvanceClock(10000);  // the same box again is shown only after a while
  }
  EXPECT_GT(failed, 5);
  EXPECT_GT(whole, 0);
}

// A journal of another station's run naming the document: the second posting is refused, and
// nothing moves.
TEST_F(StockUpdateRecoveryTest, ADocumentAnotherStationIsPostingIsRefused) {
  core::WS().WorkstationUserCode = 2;
  documents::PostingJournal other;
  other.NoteDocument(kDocument);
  ASSERT_TRUE(other.Begin());
  core::WS().WorkstationUserCode = 1;
  EXPECT_FALSE(PostDocument());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("2026: N. 7/A"))) << port.messageTexts()[0].toStdString();
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("in corso di aggiornamento")));
  bool posted = true;
  ExpectWholeOrNone(posted);
  EXPECT_FALSE(posted);
  core::WS().WorkstationUserCode = 2;
  other.Finish();
  core::WS().WorkstationUserCode = 1;
  port.clear();
  EXPECT_TRUE(PostDocument());
  ExpectWholeOrNone(posted);
  EXPECT_TRUE(posted);
}

TEST_F(StockUpdateRecoveryTest, KilledUpdatesAreUndoneWholeAtTheNextStart) {
  EXPECT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("StockUpdateRecoveryTest.DISABLED_KilledUpdates"),
                                                  {{{QString::fromLatin1(kWorkerVariable), QStringLiteral("1")},
                                                    {QStringLiteral("LD_BIND_NOW"), QStringLiteral("1")}}}));
}

// The worker: a hundred updates of a 500-line document killed at one of its writes or at a random
// moment; after each, the next start finds every article and journal either wholly posted or
// not at all, and names the document when it put the run back.
TEST_F(StockUpdateRecoveryTest, DISABLED_KilledUpdates) {
  if (qEnvironmentVariable(kWorkerVariable).isEmpty()) {
    GTEST_SKIP() << "started only by the kill test";
  }
  const QString folder = dataFolder();
  const QHash<QString, QByteArray> base = testing_support::FolderSnapshot(folder);
  auto killedRun = [](int step, qint64 delayMicroseconds) {
    testing_support::RunKilledPosting(step, delayMicroseconds, [] { return PostDocument(); });
  };
  QElapsedTimer timer;
  timer.start();
  killedRun(-1, -1);
  const qint64 wholeRun = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
  QRandomGenerator random(4711);
  int undone = 0, posted = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    testing_support::ReportWorkerProgress("killed stock update", run);
    Restore(folder, base);
    // Every third run at a write (the first notes, then spread over the run), the rest at random.
    if (run % 3 == 0)
      killedRun(run < 30 ? run / 3 + 1 : 1 + int(random.bounded(3 * kLines)), -1);
    else
      killedRun(-1, qint64(random.bounded(double(wholeRun) * 1.2)));
    port.clear();
    const bool leftOver = QFile::exists(documents::PostingJournalFileName());
    ASSERT_TRUE(documents::RecoverInterruptedPosting());
    bool whole = false;
    ExpectWholeOrNone(whole);
    if (whole)
      ++posted;
    else
      ++undone;
    if (leftOver && !whole) {
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("2026: N. 7/A")))
          << port.messageTexts()[0].toStdString();
    }
  }
  // The kills landed inside the runs, and some runs had ended.
  EXPECT_GT(undone, 10);
  std::printf("%d of %d killed updates put back, %d whole\n", undone, kKills, posted);
}

}  // namespace stock_update_recovery_test
