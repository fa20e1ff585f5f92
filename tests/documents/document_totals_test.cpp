/*
 * Checks the arithmetic that turns a document's lines, header and settings into its totals: VAT
 * buckets, discounts, charges, withholding, stamp duty, locked totals and the CONAI contribution.
 * Most tests append lines to the session's document, set header fields, kind parameters and global
 * options, call RecalculateDocumentTotals and read the results back from the same header. Whatever
 * the computation reads must therefore be in place before that call, and state left by an earlier
 * case must be cleared first. The last two tests compute a separate Document value instead and
 * compare it with what the session gives for the same data.
 */
#include "documents/document_totals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "article_archive_fixture.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "storage/archive_load.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// The vat field carries more than rates: 222 is taxed at 22 % in a bucket of its own, 0 and 100
// stay out of the taxable amount, and a negative number is a nature code with rate 0. The defaults
// let a case give just quantity, price and VAT.
struct Line {
  double qty;
  double price;
  double vat;
  double sc1 = 0;
  qint32 sc2 = 0;
  QString description = QStringLiteral("Articolo");
};

// Adds to the lines already in the session and clears nothing, so a test that loops over cases has
// to empty the document between them. No article code is set here; tests that need one write it
// into the nodes afterwards.
void AddLines(const std::vector<Line>& lines) {
  for (const Line& l : lines) {
    ARTC* node = NewDocumentLine();
    node->REC.DSCR = l.description;
    node->REC.QTA1 = l.qty;
    node->REC.PRZ = l.price;
    node->REC.IVA3 = l.vat;
    node->REC.SC1 = l.sc1;
    node->REC.SC2 = l.sc2;
    AppendDocumentLine(node);
  }
}

// The session's header is both input and output: tests set its fields here and find the computed
// totals in it.
Rec_TestFatt2v& H() { return Doc().CurrentDocHeader.REC; }

class DocumentTotalsTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up runs first and the kind and year are written after it. The year matters, since
  // the rule on free gifts depends on it.
  void SetUp() override {
    DataFolderTest::SetUp();
    Doc().CurrentDocKind = 1;
    H().DAA = 2026;
  }
};

