// Line formulas on rows of the line editor's grid: variables, which formula applies, and the
// amount computed again.
#include "entry/line_formulas.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "entry/line_grid_lines.h"
#include "line_editor_fixture.h"

namespace {

using entry::kFieldAmount;
using entry::kFieldCost;
using entry::kFieldDescription;
using entry::kFieldDiscount;
using entry::kFieldExtra1;
using entry::kFieldPackages;
using entry::kFieldPrice;
using entry::kFieldQuantity;
using entry::kFieldUnit;
using entry_testing::LineEditorTest;

// Each test fills a grid row with putRow, runs recalc over it and reads the cells back as text, so
// the expected values carry the decimal comma and the format's decimals. putRow changes just the
// cells it names, which lets a test alter one figure and compute the same row again.
class LineFormulasTest : public LineEditorTest {
 protected:
  entry::LineFormulaSettings settings() {
    entry::LineFormulaSettings s;
    s.quantityFormat = 14;
    s.priceFormat = 12;
    s.amountFormat = 12;
    return s;
  }
  // Returns the error flag, not success: EXPECT_FALSE(recalc(s)) means that the formulas could be
  // read.
  bool recalc(const entry::LineFormulaSettings& s, int row = 1) {
    bool error = false;
    entry::RecalcRowFormulas(s, entry::EditorLines(), row, error);
    return error;
  }
  // Row 1 with the cost cell given, two pieces, and the price formula "$CS*1,3" applied.
  void priceFromCost(const QString& costCell) {
    // A cost of 10 gives a price of 10 x 1,3 = 13,00 and, for two pieces, an amount of 26,00.
    putRow(
        1,
        {{entry::kFieldCode, QStringLiteral("TRP-18")}, {kFieldCost, costCell}, {kFieldQuantity, QStringLiteral("2")}});
    entry::LineFormulaSettings s = settings();
    s.usePriceFormula = true;
    s.priceFormula = QStringLiteral("$CS*1,3");
    EXPECT_FALSE(recalc(s));
  }
};

TEST_F(LineFormulasTest, PriceFromTheCostAndZeroOverZeroLeavesTheCellEmpty) {
  priceFromCost(QStringLiteral("10"));
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("13,00"));
  EXPECT_EQ(cell(kFieldAmount, 1), QStringLiteral("26,00"));
  bool error = false;
  // "$NC" reads the packages cell, which priceFromCost leaves unfilled, so this is 0/0: the result
  // is an empty text and not an error.
  EXPECT_EQ(entry::EvaluateLineFormula(QStringLiteral("$NC/$NC"), 12, true, true, entry::EditorLines(), 1, error),
            QString());
  EXPECT_FALSE(error);
}

TEST_F(LineFormulasTest, QuantityFormulas) {
  struct Case {
    const char* name;
    QString extra2;
    QString unit;
    QString expected;
  };
  // 2,5 x 4 gives 10. With the second column empty the result is empty rather than zero. For "mq "
  // the unit formula gives 2,5 x 5 = 12,5, the unit matching "MQ" despite its case and trailing
  // space.
  const Case cases[] = {
      {"both columns", QStringLiteral("4"), QStringLiteral("pz"), QStringLiteral("10")},
      {"second column empty", QString(), QStringLiteral("pz"), QString()},
      {"the unit formula wins for its unit, any case", QStringLiteral("4"), QStringLiteral("mq "),
       QStringLiteral("12,5")},
  };
  entry::LineFormulaSettings s = settings();
  s.useQuantityFormula = true;
  s.quantityFormula = QStringLiteral("$C1*$C2");
  s.useUnitFormula = true;
  s.unitFormula = QStringLiteral("$C1*5");
  s.unitFormulaUnit = QStringLiteral("MQ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quantity goes back to 1 on each pass, so an empty cell afterwards shows that the formula
    // cleared it.
    putRow(1, {{entry::kFieldCode, QStringLiteral("PAV")},
               {kFieldExtra1, QStringLiteral("2,5")},
               {kFieldExtra1 + 1, c.extra2},
               {kFieldUnit, c.unit},
               {kFieldQuantity, QStringLiteral("1")}});
    recalc(s);
    EXPECT_EQ(cell(kFieldQuantity, 1), c.expected);
  }
}

