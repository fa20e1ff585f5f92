// The instalments of the line editor's "Scadenze" page: the split of the total, the VAT on the
// first instalment, and the deadline text loaded and saved.
#include "entry/line_editor_deadlines.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "documents/current_document.h"
#include "entry/line_editor_totals.h"
#include "line_editor_fixture.h"

namespace {

using entry::DeadlineGrid;
using entry_testing::LineEditorTest;

// Stands in for the payment terms: k instalments at the end of the next months, the total
// split in equal parts rounded to cents.
entry::InstalmentDates EqualInstalments(int k, double total) {
  // Three dates are on offer, so k must lie between 1 and 3.
  const QString dates[] = {QStringLiteral("31/01/2027"), QStringLiteral("28/02/2027"), QStringLiteral("31/03/2027")};
  entry::InstalmentDates d;
  d.count = k;
  double a = total / k;
  // One rounded amount serves every instalment: 100 in three parts gives "33,33". The missing cent
  // is left to the editor, which puts it on the last one.
  d.amountText = core::RoundAndFormatNumber(a, 12, false);
  for (int i = 0; i < k; ++i) d.datesText += QLatin1Char(' ') + dates[i];
  return d;
}

class LineEditorDeadlinesTest : public LineEditorTest {
 protected:
  // Collects column 3 from row 1 down to the first row without a date in column 2, so the length
  // of the list is also the number of instalments.
  static QStringList amounts() {
    QStringList a;
    for (int r = 1; r < DeadlineGrid().programRowCount() && !DeadlineGrid().cell(2, r).isEmpty(); ++r)
      a << DeadlineGrid().cell(3, r);
    return a;
  }
  // The editor's recomputation with payment code `code` (its last digit the count).
  static bool compute(int code, double total, double vat, int vatChoice) {
    // Empties the header so that nothing of an earlier call counts. The grid and the lock are not
    // reset here, and the test of the lock relies on that.
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DGG = 15;
    h.DMM = 12;
    h.DAA = 2026;
    h.COPASC9 = code;
    entry::GridTotals().GridDocumentTotal = total;
    entry::GridTotals().GridVat = vat;
    entry::LineEditorDeadlines().VatChoice = vatChoice;
    // Replaces the lookup of the payment terms: code 3 gives three instalments, code 2 gives two.
    entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int c, double t) {
      return EqualInstalments(c % 10, t);
    };
    // The second argument forces the calculation despite the lock; false here, so a locked page
    // refuses and returns false.
    return entry::ComputeInstalments(true, false);
  }
};