TEST_F(DocumentTotalsTest, BucketsChargesWithholdingAndRoundingModes) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::function<void()> setUp;
    double taxable, tax, total;
    // Withheld money comes off the total. A negative percentage is a fixed amount: -50 on a total
    // of 122 leaves 72.
    double withholding = 0;
  };
  // In the first case 100 and 50 at 22 % give 22 + 11 and 10 at 10 % gives 1, so the tax is 34. In
  // the second, 40 and 10 miss the taxable amount but still count in the total: 100 + 22 + 50 =
  // 172. Line discounts work in a chain: 100 x 0.9 x 0.95 = 85.5.
  const Case cases[] = {
      {"three buckets, 222 apart from 22", {{1, 100, 22}, {1, 50, 222}, {1, 10, 10}}, [] {}, 160, 34, 194},
      {"not subject", {{1, 100, 22}, {1, 40, 0}, {1, 10, 100}}, [] {}, 100, 22, 172},
      {"negative nature code: rate 0", {{1, 100, 22}, {1, 30, -12}}, [] {}, 130, 22, 152},
      {"line discounts 10+5", {{2, 50, 22, 10, 5}}, [] {}, 85.5, 18.81, 104.31},
      {"header discount on the lines",
       {{1, 100, 22}},
       [] {
         // This option is what lets ScontoPerc1 act on the lines; the next case sets the same 10 %
         // without it and the taxable amount stays 100.
         core::SystemData().AddHeaderDiscountsToLines = true;
         H().ScontoPerc1 = 10;
       },
       90,
       19.8,
       109.8},
      {"header discounts ignored without the option", {{1, 100, 22}}, [] { H().ScontoPerc1 = 10; }, 100, 22, 122},
      {"transport 0.05 is 5 % of the taxable",
       {{1, 100, 22}},
       [] {
         // A small value is read as a fraction: 100 x 0.05 = 5, taxed at the rate in IVATRASP, so
         // the tax is 105 x 22 % = 23.1.
         H().TrasportoDoc = 0.05;
         H().IVATRASP = 22;
       },
       105,
       23.1,
       128.1},
      {"transport 0.5 is 0.50",
       {{1, 100, 22}},
       [] {
         // Read as a fraction, 0.5 would add 50; it must add half a euro, taxed like the goods:
         // 100.5 x 22 % = 22.11.
         H().TrasportoDoc = 0.5;
         H().IVATRASP = 22;
       },
       100.5,
       22.11,
       122.61},
      {"stamp duty never taxed, other expenses taxed",
       {{1, 100, 22}},
       [] {
         // The stamp duty reaches the total without touching the taxable amount or the tax: 110 +
         // 24.2 + 2 = 136.2.
         H().SPEBOLLI = 2;
         H().SPEVARIE = 10;
         H().IVAVARIE = 22;
       },
       110,
       24.2,
       136.2},
      {"fixed withholding of 50", {{1, 100, 22}}, [] { H().PercRitAcc = -50; }, 100, 22, 72, 50},
      {"withholding 20 % leaves code 222 out",
       {{1, 100, 22}, {1, 50, 222}},
       [] { H().PercRitAcc = 20; },
       150,
       33,
       163,
       20},
      {"withholding on a share of the taxable",
       {{1, 100, 22}},
       [] {
         // The two percentages multiply: 100 x 50 % x 20 % = 10, and the total is 122 - 10 = 112.
         H().PercRitAcc = 20;
         H().PercImpRit = 50;
         DocParams().DocWithholdingOnTaxablePercent = true;
       },
       100,
       22,
       112,
       10},
      {"negative codes out of the withholding base when asked",
       {{1, 100, 22}, {1, 100, -12}},
       [] {
         // Only the line at 22 is left in the base, so 10 is withheld and not 20. The nature code
         // line still counts in the taxable amount and in the total.
         H().PercRitAcc = 10;
         DocParams().DocWithholdingOnNegativeVat = false;
       },
       200,
       22,
       212,
       10},
      {"INPS contribution taxed, and withheld",
       {{1, 100, 22}},
       [] {
         // The contribution is 4 on 100 and joins the taxable amount, so the tax is 104 x 22 % =
         // 22.88. The withholding base takes it in as well: 104 x 20 % = 20.8, and 126.88 - 20.8 =
         // 106.08.
         H().PercRitAcc = 20;
         H().PercContrb3 = 4;
         H().IvaContrb3 = 22;
         H().TpContributi_123 = 2;
       },
       104,
       22.88,
       106.08,
       20.8},
      {"INPS part of the withholding in cents",
       {{1, 440.75, 22}},
       [] {
         // The contribution is 440.75 x 4 % = 17.63. Without rounding, the withholding would be
         // 91.676, which the tolerance used below tells apart from 91.68.
         H().PercRitAcc = 20;
         H().PercContrb3 = 4;
         H().IvaContrb3 = 22;
         H().TpContributi_123 = 2;
       },
       458.38,
       100.84,
       467.54,
       91.68},  // 88.15 + 20 % of 17.63 = 3.526 -> 3.53
      {"contribution taken off the total", {{1, 100, 22}}, [] { H().PercContrb3 = -4; }, 100, 22, 118},
      {"withholding off in the parameters",
       {{1, 100, 22}},
       [] {
         // The percentage stays in the header, but with the parameter off nothing is withheld and
         // the total is the full 122.
         H().PercRitAcc = 20;
         DocParams().DocManageWithholding = false;
       },
       100,
       22,
       122},
      {"split payment", {{1, 100, 22}}, [] { H().SplitPaymentOk = true; }, 100, 22, 100},
      {"prices with VAT", {{1, 122, 22}}, [] { core::SystemData().SalePricesIncludeVat = true; }, 100, 22, 122},
      {"document rounding in mode 0", {{1, 100, 22}}, [] { H().ArrotTotDoc = 0.02f; }, 100, 22, 122.02},
      {"mode 2 adds a cent", {{1, 100, 22}}, [] { H().TpBloccaTot = 2; }, 100, 22.01, 122.01},
      {"mode 3 on .99", {{1, 82.78, 22}}, [] { H().TpBloccaTot = 3; }, 82.78, 18.22, 101.0},
      {"mode 3 not on .98", {{1, 82.77, 22}}, [] { H().TpBloccaTot = 3; }, 82.77, 18.21, 100.98},
      {"free gift before 2019",
       {{1, 100, 22}, {1, 20, 22, 0, 0, QStringLiteral("Omaggio")}},
       [] {
         // Both the option and a year before 2019 are needed. The gift's 20 is kept out of the
         // taxable amount, yet its VAT of 4.4 is charged: 22 + 4.4 = 26.4.
         core::SystemData().VatOnFreeGoods = true;
         H().DAA = 2018;
       },
       100,
       26.4,
       126.4},
      {"advance does not cancel itself", {{1, 100, 22}, {1, -100, 22}}, [] {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases switch on global options such as prices with VAT, which would leak into the next
    // case. The reset also wipes the kind and year written by SetUp, so they are set again here.
    core::ResetAllState();
    Doc().CurrentDocKind = 1;
    H().DAA = 2026;
    AddLines(c.lines);
    // Has to come after the reset, which would undo it, and before the totals are computed.
    c.setUp();
    RecalculateDocumentTotals();
    EXPECT_NEAR(H().TOT_IMPONIBILE, c.taxable, 1e-6);
    EXPECT_NEAR(H().TOT_IMPOSTA, c.tax, 1e-6);
    EXPECT_NEAR(H().TOT_FATTURA, c.total, 1e-6);
    // Cases that name no withholding expect 0, so a stray deduction fails them too.
    EXPECT_NEAR(H().TotaleRitAcc, c.withholding, 1e-6);
  }
}

TEST_F(DocumentTotalsTest, BucketsTakeValuesInOrderOfFirstAppearance) {
  // The last line goes back to the first bucket, as 22 is already there: 100 + 5 = 105. Buckets
  // are counted from 1.
  AddLines({{1, 100, 22}, {1, 50, 222}, {1, 10, 10}, {1, 0, 4}, {1, 5, 22}});
  RecalculateDocumentTotals();
  EXPECT_EQ(H().ALQ_IVA[1], 22);
  EXPECT_EQ(H().ALQ_IVA[2], 222);
  EXPECT_EQ(H().ALQ_IVA[3], 10);
  EXPECT_EQ(H().ALQ_IVA[4], 4);  // a zero-price line still claims its bucket
  EXPECT_DOUBLE_EQ(H().TOTALI_IMP[1], 105);
  EXPECT_DOUBLE_EQ(H().TOTALI_IMP[4], 0);
  // Code 222 is taxed at 22 %: 50 gives 11. Slot 5 is past the four buckets and answers 0.
  EXPECT_DOUBLE_EQ(ComputeVatSlotTax(2), 11);
  EXPECT_DOUBLE_EQ(ComputeVatSlotTax(5), 0);
}

TEST_F(DocumentTotalsTest, AFifthVatValueIsRefusedAndLeftOut) {
  // The first four values fill the buckets. 222 does not share the bucket of 22 although its rate
  // is the same, so it is the fifth value.
  AddLines({{1, 10, 22}, {1, 10, 10}, {1, 10, 4}, {1, 10, 5}, {1, 10, 222}});
  H().PercRitAcc = 10;
  RecalculateDocumentTotals();
  // An assertion that stops the test, since last() must not be called on an empty list.
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Il programma gestisce al massimo 4 aliquote IVA")));
  EXPECT_DOUBLE_EQ(H().TOT_IMPONIBILE, 40);
  // The refused 10 is not moved among the amounts not subject to VAT either.
  EXPECT_DOUBLE_EQ(H().TOT_NON_SOGG, 0);
  EXPECT_DOUBLE_EQ(H().TotaleRitAcc, 4);  // the refused amount is not taken off the base either
}

TEST_F(DocumentTotalsTest, AdvanceLineKeepsTheAdvanceTotal) {
  AddLines({{1, 100, 22}, {1, -100, 22}});
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().TOT_IMPONIBILE, 0);
  // The advance is kept as a positive amount although its line is negative, and the goods total
  // leaves it out, so both read 100 while the taxable amount is 0.
  EXPECT_DOUBLE_EQ(H().TotaleAcconti, 100);
  EXPECT_DOUBLE_EQ(H().TotaleMerce, 100);
}

