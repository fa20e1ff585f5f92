// The stock update over a small articles archive on disk: the stock, the statistics, both
// journals, composite articles and their components, the switches of the callers.
#include "warehouse/stock_update.h"

#include <gtest/gtest.h>

#include <QFile>

#include "session_stock_update.h"
#include "stock_update_fixture.h"

using namespace warehouse;
using warehouse_testing::StockUpdateTest;

namespace {

// A sale of 3 pieces of VITE (stock 10, warehouse 1), or its reverse.
struct SaleCase {
  bool reverse;
  double stock, stockMove, sold;
};

class StockSaleTest : public StockUpdateTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(StockSaleTest, ASaleLowersTheStockAndPostsBothJournals) {
  const SaleCase c = GetParam();
  addLine(QStringLiteral("VITE"), 3, 10);
  documents::Doc().CurrentDocLines->REC.CodProd3 = 1;
  StockUpdateRequest r = sale();
  r.negateQuantities = c.reverse;
  StockUpdate().articleWrites = 0;
  ASSERT_TRUE(UpdateSessionStock(r));
  EXPECT_EQ(StockUpdate().articleWrites, 1);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), c.stock);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), c.stock);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldSoldQuantity), c.sold);
  const QList<REC_PNOT2v> q = journal(JournalKind::StockQuantity);
  ASSERT_EQ(q.size(), 1);
  EXPECT_EQ(q[0].TpMovPN, 4);
  EXPECT_DOUBLE_EQ(q[0].QTA, c.stockMove);
  EXPECT_DOUBLE_EQ(q[0].PnImporto, 10);
  EXPECT_DOUBLE_EQ(q[0].PnCosto, c.stock);
  const QList<REC_PNOT2v> a = journal(JournalKind::Warehouse);
  ASSERT_EQ(a.size(), 1);
  EXPECT_DOUBLE_EQ(a[0].QTA, -c.stockMove);
  EXPECT_EQ(a[0].nBolFat, QStringLiteral("7"));
  EXPECT_EQ(field(QStringLiteral("VITE"), kFieldLastClients), QStringLiteral("Rossi"));
}

INSTANTIATE_TEST_SUITE_P(Sales, StockSaleTest, ::testing::Values(SaleCase{false, 7, -3, 3}, SaleCase{true, 13, 3, -3}));

// A field the shop computes from the stock (its value at the last cost) follows every sale.
TEST_F(StockUpdateTest, ASaleRecomputesTheFieldsTheShopComputesByFormula) {
  storage::PArchivio a = storage::ArticlesArchive();
  const int value = storage::FindFieldByName(a, QStringLiteral("Valore Magazzino"));
  ASSERT_LE(value, a->Arita);
  a->DatiCampi[value].LFORM = QStringLiteral("[Quantità Attuale]*[Costo Ultimo]");
  addLine(QStringLiteral("VITE"), 3, 10);
  ASSERT_TRUE(UpdateSessionStock(sale()));
  storage::PuntElem e = storage::FindElementByMainName(a, QStringLiteral("VITE"));
  QString text;
  ASSERT_TRUE(storage::ReadElementText(a, e, text));
  EXPECT_DOUBLE_EQ(core::TextToFloatDef0(storage::GetField(a, text, value), 12), 35);
  EXPECT_DOUBLE_EQ(core::TextToFloatDef0(storage::GetElementField(a, e, value), 12), 35);
}

// An archive whose current quantity is a text field: the stock update takes it as a quantity in
// the system's quantity format, so a sale of thousandths keeps them.
TEST_F(StockUpdateTest, ACurrentQuantityKeptAsTextIsPostedInTheQuantityFormat) {
  storage::PArchivio a = storage::ArticlesArchive();
  storage::INF_CAMPI& stock = a->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(a, kFieldStock))];
  stock.NUMOK = 0;
  stock.ARRNM = 0;
  core::SystemData().QuantityFormat = 15;  // three decimals
  addLine(QStringLiteral("VITE"), 0.125, 10);
  ASSERT_TRUE(UpdateSessionStock(sale()));
  EXPECT_EQ(field(QStringLiteral("VITE"), kFieldStock), QStringLiteral("9,875"));
}

