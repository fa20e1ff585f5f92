// Packed dates, date keys and the calendar, checked against a table made with an independent
// calendar for 1900 to 2100.
#include "core/packed_date.h"

#include <QFile>
#include <QTextStream>
#include <limits>

#include "core/packed_date_calendar.h"
#include "support/data_folder_test.h"

using namespace core;

// Checks the number forms of a date (packed value, date key and date-time serial) and the calendar
// functions that step and count days. Most functions take day, month and year apart, and the
// stepping and unpacking ones write their results into the caller's variables. Hand-picked cases
// come first, for edges such as December, leap days, zero parts and damaged values. The last test
// walks day by day through two centuries and compares each step with a table read from a file.
class PackedDateTest : public testing_support::DataFolderTest {};

TEST_F(PackedDateTest, PackingAndKeys) {
  int d = 0, m = 0, y = 0;
  // A packed date is day + 35 * month + 500 * year, here 1013430. Day and month reach at most 31 +
  // 420 = 451, below 500, so packed dates sort as dates do.
  EXPECT_EQ(PackDate(10, 12, 2026), 10 + 35 * 12 + 500 * 2026);
  UnpackDate(PackDate(10, 12, 2026), d, m, y);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({10, 12, 2026}));
  EXPECT_LT(PackDate(31, 12, 2025), PackDate(1, 1, 2026));
  // A key with a zero day is 0, the mark for no date.
  EXPECT_EQ(PackDateKey(0, 12, 2026), 0);
  EXPECT_EQ(PackDateKey(10, 12, 2026), 10 + 31 * 12 + 372 * 2026);
  EXPECT_EQ(PackDateOrZero(5, 0, 2026), 0);
  // PackDate itself checks nothing: zero day and month still give 1013000.
  EXPECT_EQ(PackDate(0, 0, 2026), 500 * 2026);
  quint16 wd = 0, wm = 0, wy = 0;
  // A negative packed value unpacks by its magnitude.
  UnpackDateWords(-PackDate(3, 4, 2024), wd, wm, wy);
  EXPECT_EQ(QList<int>({wd, wm, wy}), QList<int>({3, 4, 2024}));
  EXPECT_EQ(PackedDateNumberText(1, 1, 2000), QStringLiteral("1000036"));
  EXPECT_EQ(PackedDateText(PackDate(5, 3, 2024)), QStringLiteral("05/03/2024"));
  EXPECT_EQ(PackedDateText(0), QString());
  EXPECT_EQ(PackedKeyDateText(PackDateKey(31, 12, 2024)), QStringLiteral("31/12/2024"));
  EXPECT_EQ(PackedKeyDateText(0), QString());
  EXPECT_EQ(PackDateText(QStringLiteral("05/03/2024")), PackDate(5, 3, 2024));
  EXPECT_EQ(PackDateText(QStringLiteral("  ")), 0);
}

TEST_F(PackedDateTest, KeyUnpacksDecemberAndThirtyFirsts) {
  struct Case {
    int d, m, y;
  };
  // A key is day + 31 * month + 372 * year, and December alone adds 372, a whole year. For
  // 31/12/2024 that is 372 * 2025 + 31, so plain division would give the year 2025. The 31st of a
  // month likewise fills a whole month's share.
  const Case cases[] = {{31, 12, 2024}, {1, 12, 2024},  {31, 1, 2024}, {30, 11, 2024},
                        {1, 1, 2025},   {31, 12, 1999}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.d).arg(c.m).arg(c.y).toStdString());
    int d = 0, m = 0, y = 0;
    UnpackDateKey(PackDateKey(c.d, c.m, c.y), d, m, y);
    EXPECT_EQ(QList<int>({d, m, y}), QList<int>({c.d, c.m, c.y}));
  }
  // Starting from 9 proves that key 0 writes zeros and does not leave the variables as they were.
  int d = 9, m = 9, y = 9;
  UnpackDateKey(0, d, m, y);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({0, 0, 0}));
}