TEST_F(DocumentTotalsTest, LumpSumDiscountIsSolvedThroughTheFirstDiscount) {
  AddLines({{1, 100, 22}});
  H().ScontoForf3 = 10;
  H().ScontoPerc1 = 5;  // cleared by the lump sum
  RecalculateDocumentTotals();
  // The lump sum comes off the total with VAT: 122 - 10 = 112. The percentage that gives it is 10
  // / 122, about 8.197, and it takes the place of the 5 set above.
  EXPECT_NEAR(H().TOT_FATTURA, 112.0, 0.005);
  EXPECT_GT(H().ScontoPerc1, 8);
  EXPECT_LT(H().ScontoPerc1, 8.3);
}

TEST_F(DocumentTotalsTest, WithoutTruncationTaxesKeepFullPrecision) {
  // With truncation off the line keeps its thousandth: 10.005 x 22 % = 2.2011. Turned on again
  // below, the same lines are rounded first, then the tax.
  core::NumberFormatGlobals().TruncateHiddenDecimals = false;
  AddLines({{1, 10.005, 22}});
  RecalculateDocumentTotals();
  EXPECT_NEAR(H().TOT_IMPOSTA, 2.2011, 1e-12);
  core::NumberFormatGlobals().TruncateHiddenDecimals = true;
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().TOT_IMPOSTA, 2.2);  // 10.01 x 22 % = 2.2022 -> 2.20
}