TEST_F(StockUpdateTest, APurchaseOfPackagesLoadsPiecesAndShiftsTheCostsOnlyWhenTheCostChanges) {
  addLine(QStringLiteral("SCATOLA"), 2, 24);
  StockUpdateRequest r = sale();
  r.movementKind = 1;
  r.partyText = QStringLiteral("Fornitore Uno");
  ASSERT_TRUE(UpdateSessionStock(r));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldStock), 24);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldLastCost), 2);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldSecondCost), 3);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldLastLoadQuantity), 24);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldLoadedQuantity), 24);
  EXPECT_EQ(field(QStringLiteral("SCATOLA"), kFieldSuppliers), QStringLiteral("Fornitore Uno"));
  EXPECT_EQ(field(QStringLiteral("SCATOLA"), kFieldLastLoadDate), QStringLiteral("12/12/2026"));

  // At the stored cost: nothing shifts, the date of the last load is set all the same.
  documents::FreeDocumentLines();
  addLine(QStringLiteral("VITE"), 1, 5);
  r.day = 14;
  ASSERT_TRUE(UpdateSessionStock(r));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldLastCost), 5);
  EXPECT_EQ(field(QStringLiteral("VITE"), kFieldSecondCost), QString());
  EXPECT_EQ(field(QStringLiteral("VITE"), kFieldSecondCostDate), QString());
  EXPECT_EQ(field(QStringLiteral("VITE"), kFieldLastLoadDate), QStringLiteral("14/12/2026"));
}

TEST_F(StockUpdateTest, ACompositeIsTakenFromItsStockAndTheRestProducedFromItsComponents) {
  addLine(QStringLiteral("KIT"), 5, 30);
  ASSERT_TRUE(UpdateSessionStock(sale()));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("KIT"), kFieldStock), 0);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("DADO"), kFieldStock), 44);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("RONDELLA"), kFieldStock), 47);
  QStringList moves;
  for (const REC_PNOT2v& p : journal(JournalKind::Warehouse))
    moves << QStringLiteral("%1 %2 %3").arg(p.TpMovPN).arg(p.CodArt3.trimmed()).arg(p.QTA);
  EXPECT_EQ(moves, QStringList({"4 KIT 2", "6 KIT 3", "4 KIT 3", "7 DADO 6", "7 RONDELLA 3"}));
}

TEST_F(StockUpdateTest, ACompositeWithNegativeStockIsProducedWhole) {
  addLine(QStringLiteral("KIT"), 5, 30);
  // KIT at -2: nothing to take from its stock.
  {
    ExplosionSuspension suspended;
    documents::ARTC* minus = documents::NewDocumentLine();
    minus->REC.CODART = QStringLiteral("KIT");
    minus->REC.QTA1 = 4;
    StockUpdateRequest r = sale();
    r.firstLine = minus;
    r.movementKind = 9;  // a stock change that does not lower the stock, of -4
    minus->REC.QTA1 = -4;
    ASSERT_TRUE(UpdateSessionStock(r));
    delete minus;
  }
  ASSERT_DOUBLE_EQ(number(QStringLiteral("KIT"), kFieldStock), -2);
  const int before = int(journal(JournalKind::Warehouse).size());
  ASSERT_TRUE(UpdateSessionStock(sale()));
  QStringList moves;
  const QList<REC_PNOT2v> all = journal(JournalKind::Warehouse);
  for (int i = before; i < all.size(); ++i)
    moves << QStringLiteral("%1 %2 %3").arg(all[i].TpMovPN).arg(all[i].CodArt3.trimmed()).arg(all[i].QTA);
  EXPECT_EQ(moves, QStringList({"6 KIT 5", "4 KIT 5", "7 DADO 10", "7 RONDELLA 5"}));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("KIT"), kFieldStock), -2);
}

TEST_F(StockUpdateTest, ABillThatContainsItselfStops) {
  core::SystemData().ProductionUsesStock = false;
  addLine(QStringLiteral("LOOP"), 1, 10);
  addLine(QStringLiteral("VITE"), 1, 10);
  ASSERT_TRUE(UpdateSessionStock(sale()));
  // The load and sale of the article itself; its components below stop at the twelfth level.
  QStringList moves;
  for (const REC_PNOT2v& p : journal(JournalKind::Warehouse))
    moves << QStringLiteral("%1 %2").arg(p.TpMovPN).arg(p.CodArt3.trimmed());
  EXPECT_EQ(moves.mid(0, 2), QStringList({"6 LOOP", "4 LOOP"}));
  EXPECT_FALSE(moves.contains(QStringLiteral("4 VITE")));  // the remaining lines are skipped
}

