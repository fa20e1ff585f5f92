// Sale row pricing: bands, price lists, quantity tables, quantity discounts, formula columns,
// typed amounts, "Assegna il totale uguale a ...", "Inverti Quantità", Lire and Euro, duplicates.
#include "retail/sale_line_pricing.h"

#include <gtest/gtest.h>

#include "../storage/archive_fixture.h"
#include "core/cost_scramble.h"
#include "core/system_data.h"
#include "masters/line_article_price.h"
#include "masters/price_tables.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "support/layout_archive.h"
#include "support/quantity_price_table.h"

namespace {

using retail::SaleRow;

// The order matters: WriteLayoutArchive gets each article below as a plain list of values, the nth
// value belonging to the nth field here, so a field added or moved needs the same change in both
// articles.
const testing_support::LayoutField kFields[] = {{"Codice Articolo", 10},
                                                {"Descrizione", 30},
                                                {"IVA", 5, 14},
                                                {"Prezzo 1", 10, 12},
                                                {"Prezzo 2", 10, 12},
                                                {"Prezzo 3", 10, 12},
                                                {"Costo Ultimo", 10, 12},
                                                {"Sconti sulle Vendite", 20},
                                                {"Pezzi x Confezione", 20},
                                                {"Q.tà di default", 6, 14},
                                                {"Tabella Prezzi x Quantità", 4}};

// Gives the tests a small archive of two articles, a shirt with three price lists and screws with
// quantity discounts, plus pricing settings reset to their defaults. A test picks its current
// article with UseArticle, sets the modes it needs, then calls the pricing functions on single
// rows or on a grid.
class SaleLinePricingTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // Parameters and pricing state live outside the fixture, so a list or mode chosen by one test
    // would carry over into the next without these two assignments.
    retail::RetailParams() = retail::RetailParameters{};
    retail::SalePricing() = retail::SalePricingState{};
    // The shirt's discount text "10 -3 5" holds both kinds of band: a positive entry is a
    // discount, a negative one points to a price list, so -3 means "Prezzo 3". For the screws, "0
    // 5 10" pairs with the thresholds "5 10 50" of the next field.
    testing_support::WriteLayoutArchive(
        QStringLiteral("ARTICOLI"), kFields,
        {{"CAMICIA", "Camicia di lino", "22", "30", "27", "25", "12", "10 -3 5", "", "", "3"},
         {"VITI", "Viti 4x30", "22", "0,10", "", "", "0,04", "0 5 10", "5 10 50", "100", ""}},
        7, storage::AArticoli78, 4);
    // A failed load here is fatal, so googletest skips the test body instead of letting it run on
    // an absent archive.
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  void TearDown() override {
    // The current article points into the archive's linked list, so it is dropped before the base
    // class tears down.
    masters::SetCurrentArticle(nullptr);
    ArchiveTest::TearDown();
  }
  // Makes the nth article current, counting from 1: the shirt is 1, the screws are 2. It follows
  // the Psucc links n-1 times, and an n past the end leaves no current article.
  static void UseArticle(int n) {
    storage::PuntElem e = storage::ArticlesArchive()->PE;
    for (int i = 1; i < n && e; ++i) e = e->Psucc;
    masters::SetCurrentArticle(e);
  }
  // Builds a row whose code, ART, is in neither archive record, so a test that needs the row tied
  // to an article must change the code or rely on the current one. Formula columns are computed
  // here as well, so their parameters have to be set before the call.
  static SaleRow Row(const QString& qty, const QString& price, const QString& discount = QString()) {
    SaleRow row;
    row[retail::kSaleCode] = QStringLiteral("ART");
    row[retail::kSaleDescription] = QStringLiteral("Articolo");
    row[retail::kSaleQuantity] = qty;
    row[retail::kSalePrice] = price;
    row[retail::kSaleDiscount] = discount;
    retail::RecalcSaleRow(row);
    return row;
  }
};

