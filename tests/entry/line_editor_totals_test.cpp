// The line editor's running totals from the grid's rows, the subtotal rows and the rounding grid.
#include "entry/line_editor_totals.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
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

class LineEditorTotalsTest : public LineEditorTest {
 protected:
  // Runs the computation over the editor's grid and the current document header, starting from a
  // fresh state, so nothing adds up between calls. It also writes into the grid (amounts, subtotal
  // rows), which is why tests read cells only after calling it.
  entry::GridTotalsState totals(bool vatInclusive = false) {
    entry::GridTotalsSettings s;
    s.formulas.quantityFormat = 14;
    s.formulas.priceFormat = 12;
    s.formulas.amountFormat = 12;
    s.pricesVatInclusive = vatInclusive;
    entry::GridTotalsState t;
    bool error = false;
    entry::ComputeGridTotals(s, entry::EditorLines(), documents::DocHeader(), t, error);
    EXPECT_FALSE(error);
    return t;
  }
  // Quantity is 1, so the price is the row's amount before discount. Calling it again for the same
  // row overwrites these six fields, the code included.
  static void row(int r, const QString& price, const QString& discount = QString(),
                  const QString& vat = QStringLiteral("22"), const QString& description = QStringLiteral("Articolo")) {
    putRow(r, {{kFieldCode, QStringLiteral("A%1").arg(r)},
               {kFieldDescription, description},
               {kFieldQuantity, QStringLiteral("1")},
               {kFieldPrice, price},
               {kFieldDiscount, discount},
               {kFieldVat, vat}});
  }
};

TEST_F(LineEditorTotalsTest, VatInclusivePricesDiscountsAndExemptRows) {
  documents::ClearDocumentHeader();
  // The price contains its VAT: 122 / 1.22 = 100 taxable, leaving 22 of VAT.
  row(1, QStringLiteral("122"));
  entry::GridTotalsState t = totals(true);
  EXPECT_NEAR(t.GridTaxable, 100, 1e-9);
  EXPECT_NEAR(t.GridVat, 22, 1e-9);
  // Chained discounts apply one after the other: 100 less 10% is 90, less 5% is 85.5. The discount
  // is therefore 14.5, not 15.
  row(1, QStringLiteral("100"), QStringLiteral("10+5"));
  // A row at VAT 0 goes to the exempt total and leaves the taxable one at 85.5.
  row(2, QStringLiteral("40"), QString(), QStringLiteral("0"));
  t = totals();
  EXPECT_NEAR(t.GridDiscount, 14.5, 1e-9);
  EXPECT_NEAR(t.GridTaxable, 85.5, 1e-9);
  EXPECT_NEAR(t.GridExempt, 40, 1e-9);
  EXPECT_EQ(cell(kFieldAmount, 1), QStringLiteral("85,50"));
}

TEST_F(LineEditorTotalsTest, GiftRowsAddTheirVatOnly) {
  documents::ClearDocumentHeader();
  documents::DocHeader().DAA = 2018;
  core::SystemData().VatOnFreeGoods = true;
  row(1, QStringLiteral("100"));
  // Apart from its price, only the description sets this row apart from an ordinary one. Its 50
  // stays out of the taxable total and its amount cell stays empty, but 22% of 50 adds 11 to the
  // VAT.
  row(2, QStringLiteral("50"), QString(), QStringLiteral("22"), QStringLiteral("Omaggio portachiavi"));
  const entry::GridTotalsState t = totals();
  EXPECT_NEAR(t.GridTaxable, 100, 1e-9);
  EXPECT_NEAR(t.GridVat, 22 + 11, 1e-9);
  EXPECT_EQ(cell(kFieldAmount, 2), QString());
}