TEST_F(LineFormulasTest, FormulasWithoutVariablesAndVariablesOutOfPlaceAreNotApplied) {
  putRow(1, {{entry::kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("3")},
             {kFieldPrice, QStringLiteral("7")}});
  entry::LineFormulaSettings s = settings();
  s.usePriceFormula = true;
  s.priceFormula = QStringLiteral("5*2");  // no "$": the typed price stays
  EXPECT_FALSE(recalc(s));
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("7"));
  // The amount is still computed when no formula applies: 3 x 7.
  EXPECT_EQ(cell(kFieldAmount, 1), QStringLiteral("21,00"));
  // The price formula may use the quantity, not the price.
  s.priceFormula = QStringLiteral("$QT*2");
  recalc(s);
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("6,00"));
  s.priceFormula = QStringLiteral("$PR*2");
  EXPECT_TRUE(recalc(s));  // "$PR" stays in the text, which cannot be read
  // A formula that cannot be read empties the cell; the earlier 6,00 does not stay.
  EXPECT_EQ(cell(kFieldPrice, 1), QString());
  // The quantity formula may use the price, not the quantity.
  putRow(1, {{kFieldPrice, QStringLiteral("4")}});
  // The settings still hold "$PR*2", which would empty the price of 4 that the quantity formula
  // needs for 4 + 1 = 5.
  s.usePriceFormula = false;
  s.useQuantityFormula = true;
  s.quantityFormula = QStringLiteral("$PR+1");
  recalc(s);
  EXPECT_EQ(cell(kFieldQuantity, 1), QStringLiteral("5"));
}

TEST_F(LineFormulasTest, AmountDiscountCostAndTheLockedDocument) {
  putRow(1, {{entry::kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("100")},
             {kFieldDiscount, QStringLiteral("10+5")},
             {kFieldPackages, QStringLiteral("3")}});
  entry::LineFormulaSettings s = settings();
  // On the purchase side the discounted unit price is written as the cost. The discounts apply in
  // turn, not as 15%: 100 becomes 90, then 85,50, and two pieces make 171,00.
  s.purchaseSide = true;
  s.computeExtraColumns = true;
  s.extraFormulas[0] = QStringLiteral("$nc*2");  // upper-cased before use
  // "$SC" is the combined discount, 100 - 85,5 = 14,5; added to the 6 of the first extra column it
  // gives 20,50.
  s.extraFormulas[1] = QStringLiteral("$C1+$SC");
  s.extraFormatCodes[1] = 12;
  EXPECT_FALSE(recalc(s));
  EXPECT_EQ(cell(kFieldAmount, 1), QStringLiteral("171,00"));
  EXPECT_EQ(cell(kFieldCost, 1), QStringLiteral("85,50"));
  EXPECT_EQ(cell(kFieldExtra1, 1), QStringLiteral("6"));
  EXPECT_EQ(cell(kFieldExtra1 + 1, 1), QStringLiteral("20,50"));  // a later column uses the earlier one
  // With editing off the row is left alone; otherwise five pieces would bring the amount to
  // 427,50.
  s.editable = false;
  putRow(1, {{kFieldQuantity, QStringLiteral("5")}});
  recalc(s);
  EXPECT_EQ(cell(kFieldAmount, 1), QStringLiteral("171,00"));
}

// Without cost access the cost cell holds the cost scrambled: a formula reads the cost itself,
// and the cost a purchase row computes goes in scrambled, so the line keeps it.
TEST_F(LineFormulasTest, HiddenCostsFeedFormulasAndAreWrittenHidden) {
  // Set before any cost is put in the grid, because it decides whether the cost cell is taken as
  // plain or scrambled text.
  entry::EditorColumns().MayShowCosts = false;
  priceFromCost(entry::CostCellText(QStringLiteral("10"), false));
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("13,00"));

  entry::LineFormulaSettings s = settings();
  putRow(2, {{entry::kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("100")},
             {kFieldDiscount, QStringLiteral("10+5")}});
  s.purchaseSide = true;
  EXPECT_FALSE(recalc(s, 2));
  const QString net = QStringLiteral("85,50");
  // Scrambling changes the text but keeps its length, and the same CostCellText call applied again
  // restores it.
  EXPECT_NE(cell(kFieldCost, 2), net);
  EXPECT_EQ(cell(kFieldCost, 2).size(), net.size());
  EXPECT_EQ(entry::CostCellText(cell(kFieldCost, 2), false), net);
  bool error = false;
  // Reading the whole line back must also yield the real cost, not the scrambled one.
  EXPECT_DOUBLE_EQ(entry::ReadGridLine(entry::EditorLines(), 2, false, error).CstUlt, 85.5);
  EXPECT_FALSE(error);
}

}  // namespace