TEST_F(LineEditorDeadlinesTest, TotalsSplitIntoInstalments) {
  struct Case {
    const char* name;
    int code;
    double total, vat;
    int vatChoice;
    QStringList expected;
  };
  // With a total of 122 and VAT of 22, the net 100 is what gets split. Over two instalments it is
  // 50 each and the first adds the VAT, 72. When the first is the VAT alone, it is 22 and the
  // other two share the 100.
  const Case cases[] = {
      {"three instalments, VAT on all",
       3,
       100,
       0,
       entry::kVatOnEveryInstalment,
       {QStringLiteral("33,33"), QStringLiteral("33,33"), QStringLiteral("33,34")}},
      {"VAT on the first instalment",
       2,
       122,
       22,
       entry::kVatOnFirstInstalment,
       {QStringLiteral("72,00"), QStringLiteral("50,00")}},
      {"first instalment = VAT",
       3,
       122,
       22,
       entry::kFirstInstalmentIsVat,
       {QStringLiteral("22,00"), QStringLiteral("50,00"), QStringLiteral("50,00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(compute(c.code, c.total, c.vat, c.vatChoice));
    EXPECT_EQ(amounts(), c.expected);
    EXPECT_EQ(DeadlineGrid().cell(1, 1), QStringLiteral("Dom"));  // 31/01/2027
    // Column 0 numbers the rows beyond the last instalment too; none of the cases fills row 4.
    EXPECT_EQ(DeadlineGrid().cell(0, 4), QStringLiteral("4"));
  }
}

TEST_F(LineEditorDeadlinesTest, CodeFourHundredAndTheLockLeaveTheGrid) {
  ASSERT_TRUE(compute(2, 100, 0, 0));
  // Code 400 is not calculated: the grid keeps the two parts of 50 from the call before, although
  // the total is now 500.
  EXPECT_FALSE(compute(400, 500, 0, 0));
  EXPECT_EQ(amounts(), (QStringList{QStringLiteral("50,00"), QStringLiteral("50,00")}));
  entry::LineEditorDeadlines().LockRecalculation = true;
  EXPECT_FALSE(compute(2, 500, 0, 0));
  EXPECT_EQ(amounts().first(), QStringLiteral("50,00"));
  // Works on the header and totals the refused call left behind, so 500 over two instalments gives
  // 250.
  EXPECT_TRUE(entry::ComputeInstalments(true, true));  // "Calcola" forces it
  EXPECT_EQ(amounts().first(), QStringLiteral("250,00"));
}

// A document opens with the calculation its stored instalments were made with: the terms' own
// (with the VAT choice that gives them, the kept one first) "automatico", typed ones "manuale";
// one without instalments as a new one starts, unless its deadlines were posted so.
TEST_F(LineEditorDeadlinesTest, TheCalculationIsReadBackFromTheStoredInstalments) {
  entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int c, double t) {
    return EqualInstalments(c % 10, t);
  };
  struct Case {
    const char* name;
    int code;
    double vat;
    quint8 posted;
    const char* stored;
    // The VAT choice kept for the side. It decides when the stored text fits more than one choice
    // or none.
    int kept;
    entry::InstalmentCalculation expected;
  };
  using C = entry::InstalmentCalculation;
  // The stored text is the count, then a date and an amount for each instalment. On 122 with tax
  // 22 over two, 61 and 61 match choice 0, 72 and 50 match choice 1. Without tax both give 50 and
  // 50, so the kept 1 wins. Amounts or a date the terms would not give mean manual, as does 01/03
  // in place of 28/02.
  const Case cases[] = {
      {"none stored", 2, 22, 0, "", 2, C{true, 2}},
      {"none stored, the deadlines posted", 2, 22, 8, "", 1, C{false, 1}},
      {"none stored, posted elsewhere", 2, 22, 7, "", 0, C{true, 0}},
      {"the terms'", 2, 22, 8, "2|31/01/2027|61,00|28/02/2027|61,00|", 1, C{true, 0}},
      {"the tax on the first", 2, 22, 0, "2|31/01/2027|72,00|28/02/2027|50,00|", 0, C{true, 1}},
      {"first instalment = tax", 3, 22, 0, "3|31/01/2027|22,00|28/02/2027|50,00|31/03/2027|50,00|", 1, C{true, 2}},
      {"without tax the tax on the first gives them too: the kept one", 2, 0, 0, "2|31/01/2027|50,00|28/02/2027|50,00|",
       1, C{true, 1}},
      {"one instalment: the tax choice is not shown", 1, 22, 0, "1|31/01/2027|122,00|", 2, C{true, 2}},
      {"amounts typed", 2, 22, 0, "2|31/01/2027|60,00|28/02/2027|62,00|", 1, C{false, 1}},
      {"a date typed", 2, 22, 0, "2|31/01/2027|61,00|01/03/2027|61,00|", 0, C{false, 0}},
      {"listed (400)", 400, 22, 0, "1|31/01/2027|122,00|", 0, C{false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    documents::Rec_TestFatt2v h;
    h.DGG = 15;
    h.DMM = 12;
    h.DAA = 2026;
    h.COPASC9 = c.code;
    h.TOT_IMPOSTA = c.vat;
    // The net is 100 in each case, so the stored amounts can be checked by hand.
    h.TOT_FATTURA = 100 + c.vat;
    h.ScaricatoMag = c.posted;
    h.sScadDoc = QString::fromLatin1(c.stored);
    const entry::InstalmentCalculation got = entry::StoredInstalmentCalculation(h, c.kept);
    EXPECT_EQ(got.automatic, c.expected.automatic);
    EXPECT_EQ(got.vatChoice, c.expected.vatChoice);
  }
}

TEST_F(LineEditorDeadlinesTest, DeadlineTextLoadsAndSaves) {
  const QString text = QStringLiteral("2|31/01/2025|61,00|28/02/2025|61,00|");
  // The weekday in column 1 is worked out from the date, as the text does not carry it: both dates
  // are Fridays.
  EXPECT_TRUE(entry::LoadDeadlineTable(text, DeadlineGrid()));
  EXPECT_EQ(DeadlineGrid().programRowCount(), entry::kDeadlineRows);
  EXPECT_EQ(DeadlineGrid().cell(1, 1), QStringLiteral("Ven"));
  EXPECT_EQ(DeadlineGrid().cell(1, 2), QStringLiteral("Ven"));
  EXPECT_EQ(DeadlineGrid().cell(3, 2), QStringLiteral("61,00"));
  EXPECT_EQ(DeadlineGrid().cell(0, 36), QStringLiteral("36"));
  // Saving writes back count, dates and amounts alone, so the text comes out as it went in.
  EXPECT_EQ(entry::SaveDeadlineTable(DeadlineGrid()), text);
  // An empty text is a valid document without instalments: it loads, clears the grid and saves as
  // empty again.
  EXPECT_TRUE(entry::LoadDeadlineTable(QString(), DeadlineGrid()));
  EXPECT_EQ(entry::SaveDeadlineTable(DeadlineGrid()), QString());
  // The count must be a number; "due" is refused with a message, the single one of this test.
  EXPECT_FALSE(entry::LoadDeadlineTable(QStringLiteral("due|"), DeadlineGrid()));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(LineEditorDeadlinesTest, FirstInstalmentVatBoxAndCalculateButton) {
  // Code 103 has three instalments and 101 just one, where there is no first instalment to set
  // apart. The flag hides the box whatever the code.
  EXPECT_TRUE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("103"), false));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("101"), false));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("103"), true));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QString(), false));
  EXPECT_TRUE(entry::IsInstalmentButtonVisible(true, false, QStringLiteral("300")));
  // The second flag alone hides the button, with the same code 300.
  EXPECT_FALSE(entry::IsInstalmentButtonVisible(true, true, QStringLiteral("300")));
}

}  // namespace