TEST_F(DocumentTotalsTest, LockedTotalsAreNotRecomputed) {
  AddLines({{1, 100, 22}});
  // Mode 1 freezes the header: the line alone would give 122, but the 5 typed in stays.
  H().TpBloccaTot = 1;
  H().TOT_FATTURA = 5;
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().TOT_FATTURA, 5);

  // Nor is the lump-sum discount solved again: the first discount stays as it was.
  H().TOT_FATTURA = 97;
  // Unlocked, this lump sum would lead to a total of 112 and a new first discount, so an unchanged
  // 97 and 8.2 show that neither step ran.
  H().ScontoForf3 = 10;
  H().ScontoPerc1 = 8.2;
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().TOT_FATTURA, 97);
  EXPECT_DOUBLE_EQ(H().ScontoPerc1, 8.2);
}

TEST_F(DocumentTotalsTest, LockedTotalAdjustment) {
  struct Case {
    int mode;
    double total, tax, expected;
  };
  // Mode 3 gives the cent when the total ends in .99 and there is tax to put it on. Mode 2 gives
  // it even with no tax, and modes 4 and 0 give nothing.
  const Case cases[] = {{3, 100.99, 18.21, 0.01}, {3, 100.99, 0, 0},     {3, 100.98, 18.21, 0},
                        {2, 100.5, 0, 0.01},      {4, 100.99, 18.21, 0}, {0, 100.99, 18.21, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_DOUBLE_EQ(GetLockedTotalAdjustment(c.mode, c.total, c.tax), c.expected);
  }
}

TEST_F(DocumentTotalsTest, TheLockedCentGoesOnTheLargestBucket) {
  // The larger amount is put second on purpose, so that a cent added simply to the first bucket
  // would be noticed.
  AddLines({{1, 10, 10}, {1, 100, 22}});
  H().TpBloccaTot = 2;
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(GetVatSlotTax(1), 1);
  EXPECT_DOUBLE_EQ(GetVatSlotTax(2), 22.01);
  // The tax shown per bucket must still add up to the document's tax, cent included: 1 + 22.01 =
  // 23.01.
  EXPECT_NEAR(GetVatSlotTax(1) + GetVatSlotTax(2), H().TOT_IMPOSTA, 1e-9);
}

TEST_F(DocumentTotalsTest, AutomaticStampDuty) {
  struct Case {
    const char* name;
    double fixed, perMille;
    bool perDeadline, asExpense;
    const char* answer;
    double stamp, expenses;
  };
  // The phrase is found inside a longer answer and in any case. Per deadline the fixed amount is
  // multiplied: 2 x 3 = 6. Per mille works on the total with VAT: 122 x 10 / 1000 = 1.22, added to
  // the fixed 2.
  const Case cases[] = {
      {"fixed amount", 2, 0, false, false, "Operazione esente art. 15", 2, 0},
      {"key phrase missing", 2, 0, false, false, "Vendita", 0, 0},
      {"per deadline", 2, 0, true, false, "ESENTE", 6, 0},
      {"as expense", 2, 0, false, true, "esente", 0, 2},
      {"per mille of the total", 2, 10, false, false, "esente", 2 + 1.22, 0},
      {"per mille in cents", 0, 31.385, false, false, "esente", 3.83, 0},  // 3.82897
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, the lines, stamp and expenses of the case before would still be in the
    // header and parameters.
    core::ResetAllState();
    Doc().CurrentDocKind = 1;
    H().DAA = 2026;
    AddLines({{1, 100, 22}});
    auto& p = DocParams();
    p.DocAutoStampDuty = true;
    p.DocStampKeyPhrase = QStringLiteral("Esente");
    p.DocStampExtraExpense = c.fixed;
    p.DocStampPerMille = c.perMille;
    p.DocStampPerDeadline = c.perDeadline;
    p.DocStampAsExpense = c.asExpense;
    H().RISPOSTE3[1] = QString::fromUtf8(c.answer);
    // The leading 3 is the number of deadlines that the "per deadline" case multiplies by.
    H().sScadDoc = QStringLiteral("3|30|60|90|");
    RecalculateDocumentTotals();
    EXPECT_NEAR(H().SPEBOLLI, c.stamp, 1e-9);
    EXPECT_NEAR(H().SPEVARIE, c.expenses, 1e-9);
    // No VAT is set for the other expenses, so a stamp booked there adds its bare amount, just as
    // the stamp field does.
    EXPECT_NEAR(H().TOT_FATTURA, 122 + c.stamp + c.expenses, 1e-9);
  }
}

TEST_F(DocumentTotalsTest, PerMilleStampDutyEntersTheTotalInCentsWithoutTruncation) {
  // Truncation is off, yet the stamp of 3.82897 must still be rounded to 3.83 before it is added,
  // or the total would carry the hidden decimals.
  core::NumberFormatGlobals().TruncateHiddenDecimals = false;
  AddLines({{1, 100, 22}});
  auto& p = documents::DocParams();
  p.DocAutoStampDuty = true;
  p.DocStampKeyPhrase = QStringLiteral("Esente");
  p.DocStampPerMille = 31.385;
  H().RISPOSTE3[1] = QStringLiteral("esente");
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().SPEBOLLI, 3.83);
  EXPECT_DOUBLE_EQ(H().TOT_FATTURA, 125.83);
}