TEST_F(SaleLinePricingTest, BandsChooseTheListOrTheDiscount) {
  UseArticle(1);
  // In this mode SalePriceList is read as a position in the article's discount text, not as a list
  // number: 2 gives 25 here, through the entry -3, while the next test gets 27 from list 2.
  retail::RetailParams().DocLineDiscountMode = 3;
  struct Case {
    int band;
    const char* price;
    const char* discount;
  };
  // Band 1 keeps list 1 and takes 10 as discount. Band 4 lies beyond the three entries and is
  // expected to use the last one, 5.
  for (const Case& c : {Case{2, "25", ""}, Case{1, "30", "10"}, Case{4, "30", "5"}}) {
    retail::SalePricing().SalePriceList = c.band;
    EXPECT_EQ(retail::SaleLinePrice(QStringLiteral("1"), false).remove(QLatin1Char(',')).toDouble(),
              QString::fromLatin1(c.price).toDouble())
        << c.band;
    EXPECT_EQ(retail::SaleLineDiscount(), QString::fromLatin1(c.discount)) << c.band;
  }
}

TEST_F(SaleLinePricingTest, ListsAndTheLastCostNeverFromAQuantityTable) {
  UseArticle(1);
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().SingleQtyPriceTablePerArticle = false;  // table 3 of the article, not written
  struct Case {
    int list;
    const char* price;
  };
  // List 7 is the last cost. List 6 has no field in this layout and gives a blank price, while 9
  // falls back to list 1.
  for (const Case& c : {Case{2, "27"}, Case{6, ""}, Case{7, "12"}, Case{9, "30"}}) {
    retail::SalePricing().SalePriceList = c.list;
    // Starts as true so that the check below proves the call itself wrote false.
    bool fromTable = true;
    EXPECT_EQ(retail::SaleLinePrice(QStringLiteral("1"), false, &fromTable).trimmed(), QString::fromLatin1(c.price))
        << c.list;
    EXPECT_FALSE(fromTable) << c.list;
  }
}

// "prezzo inferiore" at the counter: the shirt's table (28 from one piece, 26 from ten) gives
// way to a price list that asks less.
TEST_F(SaleLinePricingTest, WithTheLowerPriceTheTableGivesWayToACheaperList) {
  UseArticle(1);
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().SingleQtyPriceTablePerArticle = false;  // the article's table 3
  core::SystemData().QtyPriceLowerPrice = true;
  // The number 3 must match the shirt's "Tabella Prezzi x Quantità" value, which is how the
  // article finds its table. Each pair is a starting quantity and its price.
  ASSERT_TRUE(testing_support::WriteQuantityPriceTable(
      3, {{QStringLiteral("0"), QStringLiteral("28")}, {QStringLiteral("10"), QStringLiteral("26")}}));
  struct Case {
    int list;
    const char* quantity;
    double price;
    bool fromTable;
  };
  const auto expect = [](const Case& c) {
    SCOPED_TRACE(c.list);
    retail::SalePricing().SalePriceList = c.list;
    bool fromTable = false;
    EXPECT_DOUBLE_EQ(
        retail::SaleLinePrice(QString::fromLatin1(c.quantity), false, &fromTable).replace(u',', u'.').toDouble(),
        c.price);
    EXPECT_EQ(fromTable, c.fromTable);
  };
  // For one piece the table's 28 beats list 1 at 30 but loses to list 2 at 27. For ten pieces its
  // 26 beats 30 but loses to list 3 at 25.
  for (const Case& c :
       {Case{1, "1", 28, true}, Case{2, "1", 27, false}, Case{1, "10", 26, true}, Case{3, "10", 25, false}})
    expect(c);
  // A quantity typed into the row reprices it from the table; the last cost keeps its price.
  for (const Case& c : {Case{1, "12", 26, true}, Case{7, "12", 5, false}}) {
    SCOPED_TRACE(c.list);
    retail::SalePricing().SalePriceList = c.list;
    SaleRow row = Row(QString::fromLatin1(c.quantity), QStringLiteral("5"));
    // Row() wrote ART, so the code is replaced with that of the article owning the table. With
    // list 1, twelve pieces fall in the step from ten and the typed 5 becomes 26, even though 5 is
    // lower: the typed price does not take part in the comparison.
    row[retail::kSaleCode] = QStringLiteral("CAMICIA");
    EXPECT_EQ(retail::RepriceFromQuantityTable(row), c.fromTable);
    EXPECT_DOUBLE_EQ(row[retail::kSalePrice].replace(u',', u'.').toDouble(), c.price);
  }
  // Unticked, as in a new installation, the table's price stands over the cheaper lists too.
  core::SystemData().QtyPriceLowerPrice = false;
  for (const Case& c : {Case{2, "1", 28, true}, Case{3, "10", 26, true}}) expect(c);
}

