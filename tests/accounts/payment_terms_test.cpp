// Payment-terms codes: validity, due dates, instalment amounts, the December and August rules.
#include "accounts/payment_terms.h"

#include <gtest/gtest.h>

#include "core/custom_parameters_shared_state.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace {

using PaymentTermsTest = testing_support::DataFolderTest;

// A row's date is the starting day, and dates holds the expected due dates in order, parted by
// single blanks with none in front. The loop below counts the instalments by splitting this text
// at the blanks, so a doubled blank would raise the expected count.
struct DueDatesCase {
  int code;
  int day, month, year;
  QString dates;
};

TEST_F(PaymentTermsTest, DueDatesOfTheCodes) {
  // Worked rows: code 3 from 31/01/2021 starts a month later, and the cut to 28/02 does not stick,
  // since the next date is 31/03 again. Code -3 starts on the date itself. Code 101 from
  // 15/01/2024 goes a month on and then to the month's end, 29/02. Code 1001 from 14/01/2021 goes
  // to 14/02 and 15 days further, to 01/03. The year 2100 is no leap year, hence 28/02.
  const DueDatesCase cases[] = {
      {0, 20, 3, 2021, QStringLiteral("20/03/2021")},
      {100, 20, 3, 2021, QStringLiteral("31/03/2021")},
      {200, 20, 3, 2021, QStringLiteral("15/03/2021")},
      {3, 31, 1, 2021, QStringLiteral("28/02/2021 31/03/2021 30/04/2021")},
      {-3, 31, 1, 2021, QStringLiteral("31/01/2021 28/02/2021 31/03/2021")},
      {10002, 15, 1, 2021, QStringLiteral("15/03/2021 15/04/2021")},
      {1000002, 15, 1, 2021, QStringLiteral("25/02/2021 04/04/2021")},
      {1000102, 15, 1, 2021, QStringLiteral("10/03/2021 10/04/2021")},
      {1001, 20, 12, 2021, QStringLiteral("04/02/2022")},
      {1103, 10, 1, 2021, QStringLiteral("28/02/2021 30/04/2021 31/05/2021")},
      // Four-digit years all the way: a two-digit year would come back as 1931.
      {1001, 20, 12, 2030, QStringLiteral("04/02/2031")},
      // Dates landing on the last day of a month, leap years and the year's end.
      {1, 31, 1, 2024, QStringLiteral("29/02/2024")},
      {1, 31, 1, 2023, QStringLiteral("28/02/2023")},
      {1, 31, 1, 2100, QStringLiteral("28/02/2100")},
      {1, 31, 3, 2021, QStringLiteral("30/04/2021")},
      {101, 15, 1, 2024, QStringLiteral("29/02/2024")},
      {101, 5, 12, 2021, QStringLiteral("31/01/2022")},
      {2, 30, 12, 2023, QStringLiteral("30/01/2024 29/02/2024")},
      {1001, 13, 1, 2021, QStringLiteral("28/02/2021")},
      {1001, 14, 1, 2024, QStringLiteral("29/02/2024")},
      {1001, 14, 1, 2021, QStringLiteral("01/03/2021")},
      {100101, 10, 1, 2021, QStringLiteral("01/03/2021")},
  };
  for (const DueDatesCase& c : cases) {
    // Several rows share code 1 or 1001, so it takes the expected dates printed with a failure to
    // tell which row it was.
    SCOPED_TRACE(c.code);
    int count = 0;
    QString amount, dates;
    // With a total of 0 the dates and the count are still computed, but the amount text stays
    // empty.
    accounts::ComputeInstalmentDates(c.day, c.month, c.year, c.code, 0, count, amount, false, dates);
    EXPECT_EQ(dates.trimmed(), c.dates);  // each date follows a blank
    EXPECT_EQ(count, int(c.dates.split(QLatin1Char(' ')).size()));
    EXPECT_TRUE(amount.isEmpty());
  }
}

TEST_F(PaymentTermsTest, HalfMonthsAsFifteenDays) {
  // Must be set before the computation. Code 1001 from 20/12/2021 then gives 03/02/2022, 45 days
  // on, where the table above has 04/02, a month and 15 days.
  core::SharedCustomisation().HalfMonthAsFifteenDays = true;
  int count = 0;
  QString amount, dates;
  accounts::ComputeInstalmentDates(20, 12, 2021, 1001, 0, count, amount, false, dates);
  EXPECT_EQ(dates.trimmed(), QStringLiteral("03/02/2022"));
}