TEST_F(StockUpdateTest, ALineWithoutCodeMovesTheNoStockArticleAndADeferredInvoiceOnlyPostsTheJournal) {
  addLine(QString(), 2, 15);
  ASSERT_TRUE(UpdateSessionStock(sale()));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("ART-NO-MAG"), kFieldStock), -2);

  documents::FreeDocumentLines();
  addLine(QStringLiteral("VITE"), 3, 10);
  StockUpdateRequest r = sale();
  r.moveStock = false;
  r.deferredInvoice = true;
  const int before = int(journal(JournalKind::StockQuantity).size());
  ASSERT_TRUE(UpdateSessionStock(r));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 10);
  EXPECT_EQ(journal(JournalKind::StockQuantity).size(), before);
  EXPECT_EQ(journal(JournalKind::Warehouse).last().TpMovPN, 3);
}

// 100 pieces sold at 0,50 with VAT at 22 %: the sold value is the price without VAT, taken out
// only when the sale prices include it; both sale dates are written, the last one moves on.
TEST_F(StockUpdateTest, TheSoldValueLosesTheVatOnlyWhenThePricesIncludeIt) {
  struct Case {
    bool pricesIncludeVat;
    double soldValue;
  };
  for (const Case c : {Case{false, 50}, Case{true, 50 / 1.22}}) {
    SCOPED_TRACE(c.pricesIncludeVat);
    core::SystemData().SalePricesIncludeVat = c.pricesIncludeVat;
    const double before = number(QStringLiteral("DADO"), kFieldSoldValue);
    addLine(QStringLiteral("DADO"), 100, 0.5);
    documents::Doc().CurrentDocLines->REC.IVA3 = 22;
    ASSERT_TRUE(UpdateSessionStock(sale()));
    documents::FreeDocumentLines();
    EXPECT_NEAR(number(QStringLiteral("DADO"), kFieldSoldValue) - before, c.soldValue, 0.01);
    EXPECT_EQ(field(QStringLiteral("DADO"), kFieldFirstSaleDate), QStringLiteral("12/12/2026"));
    // A sale dated before the stored last sale leaves it.
    EXPECT_EQ(field(QStringLiteral("DADO"), kFieldLastSaleDate),
              c.pricesIncludeVat ? QStringLiteral("15/12/2026") : QStringLiteral("12/12/2026"));
    StockUpdateRequest later = sale();
    later.day = 15;
    addLine(QStringLiteral("DADO"), 1, 0.5);
    ASSERT_TRUE(UpdateSessionStock(later));
    documents::FreeDocumentLines();
    EXPECT_EQ(field(QStringLiteral("DADO"), kFieldFirstSaleDate), QStringLiteral("12/12/2026"));
    EXPECT_EQ(field(QStringLiteral("DADO"), kFieldLastSaleDate), QStringLiteral("15/12/2026"));
    // The sale journal's amount is the same value.
    EXPECT_NEAR(journal(JournalKind::Warehouse).first().PnImporto * 100, c.soldValue, 0.01);
    DeleteJournalFile(2026, JournalKind::Warehouse);
    DeleteJournalFile(2026, JournalKind::StockQuantity);
  }
}

// The records of a sale's articles are noted for the undo in one synced write before the first is
// rewritten, not one a line: a sale of four lines waits for the disk as often as a sale of one.
TEST_F(StockUpdateTest, ASaleOfManyLinesWaitsForTheDiskAsOftenAsASaleOfOne) {
  const auto syncsOf = [](const QStringList& codes) {
    documents::FreeDocumentLines();
    for (const QString& code : codes) addLine(code, 1, 10);
    const qint64 before = core::DataSyncCount();
    EXPECT_TRUE(UpdateSessionStock(sale()));
    return core::DataSyncCount() - before;
  };
  syncsOf({QStringLiteral("VITE")});  // the year's journals made
  const qint64 one = syncsOf({QStringLiteral("VITE")});
  EXPECT_GT(one, 0);
  EXPECT_EQ(
      syncsOf({QStringLiteral("VITE"), QStringLiteral("DADO"), QStringLiteral("RONDELLA"), QStringLiteral("SCATOLA")}),
      one);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 7);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("DADO"), kFieldStock), 49);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("RONDELLA"), kFieldStock), 49);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("SCATOLA"), kFieldStock), -1);
  EXPECT_EQ(journal(JournalKind::Warehouse).size(), 6);
}

TEST_F(StockUpdateTest, WithoutTheArticlesArchiveNothingIsDone) {
  addLine(QStringLiteral("VITE"), 3, 10);
  ASSERT_TRUE(QFile::remove(storage::ArchiveRecordFilePath(storage::ArticlesArchive())));
  EXPECT_FALSE(UpdateSessionStock(sale()));
  EXPECT_TRUE(journal(JournalKind::Warehouse).isEmpty());
}

}  // namespace