TEST_F(SaleLinePricingTest, QuantityDiscountsFollowTheThresholds) {
  UseArticle(2);
  struct Case {
    double quantity;
    const char* discount;
  };
  // With thresholds 5, 10 and 50, a quantity of 3 meets the entry 0, which comes back as blank
  // text, not "0". 8 gets 5, 20 gets 10, and 80, beyond the last threshold, keeps the last
  // discount.
  for (const Case& c : {Case{3, ""}, Case{8, "5"}, Case{20, "10"}, Case{80, "10"}})
    EXPECT_EQ(retail::QuantityDiscount(c.quantity), QString::fromLatin1(c.discount)) << c.quantity;
  // The screws carry their own default quantity, 100. The shirt's field is blank, so the general
  // parameter set below supplies the 1.
  EXPECT_EQ(retail::SaleDefaultQuantity(), QStringLiteral("100"));
  UseArticle(1);
  retail::RetailParams().DefaultLineQuantity = 1;
  EXPECT_EQ(retail::SaleDefaultQuantity(), QStringLiteral("1"));
}

TEST_F(SaleLinePricingTest, FormulaColumnsComputeOrStayBlank) {
  retail::RetailParams().ComputeExtraColumns = true;
  retail::RetailParams().ExtraColumnDefaults[0] = QStringLiteral("$pr*$qt");
  retail::RetailParams().ExtraColumnFormats[0] = 12;
  // A formula whose result is zero must leave the cell blank instead of showing a 0.
  retail::RetailParams().ExtraColumnDefaults[1] = QStringLiteral("$qt*0");
  retail::RetailParams().ExtraColumnDefaults[2] = QStringLiteral("fisso");
  SaleRow row = Row(QStringLiteral("4"), QStringLiteral("2,50"));
  row[retail::kSaleExtra1 + 2] = QStringLiteral("testo");
  // Row() already recalculated once, before "testo" was typed; this second pass shows that the
  // default "fisso" does not overwrite it.
  retail::RecalcSaleRow(row);
  EXPECT_EQ(row[retail::kSaleExtra1], QStringLiteral("10,00"));
  EXPECT_EQ(row[retail::kSaleExtra1 + 1], QString());
  EXPECT_EQ(row[retail::kSaleExtra1 + 2], QStringLiteral("testo"));  // no variables: kept
  EXPECT_EQ(row[retail::kSaleAmount], QStringLiteral("10,00"));
}

TEST_F(SaleLinePricingTest, AssignTotalByDiscountOnOneRow) {
  retail::SaleGrid grid;
  grid.rows << Row(QStringLiteral("3"), QStringLiteral("10,00"));
  retail::AssignTotalRequest request;
  // The row is worth 3 x 10,00 = 30, so reaching 27 takes a discount of 10 %.
  request.target = 27;
  request.byPrice = false;
  retail::AssignSaleTotal(grid, request);
  EXPECT_EQ(grid.row(1)[retail::kSaleDiscount], QStringLiteral("10"));
  EXPECT_EQ(grid.row(1)[retail::kSaleAmount], QStringLiteral("27,00"));
  // by price on all rows reaches the target too
  grid.rows << Row(QStringLiteral("1"), QStringLiteral("5,00"));
  request.target = 40;
  request.byPrice = true;
  request.currentRowOnly = false;
  retail::AssignSaleTotal(grid, request);
  // The two rows total 27 + 5 = 32 before the call. The tolerance of half a cent leaves room for
  // the rounding of prices and amounts.
  EXPECT_NEAR(grid.total(), 40, 0.005);
}