TEST_F(DocumentTotalsTest, SmallRoutines) {
  struct NatureCase {
    const char* text;
    int code;
  };
  // The code is minus ten minus the digit, for N1 to N7: N7 gives -17. Blanks and case are
  // ignored, a subcode such as .2 is dropped, and what does not fit gives 0.
  const NatureCase natures[] = {{"N1", -11}, {" n7 ", -17}, {"N2.2", -12}, {"N8", 0}, {"N", 0}, {"X1", 0}, {"", 0}};
  for (const NatureCase& c : natures) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseVatNatureCode(QString::fromUtf8(c.text)), c.code);
  }
  struct WithholdingCase {
    double vat;
    bool onNegative, subject;
  };
  // The parameter decides for negative codes alone: 0, 222 and 422 are out even with it on, and
  // 322 is in.
  const WithholdingCase codes[] = {{22, false, true},  {0, true, false},  {222, true, false}, {322, true, true},
                                   {422, true, false}, {-12, true, true}, {-12, false, false}};
  for (const WithholdingCase& c : codes) {
    SCOPED_TRACE(c.vat);
    DocParams().DocWithholdingOnNegativeVat = c.onNegative;
    EXPECT_EQ(IsVatCodeSubjectToWithholding(c.vat), c.subject);
  }
  core::SystemData().VatOnFreeGoods = true;
  // The word is found inside a longer description. 2018 is the last year in which it makes a gift,
  // even with the option on.
  H().DAA = 2018;
  EXPECT_TRUE(IsGiftLine(QStringLiteral("Campione omaggio")));
  H().DAA = 2019;
  EXPECT_FALSE(IsGiftLine(QStringLiteral("Campione omaggio")));

  core::SystemData().AddHeaderDiscountsToLines = true;
  H().ScontoPerc1 = 10;
  H().SCONTO2PERC = 5;
  H().ScontoPercAgg = 50;
  // The three discounts multiply and do not add up: 0.9 x 0.95 x 0.5 = 0.4275.
  EXPECT_DOUBLE_EQ(GetHeaderDiscountFactor(), 0.9 * 0.95 * 0.5);
  // A lump sum takes over the first discount, so that one leaves the factor and the other two
  // stay: 0.475.
  H().ScontoForf3 = 3;
  EXPECT_DOUBLE_EQ(GetHeaderDiscountFactor(), 0.95 * 0.5);

  H().TOT_FATTURA = 100;
  H().TotaleRitAcc = 20;
  H().TOT_IMPOSTA = 22;
  H().SplitPaymentOk = true;
  // Gives back what the total has lost: 100 + 20 withheld + 22 of VAT under split payment = 142.
  EXPECT_DOUBLE_EQ(GetDocumentTotalAmount(), 142);

  // The exchange's total adds the VAT only under split payment.
  H().TOT_FATTURA = 1000;
  H().TOT_IMPOSTA = 220;
  EXPECT_DOUBLE_EQ(GetTotalWithSplitPaymentVat(), 1220);
  H().SplitPaymentOk = false;
  EXPECT_DOUBLE_EQ(GetTotalWithSplitPaymentVat(), 1000);
}

// Builds on the article archive and not on DocumentTotalsTest, so its tests set the kind and year
// themselves.
class ConaiTotalsTest : public documents_testing::ArticleArchiveTest {};

