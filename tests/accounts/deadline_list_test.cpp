// The deadline list of a ledger and the payment-terms code builder.
#include <gtest/gtest.h>

#include "accounts/deadline_code_builder.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "support/data_folder_test.h"

namespace {

using accounts::DeadlineRow;
using accounts::DeadlineRows;

class DeadlineListTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::LoadDeadlineCodes();
    accounts::SetCurrentLedger(1);
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 1, 2025, QStringLiteral("Rossi F 1"), QStringLiteral("R.1"), 100, false, 0));
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 2, 2025, QStringLiteral("Bianchi F 2"), QStringLiteral("R.1"), 50, true,
                                         core::PackDate(12, 2, 2025)));
    ASSERT_TRUE(accounts::AppendDeadline(1, 29, 2, 2024, QStringLiteral("Verdi F 3"), QStringLiteral("R.1"), 30, false, 0));
    ASSERT_TRUE(accounts::LoadDeadlineList());
  }
  static QStringList descriptions() {
    accounts::LoadDeadlineList();
    QStringList d;
    for (const accounts::RecGSCA& r : accounts::DeadlineStore().DeadlineList) d << r.Annotz;
    return d;
  }
};

TEST_F(DeadlineListTest, HiddenDeadlinesStayInTheFileAfterTheShownOnes) {
  for (accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) d.Nascondi3 = d.Annotz == QLatin1String("Verdi F 3");
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  ASSERT_EQ(shown.size(), 2);
  ASSERT_EQ(hidden.size(), 1);
  ASSERT_EQ(shown[0][accounts::kDeadlineDescription], QStringLiteral("Rossi F 1"));
  shown[0] = {};  // "Cancella"
  ASSERT_TRUE(accounts::SaveDeadlineRows(shown, hidden, QStringLiteral("Scadenzario Clienti")));
  QStringList kept = descriptions();
  kept.sort();
  EXPECT_EQ(kept, QStringList({QStringLiteral("Bianchi F 2"), QStringLiteral("Verdi F 3")}));
}

TEST_F(DeadlineListTest, PaidNextYearAndTotals) {
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  const auto rowOf = [&shown](const char* description) {
    for (int i = 0; i < shown.size(); ++i)
      if (shown[i][accounts::kDeadlineDescription] == QLatin1String(description)) return i;
    return -1;
  };
  const int paidRow = rowOf("Bianchi F 2");
  const int verdiRow = rowOf("Verdi F 3");
  ASSERT_GE(paidRow, 0);
  ASSERT_GE(verdiRow, 0);
  DeadlineRow moved = shown[paidRow];
  ASSERT_TRUE(accounts::MoveDeadlineToNextYear(moved));
  EXPECT_EQ(moved[accounts::kDeadlineDate], QStringLiteral("10/02/2026"));
  EXPECT_TRUE(moved[accounts::kDeadlinePaid].isEmpty());
  EXPECT_EQ(moved[accounts::kDeadlinePayDate], QStringLiteral("12/02/2025"));
  DeadlineRow leap = shown[verdiRow];
  ASSERT_TRUE(accounts::MoveDeadlineToNextYear(leap));
  EXPECT_EQ(leap[accounts::kDeadlineDate], QStringLiteral("28/02/2025"));

  DeadlineRow& open = shown[rowOf("Rossi F 1")];
  accounts::MarkDeadlinePaid(open);
  EXPECT_EQ(open[accounts::kDeadlinePaid], QStringLiteral("P"));
  EXPECT_EQ(open[accounts::kDeadlinePayDate], core::PackedDateText(core::TodayPacked()));
  const accounts::DeadlineTotals t = accounts::ComputeDeadlineTotals(shown, 0);
  EXPECT_EQ(t.paidCount + t.unpaidCount, 3);
  EXPECT_TRUE(t.partial);
  EXPECT_FALSE(accounts::ComputeDeadlineTotals(shown, 2).partial);

  shown[1][accounts::kDeadlineType] = QStringLiteral("+");
  accounts::CommitDeadlineCell(shown, 1, accounts::kDeadlineType);
  EXPECT_EQ(shown[1][accounts::kDeadlineType], shown[0][accounts::kDeadlineType]);
}

TEST_F(DeadlineListTest, ARowThatCannotBeReadIsShownAndNothingIsWritten) {
  DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  shown[1][accounts::kDeadlineDate] = QStringLiteral("32/01/2021");
  EXPECT_FALSE(accounts::SaveDeadlineRows(shown, hidden, QStringLiteral("Scadenzario Clienti")));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Riga 2: data errata")));
  EXPECT_EQ(descriptions().size(), 3);
}

TEST_F(DeadlineListTest, PaymentTermsCodesFromPlainChoices) {
  struct Case {
    accounts::DeadlineCodeChoices choices;
    int code;
  };
  const Case cases[] = {
      {{.instalments = 3, .baseDay = 1, .stepIndex = 2}, 2103},
      {{.instalments = 2, .baseDay = 2, .stepIndex = 0, .skipIndex = 1, .extraDays = 10, .advance = true}, -1010202},
      {{.noDeadline = true, .instalments = 4}, 300},
      {{.instalments = 0, .baseDay = 0, .stepIndex = 1}, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(accounts::ComposeDeadlineCode(c.choices), c.code);
  EXPECT_EQ(accounts::DeadlineCodeTestLine(1000, core::PackDate(15, 3, 2026)), QStringLiteral("15/03/2026"));
  EXPECT_TRUE(accounts::DeadlineCodeTestLine(300, core::PackDate(15, 3, 2026)).isEmpty());
}

}  // namespace