TEST_F(SaleLinePricingTest, InvertingTwiceRestoresQuantitiesAndTotals) {
  retail::SaleGrid grid;
  grid.rows << Row(QStringLiteral("3"), QStringLiteral("10,00"))
            << Row(QStringLiteral("2"), QStringLiteral("1,50"), QStringLiteral("10")) << SaleRow{};
  // 30,00 plus 2 x 1,50 less 10 % makes 32,70. The blank third row adds nothing and is not counted
  // among the inverted ones, hence the 2 below.
  const double total = grid.total();
  EXPECT_EQ(retail::InvertSaleQuantities(grid), 2);
  EXPECT_DOUBLE_EQ(grid.total(), -total);
  retail::InvertSaleQuantities(grid);
  EXPECT_EQ(grid.row(1)[retail::kSaleQuantity], QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(grid.total(), total);
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("2 quantità invertite")));
  retail::SaleGrid empty;
  EXPECT_EQ(retail::InvertSaleQuantities(empty), 0);
}

TEST_F(SaleLinePricingTest, LireThenEuroLeavesNoConversion) {
  retail::SaleGrid grid;
  grid.rows << Row(QStringLiteral("1"), QStringLiteral("10,00"));
  retail::ConvertSaleCurrency(grid, true);
  // The counter keeps a net balance, not a number of calls: going to Lire takes one away and
  // returning to Euro adds it back, so 0 means the grid is in its starting currency.
  EXPECT_EQ(retail::SalePricing().CurrencyConversions, -1);
  retail::ConvertSaleCurrency(grid, false);
  EXPECT_EQ(retail::SalePricing().CurrencyConversions, 0);
  EXPECT_EQ(grid.row(1)[retail::kSalePrice], QStringLiteral("10,00"));
}

TEST_F(SaleLinePricingTest, TypedAmountsAndPercentageRows) {
  SaleRow row = Row(QStringLiteral("2"), QStringLiteral("10,00"));
  row[retail::kSaleAmount] = QStringLiteral("18,00");
  // The second argument picks what absorbs the typed amount: 2 changes the price (18 / 2 = 9,00),
  // 1 changes the discount.
  retail::RecalcFromAmount(row, 2);
  EXPECT_EQ(row[retail::kSalePrice], QStringLiteral("9,00"));
  row[retail::kSaleAmount] = QStringLiteral("15,39");  // 18 less 10 % less 5 %
  retail::RecalcFromAmount(row, 1);
  // The single reduction from 18,00 to 15,39 is 14,5 %, which is written as two discounts in
  // sequence: 18 x 0,90 x 0,95.
  EXPECT_EQ(row[retail::kSaleDiscount], QStringLiteral("10+5"));
  retail::SaleGrid grid;
  grid.rows << Row(QStringLiteral("1"), QStringLiteral("200,00")) << SaleRow{};
  grid.row(2)[retail::kSaleDescription] = QStringLiteral("Sconto cassa");
  grid.row(2)[retail::kSaleUnit] = QStringLiteral("%");
  // The row marked "%" takes as its price the amount of the row above it, 200,00, as the base for
  // the percentage.
  retail::PricePercentageRow(grid, 2);
  EXPECT_EQ(grid.row(2)[retail::kSalePrice], QStringLiteral("200,00"));
}