TEST_F(ConaiTotalsTest, ConaiOnWeightFromTheArticles) {
  // The last three columns are the weight per piece, the contribution per unit of weight and the
  // material class, with a decimal comma.
  LoadArticles(
      {{"A1", "", "Cassa", "22", "", "", "", "0,5", "2", "1"}, {"A2", "", "Sacco", "22", "", "", "", "2", "0,1", "2"}});
  Doc().CurrentDocKind = 1;
  H().DAA = 2026;
  // Mode 2 puts the contribution on weight into the other expenses, which are then taxed at
  // IVAVARIE.
  DocParams().DocOtherExpensesMode = 2;
  H().IVAVARIE = 22;
  std::vector<Line> lines{{10, 10, 22, 0, 0, QStringLiteral("Cassa")}, {5, 4, 22, 0, 0, QStringLiteral("Sacco")}};
  AddLines(lines);
  // The codes link the lines to the articles and must be there before the first computation, which
  // takes weight and contribution from the archive.
  Doc().CurrentDocLines->REC.CODART = QStringLiteral("A1");
  Doc().CurrentDocLines->Pasucc->REC.CODART = QStringLiteral("A2");
  RecalculateDocumentTotals();
  EXPECT_DOUBLE_EQ(H().TotalePeso, 15);  // 10 x 0.5 + 5 x 2
  EXPECT_DOUBLE_EQ(H().SPEVARIE, 11);    // 2 x 10 x 0.5 + 0.1 x 5 x 2
  // Goods 100 + 20 plus 11 of contribution make 131, and 131 x 1.22 = 159.82.
  EXPECT_DOUBLE_EQ(H().TOT_IMPONIBILE, 131);
  EXPECT_DOUBLE_EQ(H().TOT_FATTURA, 159.82);
  EXPECT_TRUE(IsConaiOnWeightEnabled());
  EXPECT_FALSE(IsConaiExemptionEnabled());  // the clients have no exemption field

  // The lines keep what they were reckoned with: the articles recoded and changed since (A1 now
  // another article, A2 gone) leave the totals as they were.
  LoadArticles({{"A1", "", "Pallet", "22", "", "", "", "20", "5", "3"}});
  RecalculateDocumentTotals();
  // Read again from the archive, the first line alone would weigh 10 x 20 = 200.
  EXPECT_DOUBLE_EQ(H().TotalePeso, 15);
  EXPECT_DOUBLE_EQ(H().SPEVARIE, 11);
  EXPECT_DOUBLE_EQ(H().TOT_FATTURA, 159.82);
}

TEST_F(ConaiTotalsTest, ExemptionByClassAndOldHeaders) {
  LoadArticles(
      {{"A1", "", "Cassa", "22", "", "", "", "1", "2", "1"}, {"A2", "", "Sacco", "22", "", "", "", "1", "1", "2"}});
  WriteSchema(
      QStringLiteral("CLIENTI"),
      {QStringLiteral("Ragione Sociale"), QStringLiteral("Esenzione CONAI in %"), QStringLiteral("Esenzione 2")},
      {30, 6, 6}, 3);
  // The record must match the schema's widths: 30 characters for the name, then six for each
  // exemption.
  WriteRecords(QStringLiteral("CLIENTI"), 3,
               {{QStringLiteral("Rossi").leftJustified(30) + QStringLiteral("50    100   "), 1, false}});
  ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  // Tells the archive that two exemption fields are in use, one per material class here.
  storage::ClientsArchive()->DAT.NumEsenzConai = 2;
  Doc().CurrentDocKind = 1;
  H().DAA = 2026;
  DocParams().DocOtherExpensesMode = 2;
  DocParams().DocConaiMaterialArticles = true;
  AddLines({{10, 1, 22, 0, 0, QStringLiteral("Cassa")}, {10, 1, 22, 0, 0, QStringLiteral("Sacco")}});
  Doc().CurrentDocLines->REC.CODART = QStringLiteral("A1");
  Doc().CurrentDocLines->Pasucc->REC.CODART = QStringLiteral("A2");
  // Must run before the totals, which take the resulting percentage from the header.
  ComputeConaiExemptionPercent(storage::ClientsArchive(), storage::ClientsArchive()->PE);
  // class 1: 2 x 10 at 50 %, class 2: 1 x 10 at 100 % -> net 10 of 30
  EXPECT_NEAR(H().PercEsenzCONAI, 100.0 * 2 / 3, 1e-4);
  ASSERT_TRUE(IsConaiExemptionEnabled());
  RecalculateDocumentTotals();
  EXPECT_NEAR(H().TotLordoCONAI, 30, 1e-6);
  // Of 30 gross, 10 and 10 are exempt at 50 % and 100 %, which leaves 10. The wider tolerance
  // allows for the percentage being less precise than the amounts.
  EXPECT_NEAR(H().SPEVARIE, 10, 1e-4);

  // Headers of 2018 kept the exemption in the contribution field; later ones never move it.
  H().PercEsenzCONAI = 0;
  H().PercContrb3 = 40;
  H().PercRitAcc = 7;
  // One year too late: the 40 has to stay a contribution. The same header is then tried again as
  // one of 2018.
  H().DAA = 2019;
  MigrateOldConaiFields();
  EXPECT_FLOAT_EQ(H().PercContrb3, 40);
  H().DAA = 2018;
  MigrateOldConaiFields();
  EXPECT_FLOAT_EQ(H().PercEsenzCONAI, 40);
  EXPECT_FLOAT_EQ(H().PercContrb3, 0);
  // The withholding field held the gross CONAI amount in those headers, so it is moved as well,
  // and both source fields are cleared lest they count as a contribution and a withholding.
  EXPECT_FLOAT_EQ(H().TotLordoCONAI, 7);
  EXPECT_FLOAT_EQ(H().PercRitAcc, 0);
}

