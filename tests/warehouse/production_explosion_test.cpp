// The production explosion: components by level, stock of sub-assemblies, the summary's product
// references and the maximum producible.
#include "warehouse/production_explosion.h"

#include <gtest/gtest.h>

#include "core/binary_record.h"
#include "core/number_format.h"
#include "core/text_file.h"
#include "storage/archive_load.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"
#include "warehouse/bom_store.h"

using namespace warehouse;

namespace {

// Puts six articles, their stock and their bills of materials into the data folder, then checks
// what the explosion, the merge of its details and the maximum producible make of them. SetUp runs
// stock(), which writes and loads the article archive, saves one chain for each bill through
// saveBill() and last writes the key file that leads from an article to its chain. The bills pass
// through the one list in BomStore(), so they are saved one at a time. A test that needs other
// quantities calls stock() again, which rewrites everything.
class ProductionExplosionTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The base SetUp has to run first, as the archives go into its folder. The quantities follow
    // the order of the codes: 100 VITE, 50 PIANO and 3 GAMBA.
    stock({"0", "0", "100", "0", "50", "3"});
  }
  // Articles 1 TAVOLO (3 GAMBA + 1 PIANO), 2 SEDIA (4 GAMBA), 3 VITE, 4 ANELLO (itself),
  // 5 PIANO, 6 GAMBA (2 VITE); the stock of each as given.
  void stock(const std::array<const char*, 6>& quantities) {
    static const testing_support::LayoutField fields[] = {
        {"Codice Articolo", 16}, {"Descrizione", 40}, {"Quantità Attuale", 12, 22}};
    const char* codes[] = {"TAVOLO", "SEDIA", "VITE", "ANELLO", "PIANO", "GAMBA"};
    QList<QStringList> rows;
    for (int i = 0; i < 6; ++i)
      rows << QStringList{QString::fromLatin1(codes[i]), QString::fromLatin1(codes[i]).toLower(),
                          QString::fromLatin1(quantities[std::size_t(i)])};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, rows, 7, storage::AArticoli78, 4);
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures may
    // just follow from this one.
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    // Indexed by article number, so slot 0 stands for no article. VITE and PIANO have no bill and
    // keep kNoBomRecord.
    std::array<int, 7> first;
    first.fill(kNoBomRecord);
    saveBill(first[1], 1, {{"GAMBA", 3}, {"PIANO", 1}});
    saveBill(first[2], 2, {{"GAMBA", 4}});
    // ANELLO is its own component, so its explosion meets no article without a bill and only the
    // level limit ends it.
    saveBill(first[4], 4, {{"ANELLO", 1}});
    saveBill(first[6], 6, {{"VITE", 2}});
    core::BinaryRecord keys(7 * 4);
    // One 32-bit integer an article, at four times its number: GAMBA, article 6, is at byte 24.
    // The chains must be saved before this, since saving them fills in the first records.
    for (int id = 0; id < 7; ++id) keys.setI32(4 * id, first[std::size_t(id)]);
    ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
  }
  // Saves one bill and hands back its first record through the reference. The shared list is
  // emptied before, so that no leftover node joins this bill, and again after, so that none
  // reaches the explosions.
  static void saveBill(int& first, int compound, const QList<std::pair<const char*, double>>& components) {
    FreeBomList();
    for (const auto& [code, qta] : components) {
      ArtcDbase node;
      node.Rec.CodArt = QString::fromLatin1(code);
      node.Rec.UM3 = QStringLiteral("PZ");
      node.Rec.Qta = qta;
      BomStore().BomList.append(node);
    }
    SaveBomChain(first, BomMasterChainFile(), compound);
    FreeBomList();
  }
  // Keeps only the quantity of each total, so the comparisons say nothing about its other fields.
  static QMap<QString, double> totals(const ProductionExplosion& e) {
    QMap<QString, double> t;
    for (auto it = e.totals.constBegin(); it != e.totals.constEnd(); ++it) t.insert(it.key(), it->quantity);
    return t;
  }
  static ProductionLine line(const char* code, double quantity) {
    return {QString::fromLatin1(code), QString(), QStringLiteral("PZ"), quantity};
  }
};