TEST_F(SaleLinePricingTest, RowsRefreshTheChosenFieldsFromTheirArticle) {
  UseArticle(1);
  SaleRow row = Row(QStringLiteral("2"), QStringLiteral("1,00"));
  row[retail::kSaleDescription] = QStringLiteral("vecchia descrizione");
  row[retail::kSaleUnit] = QStringLiteral("pz");
  // Each letter answers for the field at the same position in SaleUpdateFieldList: S refreshes it,
  // N keeps the row's value. The second, default quantity, is N, so the 2 stays and the amount
  // becomes 2 x 30. Values come from the current article, as the row's code is still ART.
  retail::UpdateSaleRowFromArticle(row, QStringLiteral("SNSNSN"));
  EXPECT_EQ(row[retail::kSaleDescription], QStringLiteral("Camicia di lino"));
  EXPECT_EQ(row[retail::kSalePrice], QStringLiteral("30"));
  EXPECT_EQ(row[retail::kSaleVat], QStringLiteral("22"));
  EXPECT_EQ(row[retail::kSaleUnit], QStringLiteral("pz"));  // not chosen
  EXPECT_EQ(row[retail::kSaleAmount], QStringLiteral("60,00"));
  // Pins the start of the field order, because the S/N letters have meaning only by position and a
  // reordered list would refresh the wrong columns.
  EXPECT_TRUE(
      retail::SaleUpdateFieldList().startsWith(QStringLiteral("Descrizione Articolo|Quantità di default|Prezzo|")));
}

TEST_F(SaleLinePricingTest, CostsStayScrambledForAUserWithoutCostAccess) {
  retail::RetailParams().ComputeExtraColumns = true;
  retail::RetailParams().ExtraColumnDefaults[0] = QStringLiteral("$cs*$qt");
  retail::RetailParams().ExtraColumnFormats[0] = 12;
  for (const bool mayShowCosts : {false, true}) {
    SCOPED_TRACE(mayShowCosts);
    retail::RetailSale().mayShowCosts = mayShowCosts;
    // any text goes through both ways; a cost from the article is stored as the routine gives it
    const QString text = QStringLiteral("Costo 3,50");
    const QString stored = retail::SaleCostCellText(text);
    EXPECT_EQ(stored, mayShowCosts ? text : core::ScrambleCostText(text));
    // Guards against a scramble that changes nothing, which the comparison above would not notice.
    EXPECT_EQ(stored != text, !mayShowCosts);
    SaleRow back;
    back[retail::kSaleCost] = stored;
    EXPECT_EQ(retail::SaleRowCost(back), text);
    UseArticle(1);
    SaleRow row = Row(QStringLiteral("4"), QStringLiteral("30"));
    // The cost is the eleventh field, so the ten before it are kept and the price stays at 30.
    retail::UpdateSaleRowFromArticle(row, QStringLiteral("NNNNNNNNNNS"));
    EXPECT_EQ(row[retail::kSaleCost],
              mayShowCosts ? QStringLiteral("12") : core::ScrambleCostText(QStringLiteral("12")));
    // 12 x 4 gives 48,00 for both kinds of user, so the cell has to be unscrambled before the
    // formula uses it.
    EXPECT_EQ(row[retail::kSaleExtra1], QStringLiteral("48,00"));  // the formula reads the plain cost
  }
}

TEST_F(SaleLinePricingTest, DuplicateArticleIsNamed) {
  retail::SaleGrid grid;
  // The two equal codes are separated by a blank row, so the search must look beyond neighbours
  // and must not take an empty code as a match.
  grid.rows << Row(QStringLiteral("1"), QStringLiteral("1")) << SaleRow{}
            << Row(QStringLiteral("2"), QStringLiteral("1"));
  EXPECT_EQ(retail::FindDuplicateArticle(grid), QStringLiteral("ART"));
  grid.row(3)[retail::kSaleCode] = QStringLiteral("ALTRO");
  // With no duplicate the result is an empty string, and the user is told so by a message.
  EXPECT_EQ(retail::FindDuplicateArticle(grid), QString());
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Nessun Articolo Duplicato")));
}

}  // namespace
