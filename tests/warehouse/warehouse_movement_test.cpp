// The warehouses of the lines: the movement dialog's rows and checks, the move between two
// warehouses, and the active warehouse's code.
#include "warehouse/warehouse_movement.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "stock_update_fixture.h"

using namespace warehouse;
using warehouse_testing::StockUpdateTest;

namespace {

// The lines are VITE, 3 pieces, and DADO, 4 pieces, both in warehouse 1. Only the first gets a
// last cost, so the postings can show 5 for one and 0 for the other. Collecting the warehouses is
// left to the tests.
class WarehouseMovementTest : public StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    addMoveLines();
    documents::Doc().CurrentDocLines->REC.CstUlt = 5;
  }
};

TEST_F(WarehouseMovementTest, TwoWarehousesPresetTheTargetAndBadRowsAreMarked) {
  CollectLineWarehouses();
  // One entry a line, each closed by a bar.
  EXPECT_EQ(WarehouseMovement().LineWarehouseList, QStringLiteral("1|1|"));
  MovementDialogModel m;
  ASSERT_EQ(PrepareMovementDialog(MovementType::Move, m), QString());
  ASSERT_EQ(m.rows.size(), 2);
  EXPECT_EQ(m.rows[0].source, QStringLiteral("1-Mag. Centrale"));
  EXPECT_EQ(m.rows[0].target, QStringLiteral("2-Mag. Nord"));
  EXPECT_FALSE(m.rows[0].bad);
  // DADO has no stock of its own in warehouse 1: 4 above it.
  EXPECT_TRUE(m.rows[1].bad);
  EXPECT_TRUE(m.anyBad());
  // Writing the text does not check the row, so the check is run by hand before the mark is read
  // again.
  m.rows[0].target = QStringLiteral("1");
  ValidateMovementRow(m, 0);
  EXPECT_TRUE(m.rows[0].bad) << "source equal to target";
  m.rows[0].target = QStringLiteral("7");
  ValidateMovementRow(m, 0);
  EXPECT_TRUE(m.rows[0].bad) << "no such warehouse";
}

TEST_F(WarehouseMovementTest, AMoveKeepsTheTotalAndMovesARowAboveTheSourceStock) {
  CollectLineWarehouses();
  MovementDialogModel m;
  ASSERT_EQ(PrepareMovementDialog(MovementType::Move, m), QString());
  // Called without the dialog, with both parts left on. VITE goes from 10 to 7 in warehouse 1 and
  // from 0 to 3 in warehouse 2, so its total stays 10.
  MoveGoodsBetweenWarehouses(m, QStringLiteral("15"), 12, 12, 2026, QString());
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 10);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), 7);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 2), 3);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("DADO"), 1), -4);  // marked "*", moved all the same
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("DADO"), 2), 4);
  QStringList moves;
  for (const REC_PNOT2v& p : journal(JournalKind::Warehouse))
    moves << QStringLiteral("%1 %2 %3 %4").arg(p.TpMovPN).arg(p.nBolFat, p.CodArt3.trimmed()).arg(p.PnCosto);
  // All the loads come before the first unload, and the document number 15 gets the prefix of its
  // part. The last number is the line's last cost, not its price of 10.
  EXPECT_EQ(moves, QStringList({"12 CM-15 VITE 5", "12 CM-15 DADO 0", "13 SM-15 VITE 5", "13 SM-15 DADO 0"}));
  EXPECT_EQ(journal(JournalKind::Warehouse).first().ForCli, QStringLiteral("Spostamento merce fra magazzini"));
  // The document keeps its own prices.
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.PRZ, 10);
}