TEST_F(ProductionExplosionTest, ComponentsAreCountedDownToTheChosenLevel) {
  // 2 TAVOLO need 2 x 3 = 6 GAMBA, which become 6 x 2 = 12 VITE. GAMBA itself is missing from the
  // totals because it was exploded.
  EXPECT_EQ(totals(ExplodeProduction({line("TAVOLO", 2)}, 12, false, false)),
            (QMap<QString, double>{{QStringLiteral("PIANO"), 2}, {QStringLiteral("VITE"), 12}}));
  EXPECT_EQ(totals(ExplodeProduction({line("TAVOLO", 2)}, 1, false, false)),
            (QMap<QString, double>{{QStringLiteral("GAMBA"), 6}, {QStringLiteral("PIANO"), 2}}))
      << "level 1 explodes the finished products only";
  EXPECT_EQ(totals(ExplodeProduction({line("VITE", 5)}, 12, false, false)),
            (QMap<QString, double>{{QStringLiteral("VITE"), 5}}))
      << "a product without a bill of materials counts as itself";
  EXPECT_TRUE(ExplodeProduction({line("ANELLO", 1)}, 12, false, false).totals.isEmpty())
      << "components past level 12 are not counted";
}

TEST_F(ProductionExplosionTest, ASubAssemblyIsTakenFromStockBeforeItIsExploded) {
  // 5 GAMBA needed (SEDIA 1 x 4 + ...): with 3 in stock, 3 are taken and 2 exploded into 4 VITE.
  const ProductionExplosion e = ExplodeProduction({line("TAVOLO", 1), line("SEDIA", 0.5)}, 12, true, true);
  EXPECT_EQ(totals(e), (QMap<QString, double>{
                           {QStringLiteral("GAMBA"), 3}, {QStringLiteral("PIANO"), 1}, {QStringLiteral("VITE"), 4}}));
}

TEST_F(ProductionExplosionTest, TheSummaryNamesTheProductsEachComponentServes) {
  ProductionExplosion e = ExplodeProduction({line("TAVOLO", 1), line("SEDIA", 1)}, 1, false, true);
  MergeProductionDetails(e.details);
  QStringList rows;
  for (const ProductionDetail& d : e.details)
    if (d.valid) rows << d.code + u' ' + QString::number(d.quantity) + u' ' + d.products;
  // GAMBA adds up 3 for the table and 4 for the chair, and its reference joins both products.
  EXPECT_EQ(rows, QStringList({QStringLiteral("PIANO 1 1"), QStringLiteral("GAMBA 7 1-2")}));
}

TEST_F(ProductionExplosionTest, TheMaximumProducibleAndTheExistingStock) {
  MaximumProduction none = MaximumProducible({line("VITE", 1)}, 12);
  EXPECT_EQ(none.minimum, 100);
  MaximumProduction table = MaximumProducible({line("TAVOLO", 1)}, 12);
  // The 3 GAMBA in stock do not count here: worth 6 VITE, they would raise the result to 106 / 6.
  EXPECT_NEAR(table.minimum, 100.0 / 6, 1e-9) << "100 VITE for 6 a table limit it, not the 50 PIANO";
  // The text drops the fraction: 16.67 tables are 16 whole ones.
  EXPECT_EQ(table.text(), QStringLiteral("16"));
  EXPECT_EQ(table.limitingText(), QStringLiteral("Art. Insuff. VITE"));
  stock({"0", "0", "0", "0", "50", "3"});
  const MaximumProduction zero = MaximumProducible({line("TAVOLO", 1)}, 12);
  EXPECT_EQ(zero.minimum, 0);
  EXPECT_EQ(zero.limitingText(), QStringLiteral("Art. Insuff. VITE"));
  QList<ProductionLine> lines{line("PIANO", 80), line("GAMBA", 2)};
  // PIANO goes from 80 to 80 - 50 = 30. For GAMBA 2 - 3 would be negative, so the line stops at 0.
  SubtractExistingStock(lines);
  EXPECT_EQ(lines[0].quantity, 30);
  EXPECT_EQ(lines[1].quantity, 0);
  // 25 pieces in packages of 10 are 2.5 packages: false rounds up to whole packages, true keeps
  // the fraction.
  EXPECT_EQ(QuantityInPackages(25, 10, false), 3);
  EXPECT_EQ(QuantityInPackages(25, 10, true), 2.5);
  EXPECT_EQ(MaximumProduction{}.text(), core::FormatInteger(10000000000LL)) << "no component limits";
}

}  // namespace
