// The line price from the article on lines of the current document: price lists, bands, the
// conversion of purchase costs, price tables, price lists by category and personal prices.
#include "masters/line_article_price.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "masters/category_price_lists.h"
#include "masters/customer_price_list.h"
#include "masters/price_tables.h"
#include "price_fixture.h"
#include "storage/element_list.h"

namespace {

using namespace masters;

// The tests steer pricing through shared state: Doc(), DocParams() and DocHeader() hand out
// objects that outlive a call, so SetUp puts back one baseline (kind 1, discount mode 1, price
// list 1, NOMECLIFATT 5) and a test changes only what it is about.
class LineArticlePriceTest : public masters_testing::PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    writeShopArticles();
    documents::Doc().CurrentDocKind = 1;
    documents::DocParams().DocLineDiscountMode = 1;
    documents::DocHeader().Listino = 1;
    documents::DocHeader().NOMECLIFATT = 5;
  }
  void TearDown() override {
    // linePrice appends lines and never frees them, so they gather in the document during a test
    // and are released here, before the base class tears down what it set up.
    documents::FreeDocumentLines();
    PriceTest::TearDown();
  }
  // The price a new line of the article and quantity takes.
  static double linePrice(const QString& code, double quantity = 1, int category = 0, LinePriceOptions options = {}) {
    // Two calls in one test leave two lines in the document, each priced on its own after it has
    // been appended. The result of PriceLineFromArticle is checked with EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = code;
    line->REC.QTA1 = quantity;
    line->REC.CodProd0 = category;
    documents::AppendDocumentLine(line);
    EXPECT_TRUE(PriceLineFromArticle(line, options));
    return line->REC.PRZ;
  }
  // The quantity price table of VITE-M6 (internal code 1): 0,25 from 0 pieces, 0,21 from 10,
  // 0,19 from 20, 0,16 from 30.
  static void writeScrewPriceTable() {
    // Thresholds go in the cells with second index 0 and their prices in those with second index
    // 1. The loop fills first indexes 1 to 4 and leaves index 0 alone. A quantity takes the last
    // threshold it reaches: 25 pieces pass 20 but not 30, so the price is 0,19.
    PriceTable t;
    SetDefaultPriceTableRecord(t, QString());
    t.resize(5, 2);
    WritePriceTableHeadings(t);
    const QStringList thresholds = {"0", "10", "20", "30"}, prices = {"0,25", "0,21", "0,19", "0,16"};
    for (int c = 0; c < 4; ++c) {
      t.setCell(c + 1, 0, thresholds[c]);
      t.setCell(c + 1, 1, prices[c]);
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test would then go
    // on without a table and fail on its prices.
    ASSERT_TRUE(SavePriceTable(PriceTableFileName(1), t));
  }
};

TEST_F(LineArticlePriceTest, ThePriceListChoosesTheField) {
  struct Case {
    int list;
    double price;
  };
  // List 6 must give 0 and not fall back to another price, while list 0 gives the same 12,90 as
  // list 1. Each round prices a new line, so no case sees the price of the one before.
  for (const Case& c : {Case{1, 12.9}, Case{3, 10.8}, Case{5, 9.5}, Case{6, 0}, Case{7, 6.2}, Case{0, 12.9}}) {
    SCOPED_TRACE(c.list);
    documents::DocHeader().Listino = c.list;
    EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU")), c.price);
  }
  // The text starts as "1,00" so that the empty result proves the call cleared it: a list without
  // a price must not leave the caller's old price standing.
  QString price = QStringLiteral("1,00");
  documents::DocHeader().Listino = 6;
  SetLinePriceFromArticle(QStringLiteral("COLLA-PU"), QStringLiteral("1"), QString(), {}, price);
  EXPECT_EQ(price, QString());
}

TEST_F(LineArticlePriceTest, ABandTermOfMinusThreeTakesPriceThree) {
  // Mode 3 replaces the fixture's mode 1 and makes the list number choose a term of the article's
  // discount text. With list 2 the term is -3, which points to price 3 (0,20) instead of price 2.
  documents::DocParams().DocLineDiscountMode = 3;
  documents::DocHeader().Listino = 2;  // the article's discounts "10+5 -3 -2": term 2 is -3
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6")), 0.20);
  documents::DocHeader().Listino = 1;  // term 1 "10+5" is a discount: price 1
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6")), 0.25);
}

TEST_F(LineArticlePriceTest, APurchaseCostIsConvertedOnlyWhenAsked) {
  // The only article here costs 10,00 and has a conversion of 12, so the line takes 10 x 12 = 120;
  // with applyConversion off it keeps the plain 10.
  writeArticles({{"CARTA-A4", "Carta A4 risma", "", "", "", "", "", "", "10,00", "12", "0", ""}});
  documents::Doc().CurrentDocKind = 5;
  documents::DocHeader().Listino = 7;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("CARTA-A4")), 120);
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("CARTA-A4"), 1, 0, {.applyConversion = false}), 10);
}