TEST_F(PackedDateTest, CalendarRules) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  // 1500 is a leap year because the century exception is not applied to years that early.
  EXPECT_TRUE(IsLeapYear(1500));
  struct Month {
    int m, y, days;
  };
  // Months outside 1 to 12 get the length of February: 29 for month 13 of 2024, 28 for month 0 of
  // 2023.
  for (const Month& c : {Month{2, 2024, 29}, Month{2, 2023, 28}, Month{4, 2024, 30}, Month{13, 2024, 29},
                         Month{0, 2023, 28}, Month{12, 2023, 31}}) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(DaysInMonth(c.m, c.y), c.days);
  }
  struct Weekday {
    int d, m, y, index;
  };
  // Days count from Monday as 1, so Thursday 10/12/2026 is 4 and Saturday 1/1/2000 is 6.
  for (const Weekday& c : {Weekday{10, 12, 2026, 4}, Weekday{1, 1, 2000, 6}, Weekday{29, 2, 2024, 4},
                           Weekday{4, 10, 1582, 7}, Weekday{15, 10, 1582, 7}}) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(WeekdayIndex(c.d, c.m, c.y), c.index);
  }
}

TEST_F(PackedDateTest, SteppingDaysAndMonths) {
  struct Case {
    int d, m, y, count, ed, em, ey;
  };
  // Going back from year 0 lands in 99, as two-digit years need. INT_MIN leaves the date alone; it
  // has no positive counterpart in an int.
  const Case cases[] = {{31, 12, 2024, 1, 1, 1, 2025}, {1, 3, 2024, -1, 29, 2, 2024},
                        {1, 1, 0, -1, 31, 12, 99},     {28, 2, 2023, 1, 1, 3, 2023},
                        {1, 1, 2024, 366, 1, 1, 2025}, {5, 5, 2024, INT_MIN, 5, 5, 2024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    int d = c.d, m = c.m, y = c.y;
    AddDays(d, m, y, c.count);
    EXPECT_EQ(QList<int>({d, m, y}), QList<int>({c.ed, c.em, c.ey}));
  }
  quint16 wd = 31, wm = 12, wy = 2024;
  AddDaysWords(wd, wm, wy, 1);
  EXPECT_EQ(QList<int>({wd, wm, wy}), QList<int>({1, 1, 2025}));

  int d = 31, m = 1, y = 2024;
  // The day is held to the length of the new month, so 31 January becomes 29 February.
  StepMonth(d, m, y, 1);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({29, 2, 2024}));
  d = 15, m = 1, y = 2024;
  StepMonth(d, m, y, -1);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({15, 12, 2023}));
}

TEST_F(PackedDateTest, DayCounts) {
  // The start day counts and the end day does not: 31 + 29 = 60. Reversed or incomplete dates give
  // 0.
  EXPECT_EQ(DaysBetween(1, 1, 2024, 1, 3, 2024), 60);
  EXPECT_EQ(DaysBetween(1, 3, 2024, 1, 1, 2024), 0);
  EXPECT_EQ(DaysBetween(1, 1, 2024, 0, 3, 2024), 0);
  // An impossible end date stops at the first day past it instead of stepping for ever.
  EXPECT_EQ(DaysBetween(27, 2, 2023, 31, 2, 2023), 2);
  EXPECT_EQ(DaysBetweenPacked(PackDate(1, 1, 2024), PackDate(1, 3, 2024)), 60);
  EXPECT_EQ(DaysBetweenPacked(PackDate(1, 3, 2024), PackDate(1, 1, 2024)), 0);
  EXPECT_EQ(DaysBetweenPacked(0, PackDate(1, 1, 2024)), 0);
  // A damaged packed date ends the count instead of stepping (and overflowing) for ever.
  EXPECT_GT(DaysBetweenPacked(PackDate(1, 1, 2024), std::numeric_limits<int>::max()), 0);
  EXPECT_GT(DaysBetweenPacked(std::numeric_limits<int>::min() + 1, PackDate(1, 1, 2024)), 0);
  // Unlike DaysBetween, this counts both ends, so 1 to 10 January is 10, and it stops at the given
  // limit.
  EXPECT_EQ(CountDaysUntil(PackDate(1, 1, 2024), PackDate(10, 1, 2024), 100), 10);
  EXPECT_EQ(CountDaysUntil(PackDate(1, 1, 2024), PackDate(10, 1, 2024), 4), 4);
}

