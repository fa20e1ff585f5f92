// The assign-total adjustment, the gift mark and the commercial cost of the rows.
#include "entry/line_costs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "line_editor_fixture.h"

namespace {

using entry::kFieldAmount;
using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldDiscount;
using entry::kFieldPrice;
using entry::kFieldQuantity;
using entry::kFieldVat;
using entry_testing::LineEditorTest;

// Checks how a document's rows are changed to meet an assigned total, which rows can take such a
// change, and how the gift mark rewrites a description and its VAT code. The total tests fill the
// grid through row(), pass answer() in place of the dialog, then read the cells or the header
// total back. What the dialog was asked stays in the static member asked until the next question.
class LineCostsTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    // The year is set after the clearing, which would otherwise wipe it.
    documents::ClearDocumentHeader();
    documents::DocHeader().DAA = 2026;
  }
  static void row(int r, const QString& quantity, const QString& price, const QString& discount = QString()) {
    putRow(r, {{kFieldCode, QStringLiteral("A%1").arg(r)},
               {kFieldDescription, QStringLiteral("Articolo %1").arg(r)},
               {kFieldQuantity, quantity},
               {kFieldPrice, price},
               {kFieldDiscount, discount},
               {kFieldVat, QStringLiteral("22")}});
  }
  // The dialog answering with a target and "lo sconto" on every row.
  static entry::AskAssignTotal answer(double target, bool changePrice = false) {
    // The target and the flag are captured by value because the lambda runs after this function
    // has returned; asked is static, so it is written directly.
    return [=](const entry::AssignTotalQuestion& q, entry::AssignTotalChoice& c) {
      asked = q;
      c.target = target;
      c.changePrice = changePrice;
      return true;
    };
  }
  static QStringList cells() {
    // Twelve texts, row by row. Row 3 is read even when a test fills only two, so a stray write
    // there shows too.
    QStringList all;
    for (int r = 1; r <= 3; ++r)
      for (int f : {kFieldQuantity, kFieldPrice, kFieldDiscount, kFieldAmount}) all << cell(f, r);
    return all;
  }
  static inline entry::AssignTotalQuestion asked;
};

TEST_F(LineCostsTest, AssignTotalOnAZeroTotalChangesNothing) {
  row(1, QStringLiteral("1"), QString());
  row(2, QStringLiteral("3"), QString());
  const QStringList before = cells();
  // The proposed zero confirmed as it is.
  EXPECT_FALSE(entry::AssignDocumentTotal(1, {}, answer(0)));
  EXPECT_EQ(asked.target, 0);
  EXPECT_TRUE(asked.severalRows);
  // A figure no discount can reach: the shares of a zero total are zero, no amount is a NaN.
  entry::AssignDocumentTotal(1, {}, answer(100));
  EXPECT_EQ(cells(), before);
  EXPECT_EQ(documents::DocHeader().TOT_FATTURA, 0);
  EXPECT_EQ(entry::RowShareOfDifference(50, 0, 100), 0);
}

TEST_F(LineCostsTest, AssignTotalReachesTheTargetByDiscountOrPrice) {
  row(1, QStringLiteral("2"), QStringLiteral("100"));
  row(2, QStringLiteral("4"), QStringLiteral("25"));
  ASSERT_TRUE(entry::AssignDocumentTotal(1, {}, answer(250)));
  // Net 2 x 100 + 4 x 25 = 300, plus 22% VAT = 366: the proposed figure includes VAT.
  EXPECT_NEAR(asked.target, 366, 0.001);
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, 250, 0.01);
  EXPECT_FALSE(cell(kFieldDiscount, 1).isEmpty());
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("100"));

  // This starts from the rows already brought down to 250, so here the total has to rise.
  ASSERT_TRUE(entry::AssignDocumentTotal(1, {}, answer(500, true)));
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, 500, 0.01);
}

TEST_F(LineCostsTest, RowsThatCannotBeAdjusted) {
  // Only row 1 has an amount to scale; row 2 has no quantity and row 3 loses everything to its
  // 100% discount.
  row(1, QStringLiteral("1"), QStringLiteral("10"));
  row(2, QString(), QStringLiteral("10"));
  row(3, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"));
  EXPECT_TRUE(entry::IsRowAdjustable(entry::EditorLines(), 1));
  EXPECT_FALSE(entry::IsRowAdjustable(entry::EditorLines(), 2));
  EXPECT_FALSE(entry::IsRowAdjustable(entry::EditorLines(), 3));
}

TEST_F(LineCostsTest, GiftMarkTogglesDescriptionAndVat) {
  struct Case {
    const char* description;
    const char* vat;
    const char* newDescription;
    const char* newVat;
  };
  // Marking adds 100 to the VAT code and unmarking takes it off: 22 gives 122, 104 gives 4. The
  // prefix is recognised in capitals too, and the rest of the description keeps its case.
  const Case cases[] = {
      {"Penna", "22", "Omaggio - Penna", "122"},
      {"Omaggio - Penna", "122", "Penna", "22"},
      {"OMAGGIO - PENNA", "104", "PENNA", "4"},
      {"Penna", "0", "Omaggio - Penna", "0"},  // an exempt line keeps its code
  };
  for (const Case& c : cases) {
    const entry::GiftMarkTexts t = entry::ToggleGiftMarkTexts({QLatin1String(c.description), QLatin1String(c.vat)}, 1);
    EXPECT_EQ(t.description, QLatin1String(c.newDescription)) << c.description;
    EXPECT_EQ(t.vat, QLatin1String(c.newVat)) << c.description;
  }
}

}  // namespace
