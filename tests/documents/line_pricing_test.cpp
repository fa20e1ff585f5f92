/*
 * Checks the calculations and warnings around document lines: discount texts, packages, formats,
 * VAT, markup, stock, line amounts and promotional prices. Many of the routines take their mode
 * from shared state, namely the current document, the document parameters and the system data, so
 * a test sets those before it calls and may switch them midway. Lines are built with AddLine and
 * go into the document's own list, which the checks over the whole document walk. Warnings are
 * read back from the fixture's port, where a count also proves that nothing was told twice.
 */
#include "documents/line_pricing.h"

#include <gtest/gtest.h>

#include "core/number_format_state.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/line_routines.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Starts each test on document kind 1, which uses the sale price format; tests of the purchase
// side switch to kind 5 themselves.
class LinePricingTest : public testing_support::DataFolderTest {
 protected:
  // The base fixture is set up first, and the document kind is put on top of the state it leaves.
  void SetUp() override {
    DataFolderTest::SetUp();
    Doc().CurrentDocKind = 1;
  }

  // Fills the line before appending it to the current document. The returned pointer is the node
  // in the list, so later changes through it, such as discounts or additional columns, are seen by
  // routines that walk the lines.
  static ARTC* AddLine(const QString& code, const QString& description, double qty, double price, double vat) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = code;
    node->REC.DSCR = description;
    node->REC.QTA1 = qty;
    node->REC.PRZ = price;
    node->REC.IVA3 = vat;
    AppendDocumentLine(node);
    return node;
  }
};