TEST_F(LineEditorTotalsTest, TransportWithholdingAndContribution) {
  struct Case {
    const char* name;
    double transport;
    float withholding;
    float contribution;
    double taxable, vat, withheld;
  };
  // Goods are always 1000 at 22%. Transport 0.03 means 3% of them, 30, the same as the plain
  // amount 30: 1030 taxable, 226.6 VAT. A negative withholding is an amount (-50 withholds 50), a
  // positive one a percentage (20 withholds 200), and neither changes taxable or VAT. A
  // contribution of 4% adds 40, and VAT is due on 1040: 228.8.
  const Case cases[] = {
      {"transport as a fraction of the goods", 0.03, 0, 0, 1030, 226.6, 0},
      {"transport as an amount", 30, 0, 0, 1030, 226.6, 0},
      {"withholding as a fixed amount", 0, -50, 0, 1000, 220, 50},
      {"withholding as a percent", 0, 20, 0, 1000, 220, 200},
      {"contribution at the default VAT", 0, 0, 4, 1040, 228.8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the header in each pass keeps one case's transport, withholding or contribution out
    // of the next.
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.TrasportoDoc = c.transport;
    h.IVATRASP = 22;
    h.PercRitAcc = c.withholding;
    h.PercContrb3 = c.contribution;
    row(1, QStringLiteral("1000"));
    const entry::GridTotalsState t = totals();
    EXPECT_NEAR(t.GridTaxable, c.taxable, 1e-6);
    EXPECT_NEAR(t.GridVat, c.vat, 1e-6);
    EXPECT_NEAR(t.GridWithholding, c.withheld, 1e-6);
  }
}

TEST_F(LineEditorTotalsTest, SubtotalRowsSumTheRowsAboveThem) {
  documents::ClearDocumentHeader();
  documents::DocumentParameters& p = documents::DocParams();
  p.DocPrintPartialTotals = true;
  // The first two characters of the code decide: "ST1" and "ST2" are subtotal rows, while the
  // codes "A1", "A2" and "A4" written by row() are not.
  p.DocPartialTotalCodePrefix = QStringLiteral("ST");
  p.DocPartialTotalCodePrefixLength = 2;
  row(1, QStringLiteral("10"));
  row(2, QStringLiteral("20"));
  // The price 99 is typed in on purpose: the computation must blank it, and put in the quantity
  // cell the 2,00 of the two rows above.
  putRow(3, {{kFieldCode, QStringLiteral("ST1")},
             {kFieldDescription, QStringLiteral("Subtotale")},
             {kFieldPrice, QStringLiteral("99")}});
  row(4, QStringLiteral("5"));
  putRow(5, {{kFieldCode, QStringLiteral("ST2")}, {kFieldDescription, QStringLiteral("Subtotale")}});
  totals();
  EXPECT_EQ(cell(kFieldPrice, 3), QString());
  EXPECT_EQ(cell(kFieldQuantity, 3), QStringLiteral("2,00"));
  // The second subtotal starts again after the first one: it equals row 4 alone, 5 and not 35.
  EXPECT_EQ(cell(kFieldAmount, 5), cell(kFieldAmount, 4));
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Subtotale"));
}

// Point-of-sale, reference and internal-note rows count nothing, whatever was typed in them.
TEST_F(LineEditorTotalsTest, SpecialRowsCountNothing) {
  documents::ClearDocumentHeader();
  row(1, QStringLiteral("100"));
  for (const char* code : {"PV.C.", "pv.d.", "RF. N.", "NOTE_INT1"}) {
    SCOPED_TRACE(code);
    // Price and discount are written again in each pass, so there is something to ignore: counted,
    // the row would add 45 to the taxable total and 5 to the discount.
    row(2, QStringLiteral("50"), QStringLiteral("10"));
    // This must follow row(), which writes the code "A2" over whatever the row had.
    entry::EditorLines().setField(kFieldCode, 2, QString::fromLatin1(code));
    const entry::GridTotalsState t = totals();
    EXPECT_NEAR(t.GridTaxable, 100, 1e-9);
    EXPECT_NEAR(t.GridVat, 22, 1e-9);
    EXPECT_NEAR(t.GridDiscount, 0, 1e-9);
  }
  row(2, QStringLiteral("50"));  // an article code beginning "PV" is an article
  entry::EditorLines().setField(kFieldCode, 2, QStringLiteral("PVC-32"));
  // The row now counts in full, 100 + 50, so the letters "PV" alone do not make a row special.
  EXPECT_NEAR(totals().GridTaxable, 150, 1e-9);
}

TEST_F(LineEditorTotalsTest, RoundingGridKeepsEightDecimalsAndReadsBlanksAsZero) {
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Index 1 of the header's arrays is column 1 of the grid, since column 0 holds the row captions.
  h.ALQ_IVA[1] = 22;
  h.TOTALI_IMP[1] = 1234.5;
  h.ArrotVentIva[1] = 0.0125f;
  h.ArrotTotDoc = -0.02f;
  entry::RoundingGrid g = entry::FillRoundingGrid(h);
  EXPECT_EQ(g.rows[0][0], QStringLiteral("IVA %"));
  EXPECT_EQ(g.rows[2][0], QStringLiteral("Arrotond."));
  EXPECT_EQ(g.rows[1][1], QStringLiteral("1 234,50"));
  // Nothing was set for the second rate, and its zero total shows as a blank cell.
  EXPECT_EQ(g.rows[1][2], QString());
  g.rows[2][1] = QStringLiteral("0,12345678");
  g.rows[2][2] = QString();
  g.totalRounding = QStringLiteral("0,03");
  EXPECT_TRUE(entry::ReadRoundingGrid(g, h));
  // The tolerance is tight enough to catch lost digits: rounded to six decimals, 0.123457 would be
  // off by more than 2e-7.
  EXPECT_NEAR(h.ArrotVentIva[1], 0.12345678, 1e-7);
  EXPECT_EQ(h.ArrotVentIva[2], 0.0f);
  EXPECT_NEAR(h.ArrotTotDoc, 0.03, 1e-7);
  // A zero total gives no text at all, not even a sign.
  EXPECT_EQ(entry::SignedTotalText(true, 0), QString());
  EXPECT_TRUE(entry::SignedTotalText(true, 5).startsWith(QLatin1Char('+')));
}

}  // namespace
