// The availability note, the summary's rows and the under-stock rule dialog's state.
#include "warehouse/quantity_summary.h"

#include <gtest/gtest.h>

#include "core/custom_parameters_state.h"
#include "stock_update_fixture.h"

using namespace warehouse;
using warehouse_testing::StockUpdateTest;

namespace {

TEST(QuantityNoteTest, TheNoteShowsArrivalCommittedAndAvailable) {
  struct Case {
    const char *arrival, *committed, *available, *note;
  };
  // An arrival with its own minus gets no plus, and a committed quantity with its own minus gets
  // no second one: -1 and -3 give "-1-3". The last number is the available text as given, not a
  // sum, and without it the whole note is empty.
  const Case cases[] = {
      {"5", "2", "13", " (+5-2=13)"},
      {"-1", "-3", "8", " (-1-3=8)"},
      {"5", "2", "", ""},
  };
  for (const Case& c : cases) {
    QuantitySummaryTexts t;
    t.arrival = QString::fromUtf8(c.arrival);
    t.committed = QString::fromUtf8(c.committed);
    t.available = QString::fromUtf8(c.available);
    EXPECT_EQ(FormatAvailableQuantityNote(t), QString::fromUtf8(c.note));
  }
}

class UnderStockTest : public StockUpdateTest {};

TEST_F(UnderStockTest, TheRuleDialogCountsTheArticlesAndKeepsItsState) {
  EXPECT_EQ(UnderStockCountText(1), QStringLiteral("Un solo Articolo risulta sottoscorta"));
  EXPECT_EQ(UnderStockCountText(4), QStringLiteral("4 Articoli risultano sottoscorta"));
  UnderStockRule rule;
  EXPECT_FALSE(ChooseUnderStockRule(rule)) << "no article selected";

  // Marks one article as selected, which is what the count of 1 passed to the dialog comes from.
  storage::ArticlesArchive()->PE->ValidoSel = true;
  UnderStockDialog seen;
  // Takes the dialog's place: it keeps a copy of what the dialog was given, then fills in the
  // answers and returns true as a confirmed dialog does.
  InstalledQuantityDialogs().chooseUnderStockRule = [&](UnderStockDialog& d) {
    seen = d;
    d.rule = 1;
    d.valueText = QStringLiteral("6");
    d.factorText = QStringLiteral("0");
    d.multiply = true;
    d.subtract = true;
    return true;
  };
  ASSERT_TRUE(ChooseUnderStockRule(rule));
  EXPECT_EQ(seen.articles, 1);
  EXPECT_EQ(rule.rule, 1);
  EXPECT_DOUBLE_EQ(rule.value, 6);
  EXPECT_FALSE(rule.multiply) << "a factor of 0 multiplies nothing";
  EXPECT_TRUE(rule.subtract);
  // Field 0, rule 1, value 6, factor 0, then both boxes ticked. The multiply box is saved as
  // ticked although the factor of 0 has just switched multiplying off in the rule itself.
  EXPECT_EQ(core::Customisation().UnderStockDialogState, QStringLiteral("0|1|6|0|S|S|"));
  EXPECT_EQ(ReadUnderStockDialogState(core::Customisation().UnderStockDialogState).valueText, QStringLiteral("6"));
  EXPECT_EQ(UnderStockFieldItems().first(), QStringLiteral("01  Codice Articolo"));

  // The factor is a setting of its own, kept with the value, the multiply and the subtract boxes.
  InstalledQuantityDialogs().chooseUnderStockRule = [](UnderStockDialog& d) {
    d.factorText = QStringLiteral("2,5");
    return true;
  };
  // This dialog changes only the factor, so everything else must come from the state saved by the
  // first run. The box still ticked there takes effect now that the factor is not 0, and "2,5"
  // with a decimal comma is read as 2.5.
  ASSERT_TRUE(ChooseUnderStockRule(rule));
  // The dialogs are shared by the whole process, so the replacement is removed once it has been
  // used.
  InstalledQuantityDialogs().chooseUnderStockRule = nullptr;
  EXPECT_TRUE(rule.multiply);
  EXPECT_DOUBLE_EQ(core::Customisation().UnderStockFactor, 2.5);
  EXPECT_DOUBLE_EQ(core::Customisation().UnderStockValue, 6);
  EXPECT_TRUE(core::Customisation().UnderStockMultiply);
}

TEST_F(UnderStockTest, TheSummaryShowsTheArticlesQuantities) {
  ShowQuantitySummary(QStringLiteral("VITE"));
  EXPECT_EQ(QuantityTexts().stock, QStringLiteral("10"));
  EXPECT_EQ(QuantityTexts().article, QStringLiteral("Vite"));
  // There are four rows even when the archive lacks a quantity. The missing one keeps its place
  // with an empty name, so the positions of the others do not shift.
  const QList<QuantityRow> rows = QuantitySummaryRows(QuantityTexts());
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].name, QStringLiteral("Quantità Attuale"));
  EXPECT_EQ(rows[1].name, QString());  // no committed quantity in this archive
  EXPECT_EQ(rows[0].colour, 0x800000);
}

}  // namespace