TEST_F(PackedDateTest, DateTimeValues) {
  // 31 April does not exist, so the default date 1/1/2001 is used.
  EXPECT_EQ(EncodeDateOrDefault(31, 4, 2024), EncodeDateOrDefault(1, 1, 2001));
  EXPECT_EQ(EncodeDateOrDefault(1, 1, 2001), 36892);
  EXPECT_EQ(DateTimeFromDate(QDate(1899, 12, 30)), 0);
  int d = 0, m = 0, y = 0;
  // The whole part counts days from 30/12/1899; the fraction is the time of day and must not move
  // the date.
  DecodeDateParts(45000.75, d, m, y);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({15, 3, 2023}));
  quint16 by = 0;
  quint8 bm = 0, bd = 0;
  DecodeDateBytes(45000.75, by, bm, bd);
  EXPECT_EQ(QList<int>({bd, bm, by}), QList<int>({15, 3, 2023}));
  EXPECT_EQ(YearOfDateTime(45000), 2023);
  EXPECT_EQ(PackDateFromDateTime(45000.2), PackDate(15, 3, 2023));
  // Serial 0 means no date here, not 30/12/1899.
  EXPECT_EQ(PackDateFromDateTime(0), 0);
  EXPECT_EQ(PackedDateToDateTime(PackDate(15, 3, 2023)), 45000);
}

// Every day from 1/1/1900 to 31/12/2100: weekdays, month lengths, day counts and date-time
// serials agree with the table; packing and keys order and invert.
TEST_F(PackedDateTest, AgreesWithIndependentCalendar) {
  QFile file(testing_support::TestDataPath(QStringLiteral("core/calendar_1900_2100.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&file);
  // One line of the table: the serial of 1 January, twelve digits for the weekday of the first of
  // each month, and the length of February.
  struct Year {
    int serial;
    QString weekdays;
    int february;
  };
  QMap<int, Year> table;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(QLatin1Char('#')) || line.isEmpty()) continue;
    const QStringList f = line.split(QLatin1Char(' '));
    ASSERT_EQ(f.size(), 4);
    table.insert(f[0].toInt(), Year{f[1].toInt(), f[2], f[3].toInt()});
  }
  // Both end years count. A year missing from the table would otherwise be added empty by the
  // lookup in the loop.
  ASSERT_EQ(table.size(), 201);

  int d = 1, m = 1, y = 1900;
  int steps = 0;
  int expectedWeekday = table[1900].weekdays[0].digitValue();
  int previousPacked = 0, previousKey = 0;
  while (y <= 2100) {
    const Year& year = table[y];
    if (d == 1) {
      // ASSERT ends the test at the first wrong day, as one error would repeat on thousands of
      // later days.
      ASSERT_EQ(WeekdayIndex(d, m, y), year.weekdays[m - 1].digitValue()) << d << "/" << m << "/" << y;
      if (m == 1) {
        ASSERT_EQ(DaysBetween(1, 1, 1900, 1, 1, y), year.serial - table[1900].serial);
        ASSERT_EQ(steps, year.serial - table[1900].serial);
        ASSERT_EQ(EncodeDateOrDefault(1, 1, y), year.serial);
      }
      if (m == 2) {
        ASSERT_EQ(DaysInMonth(2, y), year.february) << y;
      }
    }
    // The expected weekday is only counted on from the first day of 1900, so it checks every day
    // and not just the firsts in the table.
    ASSERT_EQ(WeekdayIndex(d, m, y), expectedWeekday) << d << "/" << m << "/" << y;
    const int packed = PackDate(d, m, y);
    const int key = PackDateKey(d, m, y);
    // Each value must exceed that of the day before, across month and year ends too.
    ASSERT_GT(packed, previousPacked);
    ASSERT_GT(key, previousKey);
    int ud = 0, um = 0, uy = 0;
    UnpackDateKey(key, ud, um, uy);
    ASSERT_TRUE(ud == d && um == m && uy == y) << d << "/" << m << "/" << y;
    UnpackDate(packed, ud, um, uy);
    ASSERT_TRUE(ud == d && um == m && uy == y) << d << "/" << m << "/" << y;
    previousPacked = packed;
    previousKey = key;
    // Runs from 1 to 7 and back to 1: 7 % 7 + 1 is 1.
    expectedWeekday = expectedWeekday % 7 + 1;
    NextDay(d, m, y);
    ++steps;
  }
  // 201 years of 365 days plus 49 leap days; 1900 and 2100 have none.
  EXPECT_EQ(steps, 73414);
  // The walk stopped on 1/1/2101, so the same number of steps back must reach its first day.
  int pd = 1, pm = 1, py = 2101;
  AddDays(pd, pm, py, -steps);
  EXPECT_EQ(QList<int>({pd, pm, py}), QList<int>({1, 1, 1900}));
}