// What a document's totals take from its own year and its kind's parameters: a free gift (only
// before 2019, with "L'IVA per i prodotti omaggio" on) and the CONAI exemption that headers of
// 2018 kept in the contribution fields. A value's totals are those of the document opened with
// its kind's parameters, whatever document of another year and kind the session holds.
TEST_F(ConaiTotalsTest, AValuesTotalsTakeTheGiftAndTheOldConaiFieldsFromItsOwnYearAndKind) {
  core::SystemData().VatOnFreeGoods = true;  // the gift rule this test is about
  LoadArticles({{"SC40", "", "Scatola cartone", "22", "", "", "", "0,5", "0,055"}});
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Esenzione CONAI in %")},
              {30, 6}, 3);
  WriteRecords(QStringLiteral("CLIENTI"), 3,
               {{QStringLiteral("Rossi").leftJustified(30) + QStringLiteral("50    "), 1, false}});
  ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  struct Case {
    const char* name;
    int year;                 // the invoice's; the session holds a document of the other side of 2019
    const char* description;  // of the invoice's line
    float oldConaiPercent;    // kept in the contribution field by a header of 2018
  };
  const Case cases[] = {
      {"a free sample of 2026 is sold goods", 2026, "Scatola campione OMAGGIO", 0},
      {"a free sample of 2018 is a gift", 2018, "Scatola campione OMAGGIO", 0},
      {"the CONAI exemption kept by a header of 2018", 2018, "Scatola cartone", 40},
  };
  DocumentParameters invoices;  // CONAI on weight, the clients with their exemption
  invoices.DocOtherExpensesMode = 2;
  invoices.DocManageWithholding = true;
  DocumentParameters other;  // a delivery note's: no CONAI, nothing withheld
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value apart from the session, with its own header and lines; the session gets the same
    // data below to produce the expected result.
    Document invoice;
    invoice.ref = {1, c.year, 0, 1};
    invoice.header = NewDocumentHeader();
    invoice.head().DAA = quint16(c.year);
    invoice.head().IVAVARIE = 22;
    invoice.head().PercContrb3 = c.oldConaiPercent;
    ARTC line;
    line.REC.CODART = QStringLiteral("SC40");
    line.REC.DSCR = QString::fromUtf8(c.description);
    line.REC.QTA1 = 100;
    line.REC.PRZ = 1.2;
    line.REC.IVA3 = 22;
    invoice.lines.append(line);
    // The invoice opened with its kind's parameters.
    DocParams() = invoices;
    Doc().CurrentDocKind = 1;
    Doc().CurrentDocHeader = invoice.header;
    // There is no full reset in this loop, so lines left by the case before have to be freed by
    // hand.
    FreeDocumentLines();
    ARTC* node = NewDocumentLine();
    node->REC = line.REC;
    AppendDocumentLine(node);
    RecalculateDocumentTotals();
    // A copy, not a reference: the session's header is overwritten by the next lines.
    const Rec_TestFatt2v expected = H();

    // The session holds a delivery note of the other side of 2019 with its own parameters.
    Doc().CurrentDocKind = 2;
    ClearDocumentHeader();
    // The year is put on the far side of 2019, so that a gift or migration rule reading the
    // session's year would decide the other way.
    H().DAA = quint16(c.year < 2019 ? 2026 : 2018);
    FreeDocumentLines();
    AddLines({{2, 5, 22}});
    DocParams() = other;
    RecalculateDocumentTotals();
    // The invoice's own parameters are passed in while the session still holds the delivery
    // note's, which have no CONAI and no withholding.
    RecalculateDocumentTotalsOf(invoice, invoices);
    EXPECT_TRUE(invoice.head() == expected);
    // The comparison above already covers the header; these two show which amount differs when it
    // fails.
    EXPECT_DOUBLE_EQ(invoice.head().TOT_IMPONIBILE, expected.TOT_IMPONIBILE);
    EXPECT_FLOAT_EQ(invoice.head().PercEsenzCONAI, expected.PercEsenzCONAI);
  }
}

