// Two stations posting to one year's stock-quantity journal and saving bills of materials into
// one chain file at the same time: no posting is lost or numbered twice, and no chain record is
// given to two bills.
#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <climits>

#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/state.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"
#include "support/scripted_ui_port.h"
#include "support/worker_processes.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"

namespace {

namespace warehouse_station_worker {
// The station process posts this many times and the parent counts on it: two stations give 2 * 30
// = 60 postings.
constexpr int kRounds = 30;
const char* const kFolderVariable = "BRISOVAL_WAREHOUSE_WORKER_FOLDER";
const char* const kStationVariable = "BRISOVAL_WAREHOUSE_WORKER_STATION";

// Parent and stations pass the same folder here, so that all of them use one journal and one chain
// file.
void UseSharedFolder(const QString& folder) {
  core::WorkingFoldersState& w = core::WorkingFolders();
  w.DataFolder = w.SysFolder = folder;
  const core::WorkingFolder shared(core::MakeDataRelativeFolder(folder));
  w.ServerFolder = w.DocumentsFolder = w.WarehouseJournalFolder = shared;
}
}  // namespace warehouse_station_worker

using WarehouseTwoStationsTest = testing_support::DataFolderTest;

TEST_F(WarehouseTwoStationsTest, NoPostingIsLostOrNumberedTwiceAndNoChainRecordIsShared) {
  using namespace warehouse_station_worker;
  UseSharedFolder(dataFolder());
  ASSERT_TRUE(core::CreateInfoMuFile());
  // The text must match the suite and test name of the station process below, its DISABLED_ prefix
  // included; renaming one means renaming the other.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("WarehouseStationWorker.DISABLED_PostAndSaveBills"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));

  // The same codes the stations build, S1-0 to S1-29 and S2-0 to S2-29.
  QSet<QString> expected;
  for (int station = 1; station <= 2; ++station)
    for (int round = 0; round < kRounds; ++round) expected << QStringLiteral("S%1-%2").arg(station).arg(round);

  const QList<warehouse::REC_PNOT2v> postings =
      warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity);
  ASSERT_EQ(postings.size(), 2 * kRounds);
  QSet<QString> codes;
  // Which station comes next is left to chance, so only the numbers are tied to the position: the
  // first posting is 1, the last 60, and a gap or a repeat breaks the match. The codes go into a
  // set, free of order.
  for (int i = 0; i < postings.size(); ++i) {
    EXPECT_EQ(postings[i].NumPN, i + 1);
    codes << postings[i].CodArt3;
  }
  // With 60 postings and 60 different codes expected, equal sets also mean that no code was posted
  // twice.
  EXPECT_EQ(codes, expected);

  // Each posting's document text holds the first record of the bill its station saved.
  QSet<QString> components;
  for (const warehouse::REC_PNOT2v& p : postings) {
    warehouse::LoadLineBomChain(p.nBolFat.toInt());
    ASSERT_EQ(warehouse::BomStore().BomList.size(), 2) << p.CodArt3.toStdString();
    for (const warehouse::ArtcDbase& n : warehouse::BomStore().BomList)
      EXPECT_TRUE(n.Rec.CodArt.startsWith(p.CodArt3)) << "a record of another bill";
    components << warehouse::BomStore().BomList[0].Rec.CodArt;
  }
  // Two postings leading to the same chain would add the same component, and the set would hold
  // fewer than 60.
  EXPECT_EQ(components.size(), 2 * kRounds);
}

// The station process of the test above, run only when that test starts it.
TEST(WarehouseStationWorker, DISABLED_PostAndSaveBills) {
  using namespace warehouse_station_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  // An unset or non-numeric station variable reads as 0, so a run that includes disabled tests
  // without the parent's environment skips here.
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  core::ResetAllState();
  UseSharedFolder(folder);
  testing_support::JoinSharedStations(station);
  testing_support::ScriptedUiPort port;
  // Nobody sits at a station process, so a large stock of answers is queued before the rounds
  // start.
  for (int i = 0; i < 100000; ++i) port.answerNext(1);
  core::InstallUiPort(&port);
  for (int round = 0; round < kRounds; ++round) {
    testing_support::ReportWorkerProgress("round", round);
    const QString code = QStringLiteral("S%1-%2").arg(station).arg(round);
    // Each bill must hold just its own two nodes; without this the second round would save four.
    warehouse::FreeBomList();
    for (const char* part : {"-A", "-B"}) {
      warehouse::ArtcDbase node;
      node.Rec.CodArt = code + QString::fromLatin1(part);
      warehouse::BomStore().BomList.append(node);
    }
    // Starts as no record; the save puts the chain's first record here. The posting carries that
    // number as its document text, so the bill has to be saved first.
    int first = warehouse::kNoBomRecord;
    ASSERT_TRUE(warehouse::SaveLineBomChain(first, station));
    ASSERT_TRUE(warehouse::PostStockMovement({.kind = 10,
                                              .day = 1,
                                              .month = 6,
                                              .year = 2026,
                                              .quantity = 1,
                                              .amount = 0,
                                              .cost = 1,
                                              .articleCode = code,
                                              .description = {},
                                              .unit = {},
                                              .documentText = QString::number(first),
                                              .partyText = {},
                                              .prodCode0 = 0,
                                              .prodCode1 = 0,
                                              .prodCode2 = 0,
                                              .prodCode3 = 0}));
  }
  // The port is a local object, so it is taken out before it is destroyed.
  core::InstallUiPort(nullptr);
}

}  // namespace
