// The date calculator keeps the calendar rules of its own, as users know them from its window:
// the weekday table by centuries, months stepped before the day is fitted, halves to even.
#include "utilities/date_calculator.h"

#include <algorithm>
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date_calendar.h"

namespace utilities {

namespace date_calculator {

// Reads typed dates into day, month and year numbers, does the arithmetic on those numbers and
// formats the outcome as text again. AddToDate and DateDifference are the text entries: both check
// their input through ReadDate, show an error box and return false when it is refused, then choose
// the arithmetic by unit. Adding days or weeks walks the calendar a day at a time, while months
// and years are worked out on the parts of the date. BuildMonthGrid takes a separate path, from
// FirstWeekdayOfMonth and its century and month tables to the filled cells. Nothing is remembered
// between calls.
int CenturyValue(int century) {
  switch (century) {
    case 0:
    case 7:
    case 14:
    case 17:
    case 21:
    case 25: return 6;
    case 1:
    case 8:
    case 15: return 5;
    case 2:
    case 9:
    case 18:
    case 22:
    case 26: return 4;
    case 3:
    case 10: return 3;
    case 4:
    case 11:
    case 19:
    case 23:
    case 27: return 2;
    case 6:
    case 13: return 0;
    case 5:
    case 12:
    case 16:
    case 20:
    case 24:
    case 28: return 1;
    default: return 0;
  }
}

int MonthValue(int month) {
  static const int values[13] = {0, 1, 4, 4, 7, 2, 5, 7, 3, 6, 1, 4, 6};
  return month >= 1 && month <= 12 ? values[month] : 0;
}

int DaysInYears(int year) { return IsLeapYearCalc(year) ? 366 : 365; }

// Counts forward from the earlier date.
int DaysForward(int d1, int m1, int y1, int d2, int m2, int y2) {
  // Spans touching at most two calendar years are counted by stepping. The first date must not be
  // the later one: the loop would not run and the count would be 0, which is why DaysBetweenDates
  // orders the dates first.
  if (y2 - y1 < 2) {
    int count = 0;
    while (y1 < y2 || (y1 == y2 && (m1 < m2 || (m1 == m2 && d1 < d2)))) {
      StepDayForward(d1, m1, y1);
      ++count;
    }
    return count;
  }
  // The added 1 crosses from 31 December to 1 January. From 31/12/2020 to 1/1/2023 this gives 0 +
  // 1, then 365 + 365 for the whole years 2021 and 2022, then 0, so 731.
  int days = DaysForward(d1, m1, y1, 31, 12, y1) + 1;
  for (int y = y1 + 1; y < y2; ++y) days += DaysInYears(y);
  return days + DaysForward(1, 1, y2, d2, m2, y2);
}

// A date the calculator can work on: read as typed, then a real day of a real month (the reading
// takes missing parts from today and would let "32/13" through).
bool ReadDate(const QString& text, quint16& d, quint16& m, quint16& y) {
  if (!core::ParseDateText(text, d, m, y)) return false;
  return m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonthCalc(m, y);
}

bool Earlier(int d1, int m1, int y1, int d2, int m2, int y2) {
  return y1 != y2 ? y1 < y2 : (m1 != m2 ? m1 < m2 : d1 < d2);
}

}  // namespace date_calculator

QString DateUnitText(DateUnit unit) {
  switch (unit) {
    case DateUnit::Giorni: return QStringLiteral("Giorni");
    case DateUnit::Settimane: return QStringLiteral("Settimane");
    case DateUnit::Mesi: return QStringLiteral("Mesi");
    case DateUnit::Anni: return QStringLiteral("Anni");
  }
  return {};
}

// The order is part of the contract: inserting a value shifts the meaning of the indexes after it.
const QList<int>& DatePresets() {
  static const QList<int> presets{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 24, 30, 36, 40, 48, 50, 60};
  return presets;
}

bool IsLeapYearCalc(int year) { return core::IsLeapYear(year); }

int DaysInMonthCalc(int month, int year) { return core::DaysInMonth(month, year); }

int FirstWeekdayOfMonth(int month, int year) {
  if (year == 1582 && month == 10) return 10;
  const int yy = year % 100;
  // For January 2024, (24 + 6) % 7 is 2 and century 20 adds 1, so e is 3; the leap year takes it
  // to 2 and (1 + 2 + 5) % 7 gives 1, Monday. In a leap year e can drop to -1, and the 5 keeps the
  // sum from going negative.
  int e = (yy + yy / 4) % 7 + date_calculator::CenturyValue(year / 100);
  if (month <= 2 && IsLeapYearCalc(year)) --e;
  return (date_calculator::MonthValue(month) + e % 7 + 5) % 7;
}

void StepDayForward(int& day, int& month, int& year) {
  if (++day <= DaysInMonthCalc(month, year)) return;
  day = 1;
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

void StepDayBack(int& day, int& month, int& year) {
  if (--day >= 1) return;
  if (--month < 1) {
    month = 12;
    if (year > 0) --year;
  }
  // The length is looked up only after month and year have settled, since February's depends on
  // the year.
  day = DaysInMonthCalc(month, year);
}

void AddDaysToDate(int& day, int& month, int& year, int count) {
  // The sign of count decides which of the two loops runs; 0 runs neither. The time taken grows
  // with the number of days.
  for (int i = 0; i < count; ++i) StepDayForward(day, month, year);
  for (int i = 0; i > count; --i) StepDayBack(day, month, year);
}

void AddMonthsToDate(int& day, int& month, int& year, double amount) {
  // Truncation goes toward zero, so the whole part and the fraction share a sign. From 5 March
  // 2023, -1.25 months gives February, then -0.25 * 31 rounds to -8 and the day becomes -3; the
  // last branch borrows January's 31 days and ends on 28 January.
  const int whole = int(std::trunc(amount));
  year += whole / 12;
  // The remainder lies between -11 and 11, so the month lands between -10 and 23 and a single
  // correction by 12 is enough.
  month += whole % 12;
  if (month > 12) {
    month -= 12;
    ++year;
  } else if (month < 1) {
    month += 12;
    --year;
  }
  day += core::RoundToInt((amount - whole) * 31);
  const int length = DaysInMonthCalc(month, year);
  if (day > length) {
    day -= length;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  } else if (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += DaysInMonthCalc(month, year);
  }
}

void AddYearsToDate(int& day, int& month, int& year, double amount) {
  // This happens even when the target year is a leap year: 29/2/2020 plus 4 years gives 28/2/2024.
  // The amount is rounded to whole years, so its fraction does not move the month or day.
  if (day == 29 && month == 2) day = 28;
  year += core::RoundToInt(amount);
}

bool AddToDate(const QString& dateText, const QString& amountText, DateUnit unit, QString& result) {
  // Cleared before the inputs are read, so result must not be the same string as dateText or
  // amountText.
  result.clear();
  quint16 d = 0, m = 0, y = 0;
  if (!date_calculator::ReadDate(dateText, d, m, y)) {
    core::ShowTranslatedError(QStringLiteral("Data errata"));
    return false;
  }
  double amount = 0;
  if (!core::ParseNumber(amountText, amount, 10)) {
    core::ShowTranslatedError(QStringLiteral("N° di giorni/mesi errato"));
    return false;
  }
  // The steps below take int references, and the month arithmetic passes through values below zero
  // that quint16 could not hold.
  int day = d, month = m, year = y;
  switch (unit) {
    case DateUnit::Giorni: AddDaysToDate(day, month, year, core::RoundToInt(amount)); break;
    // Multiplied before rounding, so part weeks count: 0.3 weeks is 2.1, hence 2 days.
    case DateUnit::Settimane: AddDaysToDate(day, month, year, core::RoundToInt(amount * 7)); break;
    case DateUnit::Mesi: AddMonthsToDate(day, month, year, amount); break;
    case DateUnit::Anni: AddYearsToDate(day, month, year, amount); break;
  }
  result = core::DateText(day, month, year);
  return true;
}

int DaysBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2) {
  if (date_calculator::Earlier(d2, m2, y2, d1, m1, y1)) return -date_calculator::DaysForward(d2, m2, y2, d1, m1, y1);
  return date_calculator::DaysForward(d1, m1, y1, d2, m2, y2);
}

double MonthsBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2) {
  // A day difference counts as a share of a 31-day month whatever the real month: 31 January to 28
  // February is 1 - 3/31, about 0.9. The sign follows the order of the dates.
  return (d2 - d1) / 31.0 + 12.0 * (y2 - y1) + (m2 - m1);
}

double YearsBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2) {
  return (m2 - m1) / 12.0 + (y2 - y1) + (d2 - d1) / 365.0;
}

bool DateDifference(const QString& fromText, const QString& toText, DateUnit unit, QString& result) {
  result.clear();
  quint16 d1 = 0, m1 = 0, y1 = 0, d2 = 0, m2 = 0, y2 = 0;
  if (!date_calculator::ReadDate(fromText, d1, m1, y1) || !date_calculator::ReadDate(toText, d2, m2, y2)) {
    core::ShowTranslatedError(QStringLiteral("Data errata"));
    return false;
  }
  switch (unit) {
    case DateUnit::Giorni: result = core::FormatNumber(1, false, DaysBetweenDates(d1, m1, y1, d2, m2, y2)); break;
    case DateUnit::Settimane:
      result = core::FormatNumber(12, false, DaysBetweenDates(d1, m1, y1, d2, m2, y2) / 7.0);
      break;
    case DateUnit::Mesi: result = core::FormatNumber(12, false, MonthsBetweenDates(d1, m1, y1, d2, m2, y2)); break;
    case DateUnit::Anni: result = core::FormatNumber(12, false, YearsBetweenDates(d1, m1, y1, d2, m2, y2)); break;
  }
  return true;
}

int DayNumberInYear(int day, int month, int year) { return core::DaysBetween(1, 1, year, day, month, year) + 1; }

