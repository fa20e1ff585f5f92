// Calendar rules: leap years, month lengths, weekdays, stepping and counting days, and the
// date-time values counted from 30/12/1899.
#include "core/packed_date_calendar.h"

#include <climits>
#include <cmath>

#include "core/packed_date_numbers.h"

namespace core {

// Does the calendar arithmetic in two ways. Stepping and counting work on separate day, month and
// year numbers, changed in place one day at a time, with the month lengths that follow from this
// leap rule: 1500 is a leap year, 1900 is not. Counting walks forward with NextDay and compares
// packed dates, which sort as dates do because 31 is below 35 and 12 x 35 + 31 is below 500.
// Date-time values go through QDate instead, which applies the Gregorian rule to early years too.
bool IsLeapYear(int year) {
  if (year < 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    default: return IsLeapYear(year) ? 29 : 28;
  }
}

// Adds a year code, a century code, a month code and the day, modulo 7. For 15/3/2024 the year
// gives 30 % 7 = 2, the century 1, so c is 4; b is (1 + 3) % 7 = 4, and (4 + 4 + 4) % 7 = 5, a
// Friday.
int WeekdayNumber(int day, int month, int year) {
  // October 1582, when the calendar changed, has no weekday here: 10 lies outside 0..6, and
  // WeekdayIndex turns it into 7.
  if (year == 1582 && month == 10) return 10;
  const int y = year % 100;
  int c = (y + y / 4) % 7;
  const int century = year / 100;
  if (century >= 0 && century <= 15) {
    c += 6 - century % 7;
  } else if (century >= 16 && century <= 28) {
    static const int fourCenturyCycle[] = {1, 6, 4, 2};
    c += fourCenturyCycle[(century - 16) % 4];
  }
  // The year code already counts this year's leap day, which January and February come before.
  if ((month == 1 || month == 2) && IsLeapYear(year)) --c;
  c = c % 7 + 1;
  static const int monthCodes[] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
  const int monthCode = month >= 1 && month <= 12 ? monthCodes[month - 1] : 0;
  const int b = (day % 7 + monthCode) % 7;
  return (b + c + 4) % 7;
}

int WeekdayIndex(int day, int month, int year) {
  const int n = WeekdayNumber(day, month, year);
  return n == 0 || n > 6 ? 7 : n;
}

void NextDay(int& day, int& month, int& year) {
  ++day;
  // The length is taken before the month moves on. A day past the end carries its excess over:
  // 31/2/2024 steps to 3/3/2024.
  const int length = DaysInMonth(month, year);
  if (day > length) {
    day -= length;
    ++month;
    if (month > 12) {
      month -= 12;
      ++year;
    }
  }
}

void PreviousDay(int& day, int& month, int& year) {
  if (day >= 2) {
    --day;
    return;
  }
  --month;
  if (month < 1) {
    month = 12;
    // Year 0 goes back to 99, so 1/1/0 becomes 31/12/99; NextDay has no matching turn from 99 to
    // 0.
    year = year <= 0 ? 99 : year - 1;
  }
  day = DaysInMonth(month, year);
}

void AddDays(int& day, int& month, int& year, int count) {
  // INT_MIN has no positive counterpart in an int, so -count below would overflow. For other
  // counts at most one of the two loops runs.
  if (count == INT_MIN) return;
  for (int i = 0; i < count; ++i) NextDay(day, month, year);
  for (int i = 0; i < -count; ++i) PreviousDay(day, month, year);
}

void AddDaysWords(quint16& day, quint16& month, quint16& year, int count) {
  int d = day, m = month, y = year;
  AddDays(d, m, y, count);
  day = static_cast<quint16>(d);
  month = static_cast<quint16>(m);
  year = static_cast<quint16>(y);
}

// Expects delta to be 1 or -1, since passing the year's end lands on January or December whatever
// the overshoot. 31/1/2024 with delta 1 becomes 29/2/2024.
void StepMonth(int& day, int& month, int& year, int delta) {
  month += delta;
  if (month > 12) {
    month = 1;
    ++year;
  } else if (month <= 0) {
    month = 12;
    --year;
  }
  const int length = DaysInMonth(month, year);
  if (day > length) day = length;
}

namespace packed_date_calendar {
// NextDay steps from a date until its packing reaches target. Stops at or past the target, so
// an impossible target date (31/02) cannot make it run for ever.
// A damaged date far from the other would keep it stepping for ages (and overflow the int
// packing): at most ten thousand years are counted, compared in 64 bits.
int StepsUntil(int day, int month, int year, int target) {
  constexpr int kMaxSteps = 10000 * 366;
  const auto packed = [](int d, int m, int y) -> qint64 { return d == 0 || m == 0 ? 0 : d + 35LL * m + 500LL * y; };
  int steps = 0;
  while (steps < kMaxSteps && packed(day, month, year) < target) {
    NextDay(day, month, year);
    ++steps;
  }
  return steps;
}
}  // namespace packed_date_calendar

// Counts the start day out and the end day in: 28/2/2024 to 1/3/2024 is 2. Reversed dates, or an
// end without day or month, give 0.
int DaysBetween(int day1, int month1, int year1, int day2, int month2, int year2) {
  const int target = PackDateOrZero(day2, month2, year2);
  if (target == 0 || target < PackDateOrZero(day1, month1, year1)) return 0;
  return packed_date_calendar::StepsUntil(day1, month1, year1, target);
}

int DaysBetweenPacked(int packed1, int packed2) {
  if (packed1 == 0 || packed2 == 0 || packed1 >= packed2) return 0;
  int day = 0, month = 0, year = 0;
  UnpackDate(packed1, day, month, year);
  return packed_date_calendar::StepsUntil(day, month, year, packed2);
}

// Counts both ends, unlike DaysBetween: 10/5 to 12/5 of one year is 3. The limit caps the walk,
// and a limit of 0 or less gives 0.
int CountDaysUntil(int packedStart, int packedEnd, int limit) {
  int day = 0, month = 0, year = 0;
  UnpackDate(packedStart, day, month, year);
  int steps = 0;
  while (steps < limit && PackDate(day, month, year) <= packedEnd) {
    NextDay(day, month, year);
    ++steps;
  }
  return steps;
}

namespace packed_date_calendar {
const QDate& DateTimeOrigin() {
  static const QDate origin(1899, 12, 30);
  return origin;
}
}  // namespace packed_date_calendar

double DateTimeFromDate(const QDate& date) {
  return static_cast<double>(packed_date_calendar::DateTimeOrigin().daysTo(date));
}

QDate DateFromDateTime(double dateTime) {
  // Tested before the cast, because converting NaN or a huge double to an integer is undefined.
  // Truncating toward zero drops the time on both sides of the origin: -1.25 is 29/12/1899.
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3e6) return QDate();
  return packed_date_calendar::DateTimeOrigin().addDays(static_cast<qint64>(std::trunc(dateTime)));
}