// A move with neither part kept posts nothing and tells of no move made.
TEST_F(WarehouseMovementTest, AMoveWithNeitherPartPostsNothing) {
  CollectLineWarehouses();
  MovementDialogModel m;
  ASSERT_EQ(PrepareMovementDialog(MovementType::Move, m), QString());
  // The window disables its button in this case; here the move itself has to stop, without a
  // question or a message.
  m.load = m.unload = false;
  MoveGoodsBetweenWarehouses(m, QStringLiteral("15"), 12, 12, 2026, QString());
  EXPECT_TRUE(journal(JournalKind::Warehouse).isEmpty());
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), 10);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(WarehouseMovementTest, UnloadChoicesGoBackToTheLines) {
  CollectLineWarehouses();
  MovementDialogModel m;
  ASSERT_EQ(PrepareMovementDialog(MovementType::UnloadFrom, m), QString());
  // A bare number is enough: the check turns it into the full caption. The chosen list then
  // carries it to the second document line, the one behind rows[1].
  m.rows[1].source = QStringLiteral("2");
  ValidateMovementRow(m, 1);
  EXPECT_EQ(m.rows[1].source, QStringLiteral("2-Mag. Nord"));
  ApplyLineWarehouses(ChosenWarehouseList(m));
  EXPECT_EQ(documents::Doc().CurrentDocLines->Pasucc->REC.CodProd3, 2);
}

TEST_F(WarehouseMovementTest, TheDialogDoesNotOpenWithoutWarehousesOrLines) {
  MovementDialogModel m;
  // The lines are still there, so the refusal can only come from the missing warehouses. The count
  // is put back before the lines are freed, which leaves the second refusal a single cause too.
  storage::ArticlesArchive()->DAT.NumMagazzini = 0;
  EXPECT_EQ(PrepareMovementDialog(MovementType::Move, m),
            QStringLiteral("Magazzini dopo la \"Quantità Attuale\" non definiti"));
  storage::ArticlesArchive()->DAT.NumMagazzini = 2;
  documents::FreeDocumentLines();
  EXPECT_EQ(PrepareMovementDialog(MovementType::Move, m),
            QStringLiteral("Selezionare prima gli articoli nel dettaglio"));
}

TEST_F(WarehouseMovementTest, TheActiveWarehouseCodeGoesBothWays) {
  struct Case {
    int code, index;
    bool on;
    int back;
  };
  // A code from 1000 up means switched off, with the index added to 1000. So 1003 asks for index
  // 3, is cut to 2 and comes back as 1002, while -5 becomes index 0, switched off, and comes back
  // as 1000.
  for (const Case& c :
       {Case{1003, 2, false, 1002}, Case{1, 1, true, 1}, Case{-5, 0, false, 1000}, Case{1001, 1, false, 1001}}) {
    SCOPED_TRACE(c.code);
    SetActiveWarehouse(c.code);  // the index is clamped to the two warehouses
    EXPECT_EQ(WarehouseMovement().ActiveWarehouseIndex, c.index);
    EXPECT_EQ(WarehouseMovement().ActiveWarehouseOn, c.on);
    EXPECT_EQ(GetActiveWarehouseCode(), c.back);
  }
  // With four warehouses index 3 is in range, so the same code now comes back unchanged.
  storage::ArticlesArchive()->DAT.NumMagazzini = 4;
  SetActiveWarehouse(1003);
  EXPECT_EQ(WarehouseMovement().ActiveWarehouseIndex, 3);
  EXPECT_FALSE(WarehouseMovement().ActiveWarehouseOn);
  EXPECT_EQ(GetActiveWarehouseCode(), 1003);
  EXPECT_EQ(GetActiveWarehouseCaption(), QStringLiteral("--> Nessun Magazzino Attivo <--"));
  // The lock wins over the stored choice: the code is 2 although index 3, switched off, was set
  // above.
  core::SystemData().LockSourceWarehouse = true;
  core::SystemData().LockedSourceWarehouse = 2;
  EXPECT_EQ(GetActiveWarehouseCode(), 2);
  // Under the lock the choice is refused, yet the caller's code is still overwritten, from 1003 to
  // the locked 2.
  int code = 1003;
  EXPECT_FALSE(ChooseActiveWarehouse(code));
  EXPECT_EQ(code, 2);
}

}  // namespace