int WeekNumberInYear(int day, int month, int year) {
  const int m = core::WeekdayIndex(1, 1, year);
  const int g = DayNumberInYear(day, month, year) - 1;
  // With m below 4 the opening days count as a week of their own: m = 2 gives week 1 for g = 5 (13
  // / 7) and week 2 for g = 6 (14 / 7). From 4 up the numbers run one lower, and an opening 0 is
  // raised to 1 below.
  const int week = m < 4 ? (m + g + 6) / 7 : (m + g - 1) / 7;
  return std::max(week, 1);
}

MonthGrid BuildMonthGrid(int month, int year) {
  MonthGrid grid;
  const int first = FirstWeekdayOfMonth(month, year);
  if (first > 6) {
    grid.undefined = true;
    return grid;
  }
  grid.days = DaysInMonthCalc(month, year);
  const int firstMonSun = first == 0 ? 7 : first;
  for (int d = 1; d <= grid.days; ++d) {
    // p is the day's place in a grid read from Monday, starting at 1. March 2023 begins on a
    // Wednesday (3), so the 5th has p = 7: column 0, row 6, Sunday. The largest p is 31 + 6 = 37,
    // which falls in column 5, so six columns are enough.
    const int p = d + firstMonSun - 1;
    const int column = (p - 1) / 7;
    const int row = p % 7 == 0 ? 6 : p % 7 - 1;
    grid.cells[column][row] = d;
  }
  return grid;
}

// An extent of 12 or less gives 0 instead of a negative size; 152 gives (152 - 12) / 7 = 20.
int DateGridCellSize(int extent) { return std::max(0, int(std::lround((extent - 12) / 7.0))); }

}  // namespace utilities