TEST_F(LinePricingTest, DiscountTextsIntoTheThreeLineDiscounts) {
  struct Case {
    const char* text;
    double sc1;
    qint32 sc2, sc3;
  };
  // Up to three terms stay separate, the second and third as whole numbers: 2,6 becomes 3 and 2.5
  // becomes 2. Four or more are merged into the first: 1 - 0.9 * 0.95 * 0.98 * 0.97 = 0.187237,
  // hence 18.7237. Comma and point both mark decimals, and an empty first term counts as 0.
  const Case cases[] = {
      {"10+5", 10, 5, 0},       {"10+5+2+3", 18.7237, 0, 0},     {"10%+5%", 10, 5, 0},
      {"12,5+2,6", 12.5, 3, 0}, {"12.5+2.5", 12.5, 2, 0},        {"", 0, 0, 0},
      {"+5", 0, 5, 0},          {"10+5+2+3+10", 26.85133, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The outputs start at -1, so a discount that the parser leaves unwritten fails the test, also
    // for the empty text.
    double sc1 = -1;
    qint32 sc2 = -1, sc3 = -1;
    ParseDiscountText(QStringLiteral("Riga"), QString::fromUtf8(c.text), sc1, sc2, sc3);
    EXPECT_NEAR(sc1, c.sc1, 1e-4);
    EXPECT_EQ(sc2, c.sc2);
    EXPECT_EQ(sc3, c.sc3);
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(LinePricingTest, AnUnreadableDiscountTermIsReportedAndIgnored) {
  double sc1 = 0;
  qint32 sc2 = 0, sc3 = 0;
  // The unreadable term keeps its place as 0, so the 2 stays the third discount instead of moving
  // up to second. The first argument names the line in the message.
  ParseDiscountText(QStringLiteral("Vite"), QStringLiteral("10+abc+2"), sc1, sc2, sc3);
  EXPECT_DOUBLE_EQ(sc1, 10);
  EXPECT_EQ(sc2, 0);
  EXPECT_EQ(sc3, 2);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Vite ha lo sconto errato")));
}

// The text written for a line's discounts reads back as the same discounts, a zero or empty
// term before a later one included: a line opened again and saved keeps what it was sold at.
TEST_F(LinePricingTest, EveryStoredDiscountReadsBackFromItsText) {
  struct Case {
    double sc1;
    qint32 sc2, sc3;
  };
  // Zeros in first and middle place matter most here: if 10, 0, 5 were written as 10+5, the third
  // discount would come back as the second.
  const Case cases[] = {{10, 5, 2}, {10, 5, 0}, {10, 0, 0}, {10, 0, 5},
                        {0, 5, 0},  {0, 0, 3},  {0, 5, 2},  {18.7237, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sc1 << "/" << c.sc2 << "/" << c.sc3);
    double sc1 = -1;
    qint32 sc2 = -1, sc3 = -1;
    ParseDiscountText(QStringLiteral("Vite"), FormatDiscountText(c.sc1, c.sc2, c.sc3), sc1, sc2, sc3);
    // The first discount may lose decimals in its text, so it is compared with a tolerance; the
    // other two are whole numbers and must match exactly.
    EXPECT_NEAR(sc1, c.sc1, 0.001);
    EXPECT_EQ(sc2, c.sc2);
    EXPECT_EQ(sc3, c.sc3);
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(LinePricingTest, DiscountTextsWrittenBack) {
  EXPECT_EQ(FormatDiscountText(10, 5, 2), QStringLiteral("10+5+2"));
  // A zero before a later discount is written out to hold its place, whereas trailing zeros are
  // dropped; three zeros give an empty text.
  EXPECT_EQ(FormatDiscountText(12.5, 0, 2), QStringLiteral("12,5+0+2"));
  EXPECT_EQ(FormatDiscountText(0, 5, 0), QStringLiteral("0+5"));
  EXPECT_EQ(FormatDiscountText(0, 0, 0), QString());
  // The factor is what remains of the price: 1 for a blank text, 0.5 * 0.5 = 0.25 for 50+50. As a
  // percentage, 10+5 gives 1 - 0.9 * 0.95 = 14,5.
  EXPECT_DOUBLE_EQ(GetDiscountTextFactor(QString(), QStringLiteral(" ")), 1);
  EXPECT_DOUBLE_EQ(GetDiscountTextFactor(QString(), QStringLiteral("50+50")), 0.25);
  EXPECT_EQ(FormatDiscountTextAsPercent(QString(), QStringLiteral("10+5")), QStringLiteral("14,5"));
  // Parts are counted from 1 and may be separated by percent signs and runs of blanks. Asking past
  // the end, as for part 4 of two, gives the last part.
  EXPECT_EQ(GetDiscountTextPart(QStringLiteral("10% 5%  2"), 2), QStringLiteral("5"));
  EXPECT_EQ(GetDiscountTextPart(QStringLiteral("10 5"), 4), QStringLiteral("5"));

  struct Case {
    bool keep;
    double percent;
    const char* text;
  };
  // Unless the percentage is to be kept, one with decimals is split into two terms, the second a
  // whole number: 27.25 becomes 25+3, since 0.75 * 0.97 = 0.7275. For 19.5 the first term needs
  // decimals itself: 0.8299 * 0.97 = 0.805003. A whole 20 stays one term.
  const Case cases[] = {{false, 14.5, "10+5"}, {false, 27.25, "25+3"}, {false, 19.5, "17,01+3"},
                        {false, 20, "20"},     {false, 0, ""},         {true, 14.5, "14,5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(FormatPercentAsDiscountText(c.keep, c.percent), QString::fromUtf8(c.text));
  }
}

TEST_F(LinePricingTest, PackagesAndQuantities) {
  struct Case {
    const char* qty;
    const char* pieces;
    double packages;
  };
  // A started package counts as a full one, so 25 / 12 gives 3, but a tiny excess does not open
  // another: 24,005 / 12 stays 2. Zero pieces per package give one package, and empty texts give
  // none.
  const Case cases[] = {{"25", "12", 3}, {"24", "12", 2}, {"24,005", "12", 2}, {"5", "0", 1}, {"", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qty) + "/" + c.pieces);
    EXPECT_DOUBLE_EQ(ComputePackageCount(QString::fromUtf8(c.qty), QString::fromUtf8(c.pieces)), c.packages);
  }
  auto& params = DocParams();
  const struct {
    int mode;
    const char* text;
  } parcels[] = {{1, "25"}, {2, "3"}, {4, "3"}, {3, "1"}, {0, "1"}};
  // Mode 1 repeats the quantity, modes 2 and 4 give the package count of 25 / 12, and the
  // remaining modes tried here give a single parcel.
  for (const auto& p : parcels) {
    SCOPED_TRACE(p.mode);
    params.DocPackagesMode = p.mode;
    EXPECT_EQ(GetParcelsText(QStringLiteral("25"), QStringLiteral("12")), QString::fromUtf8(p.text));
  }
  EXPECT_EQ(ComputeQuantityFromPackages(QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("x")),
            QStringLiteral("36"));
  // Without a package count there is nothing to multiply, and the third argument comes back
  // unchanged.
  EXPECT_EQ(ComputeQuantityFromPackages(QString(), QStringLiteral("12"), QStringLiteral("x")), QStringLiteral("x"));

  // Both settings shape the number before its digits turn into letters: 1234,50 without a
  // thousands separator gives AEGH,MZ, and the comma stays.
  core::NumberFormatGlobals().ThousandsSeparatorMode = 0;
  core::SystemData().QuantityFormat = 12;
  EXPECT_EQ(EncodeQuantityLetters(1234.5), QStringLiteral("AEGH,MZ"));
}

TEST_F(LinePricingTest, FormatCodesAndLabelsOfTheCurrentSide) {
  core::SystemData().SalePriceFormat = 12;
  core::SystemData().PurchaseCostFormat = 24;
  EXPECT_EQ(GetPriceFormatCode(), 12);
  Doc().CurrentDocKind = 5;
  EXPECT_EQ(GetPriceFormatCode(), 24);
  core::SystemData().PurchaseCostsIncludeVat = true;
  EXPECT_TRUE(ArePricesVatInclusive());
  // With delivered quantities managed, kind 3 uses fixed quantity codes instead of the configured
  // one; back on kind 1 the configured format applies again.
  Doc().CurrentDocKind = 3;
  core::SystemData().ManageDeliveredQuantity = true;
  EXPECT_EQ(GetQuantityFormatCode(), 1);
  EXPECT_EQ(GetQuantityFormatCodeFine(), 17);
  Doc().CurrentDocKind = 1;
  EXPECT_EQ(GetQuantityFormatCode(), core::SystemData().QuantityFormat);

  // With false, 7 and 6 are special entries with a name of their own; with true, 7 is an ordinary
  // list number and 0 gives an empty label.
  EXPECT_EQ(GetPriceListLabel(7, false), QStringLiteral("Costo Ultimo"));
  EXPECT_EQ(GetPriceListLabel(6, false), QStringLiteral("Nessuno"));
  EXPECT_EQ(GetPriceListLabel(3, false), QStringLiteral("3"));
  EXPECT_EQ(GetPriceListLabel(7, true), QStringLiteral("7"));
  EXPECT_EQ(GetPriceListLabel(0, true), QString());

  DocParams().DocCustomColumnOrder = true;
  DocParams().DocColumnOrder = QStringLiteral("BACD");
  // Column 1 is A, which stands second in BACD. A column that is missing from the order, or whose
  // place exceeds the last argument, falls back to the first argument: D stands fourth, over the
  // limit of 3, so 5 is returned.
  EXPECT_EQ(GetLineColumnPosition(5, 1, 20), 2);
  EXPECT_EQ(GetLineColumnPosition(5, 26, 20), 5);  // Z is not in the order
  EXPECT_EQ(GetLineColumnPosition(5, 4, 3), 5);    // beyond the highest allowed
}

TEST_F(LinePricingTest, WarehouseDescriptionWithAdditionalColumns) {
  ARTC* line = AddLine(QStringLiteral("A1"), QStringLiteral("Vite"), 1, 1, 22);
  line->REC.ColAgg[2] = QStringLiteral(" rossa ");
  // $2 and $3 stand for the additional columns. The value is trimmed, and the empty $3 leaves no
  // trailing blank; once both are empty, the fixed text "col." goes too.
  core::SystemData().WarehouseDescriptionPattern = QStringLiteral("col. $2 $3");
  EXPECT_EQ(GetWarehouseLineDescription(line), QStringLiteral("Vite col. rossa"));
  line->REC.ColAgg[2].clear();
  EXPECT_EQ(GetWarehouseLineDescription(line), QStringLiteral("Vite"));
}

TEST_F(LinePricingTest, ZeroVatLinesAreWarnedOnce) {
  AddLine(QStringLiteral("A1"), QStringLiteral("Vite"), 1, 10, 22);
  // This line has VAT 0 as well, but no quantity and no price, and it raises no warning.
  AddLine(QStringLiteral("PARZ"), QStringLiteral("Nota senza importo"), 0, 0, 0);
  EXPECT_TRUE(CheckZeroVatLines());
  AddLine(QStringLiteral("B2"), QStringLiteral("Dado"), 2, 5, 0);
  // A second offending line: the check still shows one message, about the first line found.
  AddLine(QStringLiteral("B3"), QStringLiteral("Bullone"), 2, 5, 0);
  EXPECT_FALSE(CheckZeroVatLines());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("La riga \"Dado\" ha l'aliquota IVA = 0")));
  EXPECT_TRUE(port.boxes().last().showDontShowAgain);
  // With the warning switched off the check passes, although both zero-rate lines are still in the
  // document.
  core::SystemData().WarnZeroVatLines = false;
  EXPECT_TRUE(CheckZeroVatLines());
}

TEST_F(LinePricingTest, MarkupAndPriceWarnings) {
  core::SystemData().SalePriceFormat = 12;
  // Markup is measured on the cost: (15 - 10) / 10 = 50%. The arguments after the VAT rate are
  // minimum price, line discount and maximum discount; an empty one sets no limit.
  EXPECT_EQ(ComputeMarkupAndCheckPrice(QStringLiteral("Vite"), QStringLiteral("15"), QStringLiteral("10"),
                                       QStringLiteral("22"), QString(), QString(), QString(), true),
            QStringLiteral("50,0"));
  EXPECT_TRUE(port.messageTexts().isEmpty());
  ComputeMarkupAndCheckPrice(QStringLiteral("Vite"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("22"),
                             QString(), QString(), QString(), true);
  ComputeMarkupAndCheckPrice(QStringLiteral("Vite"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("22"),
                             QString(), QString(), QString(), true);  // the same case is not warned again
  ComputeMarkupAndCheckPrice(QStringLiteral("Dado"), QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("22"),
                             QStringLiteral("20"), QString(), QString(), true);
  ComputeMarkupAndCheckPrice(QStringLiteral("Rondella"), QStringLiteral("15"), QStringLiteral("10"),
                             QStringLiteral("22"), QString(), QStringLiteral("20"), QStringLiteral("10"), true);
  const QStringList texts = port.messageTexts();
  // Four calls after the first give three messages, because the repeated Vite case is silent.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("\"Vite\" ha il Prezzo di Vendita minore del Costo di Acquisto")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("\"Dado\" ha il Prezzo di Vendita minore del \"Prezzo Minimo\"")));
  EXPECT_TRUE(texts[2].contains(QStringLiteral("\"Rondella\" ha lo Sconto maggiore dello \"Sconto Max\"")));
  // On a purchase document the same figures give no markup.
  Doc().CurrentDocKind = 5;
  EXPECT_EQ(ComputeMarkupAndCheckPrice(QStringLiteral("Vite"), QStringLiteral("15"), QStringLiteral("10"),
                                       QStringLiteral("22"), QString(), QString(), QString(), true),
            QString());
}

// A line under the minimum price and over the maximum discount breaks two limits: both are told.
TEST_F(LinePricingTest, APriceUnderTheMinimumAndADiscountOverTheMaximumAreBothTold) {
  core::SystemData().SalePriceFormat = 12;
  // The price of 15 is above the cost of 10, so only the minimum of 20 and the maximum discount of
  // 10 are broken, and they are reported in that order.
  ComputeMarkupAndCheckPrice(QStringLiteral("Bullone"), QStringLiteral("15"), QStringLiteral("10"),
                             QStringLiteral("22"), QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("10"),
                             true);
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("\"Bullone\" ha il Prezzo di Vendita minore del \"Prezzo Minimo\"")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("\"Bullone\" ha lo Sconto maggiore dello \"Sconto Max\"")));
}

TEST_F(LinePricingTest, StockWarningOncePerArticle) {
  DocParams().DocWarnNegativeStock = true;
  core::SystemData().ProductionModuleOff = true;
  WarnQuantityNotAvailable(QStringLiteral("A1"));
  WarnQuantityNotAvailable(QStringLiteral("A1"));
  // The setting changes the wording from not in stock to not available. A new article code is
  // needed here, as A1 has already been warned about.
  core::SystemData().ManageCommittedQuantity = true;
  WarnQuantityNotAvailable(QStringLiteral("B2"));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Quantità NON in magazzino (A1)")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("Quantità NON disponibile (B2)")));
}

TEST_F(LinePricingTest, LineAmountsAndEmptyLines) {
  ARTC* line = AddLine(QStringLiteral("A1"), QStringLiteral("Vite"), 4, 25, 22);
  line->REC.SC1 = 10;
  line->REC.SC2 = 10;
  // Discounts apply one after the other: 4 * 25 * 0.9 * 0.9 = 81. The result is also stored on the
  // line, in Importo3.
  EXPECT_DOUBLE_EQ(ComputeLineAmount(line), 81);
  EXPECT_DOUBLE_EQ(line->Importo3, 81);
  EXPECT_FALSE(HasLineWithQuantityWithoutPrice());
  AddLine(QStringLiteral("B2"), QStringLiteral("Dado"), 2, 0, 22);
  EXPECT_TRUE(HasLineWithQuantityWithoutPrice());
  AddLine(QString(), QString(), 0, 0, 22);
  AddLine(QStringLiteral("C3"), QStringLiteral("Rondella"), 0, 0, 22);

  // Only the line without code and description goes, although its VAT rate is 22; C3 also has zero
  // quantity but is not blank.
  EXPECT_TRUE(DeleteEmptyLines(EmptyLineRule::Blank, true));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Eliminata una sola riga dal dettaglio"));
  EXPECT_EQ(CountDocumentLines(), 3);
  // The three remaining lines all have a code, so this rule finds nothing and returns false.
  EXPECT_FALSE(DeleteEmptyLines(EmptyLineRule::UncodedZeroQuantity, true));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Nessuna riga del dettaglio è stata cancellata"));
  // Removes C3. B2 stays because it has a quantity, even though its price is 0.
  EXPECT_TRUE(DeleteEmptyLines(EmptyLineRule::CodedZeroQuantity, false));
  EXPECT_EQ(CountDocumentLines(), 2);

  // A locked total wins over the cent settings. A cent applied counts only together with
  // centOnVat, giving 2; on its own it gives 0.
  EXPECT_EQ(LockedTotalKind({.lockTotals = true, .centOnVat = true, .centApplied = true}), 1);
  EXPECT_EQ(LockedTotalKind({.centOnVat = true, .centApplied = true}), 2);
  EXPECT_EQ(LockedTotalKind({.centOnVat = true}), 3);
  EXPECT_EQ(LockedTotalKind({.centApplied = true}), 0);
  EXPECT_EQ(TakeThirdBarField(QStringLiteral("a|b|c|d")), QStringLiteral("c"));
}

// The stored DocLineDiscountMode in force with a price list: bands without a list (-1) give the
// header's discount; an unknown number gives no discount.
TEST_F(LinePricingTest, EffectiveLineDiscountModeOfTheStoredNumber) {
  using enum LineDiscountMode;
  struct Case {
    int stored;
    int priceList;
    LineDiscountMode effective;
  };
  // Only the bands depend on the price list: modes 1 and 5 keep their meaning with list -1, while
  // 3 turns into the header's discount.
  const Case cases[] = {{0, 1, None},    {1, -1, Header},           {2, 1, Articles},         {3, 2, Bands},
                        {3, -1, Header}, {4, 1, QuantityOnArticle}, {5, -1, FixedQuantities}, {6, 1, None},
                        {-1, 1, None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.priceList);
    EXPECT_EQ(GetEffectiveLineDiscountMode(LineDiscountModeFromNumber(c.stored), c.priceList), c.effective);
  }
}

TEST_F(LinePricingTest, PromotionalPriceInsideItsPeriod) {
  struct Case {
    int day, month;
    const char* promo;
    const char* result;
    bool applied;
  };
  // Both end days belong to the period. Inside it the promotional price applies only when it is
  // lower than the normal one and not 0.
  const Case cases[] = {{31, 3, "8", "8", true},   {1, 3, "8", "8", true},     {1, 4, "8", "10", false},
                        {28, 2, "8", "10", false}, {15, 3, "10", "10", false}, {15, 3, "0", "10", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + " " + c.promo);
    auto& today = core::ReferenceDateGlobals();
    // The date is loaded first and then overwritten, so the day in force is the one of the case.
    core::LoadReferenceDate();
    today.TodayDay = c.day;
    today.TodayMonth = c.month;
    today.TodayYear = 2026;
    EXPECT_EQ(ApplyPromotionalPrice(QStringLiteral("01/03/2026 31/03/2026"), QStringLiteral("10"),
                                    QString::fromUtf8(c.promo)),
              QString::fromUtf8(c.result));
    EXPECT_EQ(LineRoutines().PromotionApplied, c.applied);
  }
  // The day is still 15 March 2026 from the last case, but a period without an end date does not
  // count, so the normal price stays.
  EXPECT_EQ(ApplyPromotionalPrice(QStringLiteral("01/03/2026"), QStringLiteral("10"), QStringLiteral("8")),
            QStringLiteral("10"));
}

}  // namespace