TEST_F(PaymentTermsTest, DecemberAndAugustRules) {
  // A reference is needed here: on a copy the two settings would not reach the functions under
  // test.
  core::SharedCustomisationState& c = core::SharedCustomisation();
  c.SkipDecemberDeadlines = true;
  c.SkipAugustDeadlines = true;
  struct Case {
    int day, month, year;
    int outDay, outMonth, outYear;
  };
  // Being in the month is not enough to move a deadline: 22/12 and 5/8 stay, while 31/12 and 31/8
  // go to the 10th of the next month, with the year carried over after December.
  const Case cases[] = {
      {31, 12, 2021, 10, 1, 2022}, {22, 12, 2021, 22, 12, 2021}, {31, 8, 2021, 10, 9, 2021}, {5, 8, 2021, 5, 8, 2021}};
  for (const Case& k : cases) {
    // The function rewrites its arguments in place, so it gets copies and k keeps the starting
    // date for the failure text.
    int d = k.day, m = k.month, y = k.year;
    accounts::ApplyDeadlineSkipMonths(d, m, y);
    EXPECT_EQ(QList<int>({d, m, y}), QList<int>({k.outDay, k.outMonth, k.outYear})) << k.day << "/" << k.month;
  }
  // The rules apply to the computed due dates: code 100 from 20/12/2021 falls on 31/12.
  int count = 0;
  QString amount, dates;
  accounts::ComputeInstalmentDates(20, 12, 2021, 100, 0, count, amount, false, dates);
  EXPECT_EQ(dates.trimmed(), QStringLiteral("10/01/2022"));
}

TEST_F(PaymentTermsTest, AmountsAndTheMarkedLastInstalment) {
  core::SystemData().TotalsFormat = 12;
  int count = 0;
  QString amount, dates;
  // 100 over 3 gives 33,33, and three of those make 99,99, so the last instalment takes the
  // missing cent and is marked (33,34) before its date.
  accounts::ComputeInstalmentDates(31, 1, 2021, 3, 100, count, amount, true, dates);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(amount, QStringLiteral("33,33"));
  EXPECT_EQ(dates.trimmed(), QStringLiteral("28/02/2021 31/03/2021 (33,34) 30/04/2021"));
  // The variables still hold the previous results, so this also shows that the dates are replaced
  // and not appended. Without the flag the mark is left out.
  accounts::ComputeInstalmentDates(31, 1, 2021, 3, 100, count, amount, false, dates);
  EXPECT_EQ(dates.trimmed(), QStringLiteral("28/02/2021 31/03/2021 30/04/2021"));
  EXPECT_EQ(accounts::DescribePaymentTermsCode(31, 1, 2021, 3, 100, 240),
            QStringLiteral("Euro 33,33 - 28/02/2021 31/03/2021 (33,34) 30/04/2021"));
  // The limit of 20 counts the closing " ..." too: 16 characters of text and 4 of ending.
  EXPECT_EQ(accounts::DescribePaymentTermsCode(31, 1, 2021, 3, 100, 20), QStringLiteral("Euro 33,33 - 28/ ..."));
}

TEST_F(PaymentTermsTest, ValidCodes) {
  for (int code : {0, 3, 1000, 400, -3, 1599200}) EXPECT_TRUE(accounts::IsValidPaymentTermsCode(code)) << code;
  // Validity is no plain upper bound: 300 and 350 fail although 400 passes, while 1599200 passes
  // and 1599201 does not.
  for (int code : {300, 350, 1599201}) EXPECT_FALSE(accounts::IsValidPaymentTermsCode(code)) << code;
  // Filled beforehand, so that the checks below prove the outputs are cleared and not merely left
  // alone.
  int count = 5;
  QString amount = QStringLiteral("x"), dates = QStringLiteral("x");
  // Code 400 is valid yet yields no instalments, even with a total of 100.
  accounts::ComputeInstalmentDates(1, 1, 2021, 400, 100, count, amount, false, dates);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(amount.isEmpty() && dates.isEmpty());
}

}  // namespace