TEST_F(DocumentTotalsTest, AValuesTotalsFollowTheParametersGivenNotTheSessions) {
  // Each case's parameters differ from the session's in what the totals read.
  struct Case {
    const char* name;
    std::function<void(DocumentParameters&)> parameters;
    std::function<void(Rec_TestFatt2v&)> header;
  };
  const Case cases[] = {
      {"withholding", [](DocumentParameters& p) { p.DocManageWithholding = true; },
       [](Rec_TestFatt2v& h) { h.PercRitAcc = 20; }},
      {"contribution VAT of an old header",
       [](DocumentParameters& p) {
         p.DocManageWithholding = true;
         p.DocContributionVat = 10;
       },
       [](Rec_TestFatt2v& h) {
         // The header gives a contribution but no VAT for it.
         h.PercContrb3 = 4;
         h.DAA = 2014;
       }},
      {"stamp duty as an expense",
       [](DocumentParameters& p) {
         p.DocAutoStampDuty = true;
         p.DocStampExtraExpense = 2;
         // The phrase and the answer below differ in case and still have to match.
         p.DocStampKeyPhrase = QStringLiteral("BOLLO");
         p.DocStampAsExpense = true;
       },
       [](Rec_TestFatt2v& h) { h.RISPOSTE3[1] = QStringLiteral("Bollo virtuale"); }},
  };
  DocumentParameters session;
  session.DocParamName = QStringLiteral("Preventivo");
  session.DocManageWithholding = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document invoice;
    invoice.ref = {1, 2026, 0, 1};
    invoice.header = NewDocumentHeader();
    invoice.head().DAA = 2026;
    c.header(invoice.head());
    for (const double price : {100.0, 40.0}) {
      ARTC line;
      line.REC.DSCR = QStringLiteral("Articolo");
      line.REC.QTA1 = 1;
      line.REC.PRZ = price;
      line.REC.IVA3 = 22;
      invoice.lines.append(line);
    }
    // Starts from the session's parameters and changes what the case names, so a difference in the
    // totals can come from those changes alone.
    DocumentParameters kind = session;
    c.parameters(kind);
    // What the session gives with the invoice open and its kind's parameters, and with another's.
    const auto bySession = [&invoice](const DocumentParameters& p) {
      DocParams() = p;
      Doc().CurrentDocKind = invoice.ref.kind;
      Doc().CurrentDocHeader = invoice.header;
      FreeDocumentLines();
      for (const ARTC* l = invoice.lines.first(); l; l = l->Pasucc) {
        ARTC* node = NewDocumentLine();
        node->REC = l->REC;
        AppendDocumentLine(node);
      }
      RecalculateDocumentTotals();
      return H();
    };
    const Rec_TestFatt2v expected = bySession(kind);
    // Guards the case itself: if both sets gave the same header, the comparison below would pass
    // even with the wrong parameters in use.
    ASSERT_FALSE(bySession(session) == expected) << "the case does not tell the parameters apart";

    // The session holds a quote with lines of its own, and its parameters.
    Doc().CurrentDocKind = 4;
    ClearDocumentHeader();
    H().DestFattNom1 = QStringLiteral("In modifica Srl");
    FreeDocumentLines();
    AddLines({{2, 5, 22}});
    DocParams() = session;
    // Copied after the quote is set up and before the call, to show afterwards that the call left
    // the session's header alone.
    const FileRec_TestFatt2v header = Doc().CurrentDocHeader;
    RecalculateDocumentTotalsOf(invoice, kind);
    EXPECT_TRUE(invoice.head() == expected);
    EXPECT_TRUE(DocParams() == session);
    EXPECT_EQ(Doc().CurrentDocKind, 4);
    EXPECT_TRUE(Doc().CurrentDocHeader == header);
    // The quote's single line must still be there, with its price of 5 and not one of the
    // invoice's. The count is asserted first because the next line reads through the list's first
    // node.
    ASSERT_EQ(CountDocumentLines(), 1);
    EXPECT_EQ(Doc().CurrentDocLines->REC.PRZ, 5);
  }
}

}  // namespace
