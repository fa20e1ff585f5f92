#pragma once
// The date calculator's own calendar and arithmetic: the weekday of a month's first day, adding
// days, weeks, months or years to a date, the distance between two dates in those units, the day
// and week number of a date and the month grid it shows.
#include <QList>
#include <QString>
#include <array>

namespace utilities {

enum class DateUnit { Giorni = 0, Settimane = 1, Mesi = 2, Anni = 3 };
QString DateUnitText(DateUnit unit);  // "Giorni", "Settimane", "Mesi", "Anni"

// The presets of the "Somma" buttons (DateCalcPresetIndex is an index into them).
const QList<int>& DatePresets();

bool IsLeapYearCalc(int year);             // every fourth year before 1582
int DaysInMonthCalc(int month, int year);  // month 0 or above 12 counted like February
// 0 Sunday .. 6 Saturday; 10 for October 1582, the month of the calendar reform.
int FirstWeekdayOfMonth(int month, int year);

void StepDayForward(int& day, int& month, int& year);
void StepDayBack(int& day, int& month, int& year);  // year 0 stays 0
void AddDaysToDate(int& day, int& month, int& year, int count);
// The whole months move the month; the fraction of the amount adds its share of 31 days, and a
// day past its month's end runs into the next month (31 January + 1 month is 3 March).
void AddMonthsToDate(int& day, int& month, int& year, double amount);
void AddYearsToDate(int& day, int& month, int& year, double amount);  // 29 February becomes 28 first

// "Data" mode: dateText moved by amountText units; false after the error box ("Data errata",
// "N° di giorni/mesi errato") with result empty.
bool AddToDate(const QString& dateText, const QString& amountText, DateUnit unit, QString& result);

int DaysBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2);  // negative when the second is earlier
double MonthsBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2);
double YearsBetweenDates(int d1, int m1, int y1, int d2, int m2, int y2);
// "Giorni/Sett./Mesi" mode: the distance in the unit as the calculator shows it; false after
// "Data errata" with result empty.
bool DateDifference(const QString& fromText, const QString& toText, DateUnit unit, QString& result);

int DayNumberInYear(int day, int month, int year);  // 1 for 1 January
int WeekNumberInYear(int day, int month, int year);

// The month grid: cells[column][row], columns 0-5 the weeks, rows 0-6 Monday to Sunday, 0 empty.
struct MonthGrid {
  bool undefined = false;  // October 1582: "Periodo indefinito"
  int days = 0;
  std::array<std::array<int, 7>, 6> cells{};
};
MonthGrid BuildMonthGrid(int month, int year);

// The calendar follows the window: for a grid extent (its width for the columns, its height for
// the rows) the first six columns or rows are each this size and the seventh takes the rest.
int DateGridCellSize(int extent);

}  // namespace utilities