TEST_F(LineArticlePriceTest, APriceTableWinsOverEveryListButTheLastCost) {
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().SingleQtyPriceTablePerArticle = true;
  writeScrewPriceTable();
  // List 6 is in the loop because an article without a price there must still get the table's
  // 0,19.
  for (int list : {1, 4, 6}) {
    documents::DocHeader().Listino = list;
    EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6"), 25), 0.19) << list;
    EXPECT_TRUE(LineArticlePrice().PriceFromTable);
  }
  // List 7 is the exception: the line takes the last cost, 0,08, although the table has a price
  // for 25 pieces.
  documents::DocHeader().Listino = 7;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6"), 25), 0.08);
  // TASS-8 (code 2) has no table file: its list price stands.
  documents::DocHeader().Listino = 1;
  // The flag is shared and the loop above has set it, so it is cleared by hand; otherwise the last
  // check could read a value left by another line.
  LineArticlePrice().PriceFromTable = false;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("TASS-8"), 25), 0.12);
  EXPECT_FALSE(LineArticlePrice().PriceFromTable);
}

// "prezzo inferiore": the table's price (0,19 for 25 pieces) only when the line's price list
// gives more, or nothing; list 4 (0,18) and list 5 (0,15) keep their prices.
TEST_F(LineArticlePriceTest, WithTheLowerPriceTheTableGivesWayToACheaperList) {
  core::SystemData().ManageQtyPriceTable = true;
  core::SystemData().SingleQtyPriceTablePerArticle = true;
  core::SystemData().QtyPriceLowerPrice = true;
  writeScrewPriceTable();
  struct Case {
    int list;
    double price;
    bool fromTable;
  };
  // List 3 gives 0,20, just above the table's 0,19, so the table wins; list 4 gives 0,18 and is
  // kept. List 6 has no price, and its 0 must not count as the cheaper one.
  const Case cases[] = {{1, 0.19, true},  {2, 0.19, true},  {3, 0.19, true},
                        {4, 0.18, false}, {5, 0.15, false}, {6, 0.19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    documents::DocHeader().Listino = c.list;
    // Cleared for each case, so that a true found after the call was set by this line and not by
    // the case before.
    LineArticlePrice().PriceFromTable = false;
    EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6"), 25), c.price);
    EXPECT_EQ(LineArticlePrice().PriceFromTable, c.fromTable);
  }
  // Unticked, the table wins over list 5 too.
  core::SystemData().QtyPriceLowerPrice = false;
  documents::DocHeader().Listino = 5;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6"), 25), 0.19);
}

TEST_F(LineArticlePriceTest, PriceListsByCategory) {
  documents::DocHeader().Listino = 8;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU"), 1, 7), 0);  // option off: no price
  core::SystemData().PriceListsByCategory = true;
  // The 5 is the NOMECLIFATT that SetUp gave the document header. Entry 7 set to 4 sends articles
  // of category 7 to price 4, which is 9,90 for COLLA-PU.
  LoadCategoryPriceList(5);
  CategoryPriceLists().Entries[7] = 4;
  ASSERT_TRUE(SaveCategoryPriceList());
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU"), 1, 7), 9.9);
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("VITE-M6"), 1, 3), 0.25);  // not set: price 1
}

TEST_F(LineArticlePriceTest, PersonalPricesAreReadOnceADocument) {
  documents::DocParams().DocCustomPriceListMode = 2;
  ClearCustomerPriceList();
  CustomerPriceEntry e;
  InitCustomerPriceEntry(e);
  e.code = QStringLiteral("COLLA-PU");
  e.price = 11.2;
  CustomerPrices().Entries.append(e);
  ASSERT_TRUE(SaveCustomerPriceList(5));
  // The list in memory is emptied after the save and the counter set to zero, so the 11,20 below
  // can only come from the file and the count covers just that reading.
  ClearCustomerPriceList();
  CustomerPrices().RecordsRead = 0;
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU")), 11.2);
  const qint64 read = CustomerPrices().RecordsRead;
  EXPECT_EQ(read, 2);                                           // the index record and the one entry
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("TASS-8")), 0.12);  // no entry: the list price
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU"), 3), 11.2);
  // Two more lines were priced, one of them for an article without an entry, and the count has not
  // moved: a missing entry must not cause a new reading either.
  EXPECT_EQ(CustomerPrices().RecordsRead, read);
  // The entry of 11,20 is still loaded, so the 12,90 shows that the option alone sends the line
  // back to its price list.
  EXPECT_DOUBLE_EQ(linePrice(QStringLiteral("COLLA-PU"), 1, 0, {.usePersonalPrice = false}), 12.9);
}

TEST_F(LineArticlePriceTest, TheCurrentArticlesAccessors) {
  // The archive's element is the article with internal code 1, VITE-M6. The accessors below take
  // no article: they read the one set here, so the order matters.
  SetCurrentArticle(storage::ArticlesArchive()->PE);
  EXPECT_TRUE(LineArticlePrice().ArticleIsCurrent);
  EXPECT_EQ(LineArticlePrice().CurrentArticleCode, 1);
  EXPECT_EQ(ArticleField(6), QStringLiteral("0,25"));
  EXPECT_EQ(ArticleFieldWithTitle(6), QStringLiteral("Prezzo 1: 0,25"));
  EXPECT_EQ(ArticleFieldOrZero(72), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(ArticleNumber(69), 100);
  EXPECT_EQ(SideDiscountField(), 11);
  // With no current article the readers still answer, with an empty text and with 0, so callers
  // need no check of their own.
  SetCurrentArticle(nullptr);
  EXPECT_EQ(ArticleField(6), QString());
  EXPECT_EQ(ArticleNumber(6), 0);
}

}  // namespace