double EncodeDateOrDefault(int day, int month, int year) {
  if (month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year)) {
    const QDate date(year, month, day);
    // QDate must agree as well: 29/2/1500 passes DaysInMonth but is not a QDate, so it falls to
    // the default.
    if (year >= 1 && year <= 9999 && date.isValid()) return DateTimeFromDate(date);
  }
  return DateTimeFromDate(QDate(2001, 1, 1));
}

void DecodeDateParts(double dateTime, int& day, int& month, int& year) {
  const QDate date = DateFromDateTime(dateTime);
  day = date.isValid() ? date.day() : 0;
  month = date.isValid() ? date.month() : 0;
  year = date.isValid() ? date.year() : 0;
}

void DecodeDateBytes(double dateTime, quint16& year, quint8& month, quint8& day) {
  int d = 0, m = 0, y = 0;
  DecodeDateParts(dateTime, d, m, y);
  year = static_cast<quint16>(y);
  month = static_cast<quint8>(m);
  day = static_cast<quint8>(d);
}

// Gives 0 for a value outside the range of DateFromDateTime, but 1899 for a zero date-time.
int YearOfDateTime(double dateTime) {
  int d = 0, m = 0, y = 0;
  DecodeDateParts(dateTime, d, m, y);
  return y;
}

}  // namespace core
