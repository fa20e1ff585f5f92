// The date calculator's calendar and arithmetic, and the interest calculator.
#include "utilities/date_calculator.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"
#include "utilities/interest_calculator.h"

namespace {

using namespace utilities;
using testing_support::DataFolderTest;

// The base fixture supplies `port`, which collects the messages the calculators show, so the tests
// can check both that an error is reported and that a good input is silent.
class DateCalculatorTest : public DataFolderTest {};

TEST_F(DateCalculatorTest, CalendarRules) {
  EXPECT_EQ(FirstWeekdayOfMonth(3, 2024), 5);  // Friday
  EXPECT_EQ(FirstWeekdayOfMonth(1, 2024), 1);  // Monday
  EXPECT_EQ(FirstWeekdayOfMonth(1, 2021), 5);  // Friday
  // Weekdays run from 1, Monday, to 7; 10 lies outside them and marks the month in which the
  // Gregorian reform left out the 5th to the 14th. The grid for it is marked undefined below.
  EXPECT_EQ(FirstWeekdayOfMonth(10, 1582), 10);
  EXPECT_EQ(DaysInMonthCalc(2, 1900), 28);
  // Before the reform each fourth year is a leap year, so 1500 has a 29 February; after it 1900
  // has none, while 2000, divisible by 400, does.
  EXPECT_EQ(DaysInMonthCalc(2, 1500), 29);
  EXPECT_EQ(DaysInMonthCalc(2, 2000), 29);
  EXPECT_EQ(DaysInMonthCalc(13, 2024), 29);
  EXPECT_TRUE(BuildMonthGrid(10, 1582).undefined);
  const MonthGrid march = BuildMonthGrid(3, 2024);
  // Cells are indexed by week and then weekday, both from 0. With the 1st at index 4, the 31st
  // lies 30 cells further, at 34, which is week 4, day 6.
  EXPECT_EQ(march.cells[0][4], 1);   // first week, Friday
  EXPECT_EQ(march.cells[0][6], 3);   // first week, Sunday
  EXPECT_EQ(march.cells[1][0], 4);   // second week, Monday
  EXPECT_EQ(march.cells[4][6], 31);  // fifth week, Sunday
}

TEST_F(DateCalculatorTest, TheCalendarsCellsShareTheGridLessTwelvePixels) {
  // The cell is the extent less 12, divided by 7 and rounded down: 278 gives 266 / 7 = 38. Below
  // 19 pixels it is 0, and it does not go negative when the extent is under 12.
  const std::pair<int, int> cases[] = {{278, 38}, {712, 100}, {15, 0}, {0, 0}, {96, 12}};
  for (const auto& [extent, cell] : cases) EXPECT_EQ(DateGridCellSize(extent), cell) << extent;
}

TEST_F(DateCalculatorTest, AddingToADateFollowsTheCalculatorsRules) {
  struct Case {
    const char* date;
    const char* amount;
    DateUnit unit;
    const char* result;
  };
  // A day the target month lacks runs over into the next one: 31 January and a month is "31
  // February", so 3 March in 2023 and 2 March in 2024. Adding a year to 29 February instead stops
  // at the 28th. Negative amounts go back across the new year, and half a day leaves the date as
  // it is.
  const Case cases[] = {
      {"31/01/2023", "1", DateUnit::Mesi, "03/03/2023"},      {"15/01/2023", "1,5", DateUnit::Mesi, "03/03/2023"},
      {"31/01/2024", "1", DateUnit::Mesi, "02/03/2024"},      {"31/03/2023", "1", DateUnit::Mesi, "01/05/2023"},
      {"10/03/2024", "-3", DateUnit::Mesi, "10/12/2023"},     {"29/02/2024", "1", DateUnit::Anni, "28/02/2025"},
      {"28/12/2023", "5", DateUnit::Giorni, "02/01/2024"},    {"02/01/2024", "-2", DateUnit::Giorni, "31/12/2023"},
      {"01/01/2024", "2", DateUnit::Settimane, "15/01/2024"}, {"01/01/2024", "0,5", DateUnit::Giorni, "01/01/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " + " + c.amount);
    QString result;
    EXPECT_TRUE(AddToDate(QString::fromLatin1(c.date), QString::fromLatin1(c.amount), c.unit, result));
    EXPECT_EQ(result, QString::fromLatin1(c.result));
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(DateCalculatorTest, AnUnreadableDateOrAmountLeavesTheResultEmptyAfterTheError) {
  // Starts filled, so that an empty text shows the failed call cleared it.
  QString result = QStringLiteral("x");
  EXPECT_FALSE(AddToDate(QStringLiteral("32/13/2024"), QStringLiteral("1"), DateUnit::Mesi, result));
  EXPECT_TRUE(result.isEmpty());
  EXPECT_FALSE(AddToDate(QStringLiteral("01/01/2024"), QStringLiteral("abc"), DateUnit::Mesi, result));
  // The 31st of February has a valid day and a valid month number, yet it is refused: here a date
  // is not carried over into March.
  EXPECT_FALSE(DateDifference(QStringLiteral("01/01/2024"), QStringLiteral("31/02/2024"), DateUnit::Giorni, result));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Data errata")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("N° di giorni/mesi errato")));
}

TEST_F(DateCalculatorTest, DistancesBetweenTwoDates) {
  // The starting day is not counted: one day to 1 January 2021 and 365 through that year make 366.
  EXPECT_EQ(DaysBetweenDates(31, 12, 2020, 1, 1, 2022), 366);
  EXPECT_EQ(DaysBetweenDates(1, 1, 2020, 1, 1, 2022), 731);
  EXPECT_EQ(DaysBetweenDates(1, 3, 2024, 1, 2, 2024), -29);
  // Eleven years of 365 days and the leap days of 2000, 2004 and 2008 make 4018, less one because
  // the end is 31 December.
  EXPECT_EQ(DaysBetweenDates(1, 1, 2000, 31, 12, 2010), 4017);
  QString result;
  ASSERT_TRUE(DateDifference(QStringLiteral("01/03/2024"), QStringLiteral("01/02/2024"), DateUnit::Giorni, result));
  EXPECT_EQ(result, QStringLiteral("-29"));
  ASSERT_TRUE(DateDifference(QStringLiteral("01/01/2024"), QStringLiteral("15/01/2024"), DateUnit::Settimane, result));
  // Days come as a whole number, weeks with two decimals: 14 days are "2,00".
  EXPECT_EQ(result, QStringLiteral("2,00"));
  EXPECT_DOUBLE_EQ(MonthsBetweenDates(15, 1, 2024, 15, 4, 2024), 3);
  // Two whole years, and the six months to 1 July count as exactly half a year.
  EXPECT_DOUBLE_EQ(YearsBetweenDates(1, 1, 2020, 1, 7, 2022), 2.5);
}

TEST_F(DateCalculatorTest, DayAndWeekNumbers) {
  EXPECT_EQ(DayNumberInYear(1, 1, 2024), 1);
  EXPECT_EQ(DayNumberInYear(31, 12, 2024), 366);
  // 1 to 3 January 2021 are a Friday to a Sunday, which ISO 8601 puts in week 53 of 2020. Here
  // they are week 1, and so is the week that starts on Monday the 4th.
  EXPECT_EQ(WeekNumberInYear(1, 1, 2021), 1);
  EXPECT_EQ(WeekNumberInYear(3, 1, 2021), 1);
  EXPECT_EQ(WeekNumberInYear(4, 1, 2021), 1);
  EXPECT_EQ(WeekNumberInYear(7, 1, 2024), 1);
  // 1 January 2024 is a Monday, so the second week starts on the 8th.
  EXPECT_EQ(WeekNumberInYear(8, 1, 2024), 2);
}

TEST_F(DateCalculatorTest, InterestWithAndWithoutCapitalisation) {
  core::SystemData().TotalsFormat = 12;
  InterestInput in{QStringLiteral("1000"), QStringLiteral("10"), QDate(2020, 1, 1), QDate(2023, 1, 1), true};
  InterestResult r = ComputeInterest(in);
  // Compared after rounding to cents, as the powers of 1.1 are not exact in a double.
  EXPECT_DOUBLE_EQ(core::Round(r.total * 100) / 100, 1331);
  EXPECT_EQ(r.totalText, QStringLiteral("1 331,00"));
  EXPECT_EQ(r.interestText, QStringLiteral("331,00"));
  EXPECT_EQ(r.daysText, QStringLiteral("1096 giorni"));
  in.capitalise = false;
  // Simple interest is 100 a year on the same 1000, three times.
  EXPECT_EQ(ComputeInterest(in).totalText, QStringLiteral("1 300,00"));
  in.to = QDate(2020, 7, 1);
  for (bool capitalise : {true, false}) {
    in.capitalise = capitalise;
    r = ComputeInterest(in);
    EXPECT_EQ(r.days, 182);
    EXPECT_EQ(r.yearsText, QStringLiteral("(0,50 anni)"));
    // A part of a year earns simple interest in both modes, on a year of 365 days even in 2020:
    // 1000 * 10% * 182 / 365 = 49.86. Compounding it would give about 48.67.
    EXPECT_EQ(r.totalText, QStringLiteral("1 049,86"));
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(DateCalculatorTest, AnUnreadableCapitalCountsAsZeroAndIsReported) {
  const InterestResult r =
      ComputeInterest({QStringLiteral("mille"), QStringLiteral("10"), QDate(2020, 1, 1), QDate(2021, 1, 1), true});
  EXPECT_TRUE(r.numericError);
  // The total is left blank rather than shown as a sum worked out from a wrong capital.
  EXPECT_TRUE(r.totalText.isEmpty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Dati numerici errati")));
}

}  // namespace
