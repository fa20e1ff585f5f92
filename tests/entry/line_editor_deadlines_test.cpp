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
  const QString dates[] = {QStringLiteral("31/01/2027"), QStringLiteral("28/02/2027"), QStringLiteral("31/03/2027")};
  entry::InstalmentDates d;
  d.count = k;
  double a = total / k;
  d.amountText = core::RoundAndFormatNumber(a, 12, false);
  for (int i = 0; i < k; ++i) d.datesText += QLatin1Char(' ') + dates[i];
  return d;
}

class LineEditorDeadlinesTest : public LineEditorTest {
 protected:
  static QStringList amounts() {
    QStringList a;
    for (int r = 1; r < DeadlineGrid().programRowCount() && !DeadlineGrid().cell(2, r).isEmpty(); ++r)
      a << DeadlineGrid().cell(3, r);
    return a;
  }
  // The editor's recomputation with payment code `code` (its last digit the count).
  static bool compute(int code, double total, double vat, int vatChoice) {
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DGG = 15;
    h.DMM = 12;
    h.DAA = 2026;
    h.COPASC9 = code;
    entry::GridTotals().GridDocumentTotal = total;
    entry::GridTotals().GridVat = vat;
    entry::LineEditorDeadlines().VatChoice = vatChoice;
    entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int c, double t) {
      return EqualInstalments(c % 10, t);
    };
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
    EXPECT_EQ(DeadlineGrid().cell(0, 4), QStringLiteral("4"));
  }
}

TEST_F(LineEditorDeadlinesTest, CodeFourHundredAndTheLockLeaveTheGrid) {
  ASSERT_TRUE(compute(2, 100, 0, 0));
  EXPECT_FALSE(compute(400, 500, 0, 0));
  EXPECT_EQ(amounts(), (QStringList{QStringLiteral("50,00"), QStringLiteral("50,00")}));
  entry::LineEditorDeadlines().LockRecalculation = true;
  EXPECT_FALSE(compute(2, 500, 0, 0));
  EXPECT_EQ(amounts().first(), QStringLiteral("50,00"));
  EXPECT_TRUE(entry::ComputeInstalments(true, true));  // "Calcola" forces it
  EXPECT_EQ(amounts().first(), QStringLiteral("250,00"));
}

TEST_F(LineEditorDeadlinesTest, DeadlineTextLoadsAndSaves) {
  const QString text = QStringLiteral("2|31/01/2025|61,00|28/02/2025|61,00|");
  EXPECT_TRUE(entry::LoadDeadlineTable(text, DeadlineGrid()));
  EXPECT_EQ(DeadlineGrid().programRowCount(), entry::kDeadlineRows);
  EXPECT_EQ(DeadlineGrid().cell(1, 1), QStringLiteral("Ven"));
  EXPECT_EQ(DeadlineGrid().cell(1, 2), QStringLiteral("Ven"));
  EXPECT_EQ(DeadlineGrid().cell(3, 2), QStringLiteral("61,00"));
  EXPECT_EQ(DeadlineGrid().cell(0, 36), QStringLiteral("36"));
  EXPECT_EQ(entry::SaveDeadlineTable(DeadlineGrid()), text);
  EXPECT_TRUE(entry::LoadDeadlineTable(QString(), DeadlineGrid()));
  EXPECT_EQ(entry::SaveDeadlineTable(DeadlineGrid()), QString());
  EXPECT_FALSE(entry::LoadDeadlineTable(QStringLiteral("due|"), DeadlineGrid()));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(LineEditorDeadlinesTest, FirstInstalmentVatBoxAndCalculateButton) {
  EXPECT_TRUE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("103"), false));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("101"), false));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QStringLiteral("103"), true));
  EXPECT_FALSE(entry::IsFirstInstalmentVatBoxVisible(QString(), false));
  EXPECT_TRUE(entry::IsInstalmentButtonVisible(true, false, QStringLiteral("300")));
  EXPECT_FALSE(entry::IsInstalmentButtonVisible(true, true, QStringLiteral("300")));
}

}  // namespace
