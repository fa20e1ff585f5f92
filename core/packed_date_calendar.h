#pragma once
// The calendar of the library: leap years, month lengths, weekdays, stepping days and months,
// day counts, and date-time values (days from 30/12/1899 with the time as a fraction, 0 meaning
// no date).
#include <QDate>
#include <QtGlobal>

namespace core {

bool IsLeapYear(int year);                        // Julian rule before 1582
int DaysInMonth(int month, int year);             // month 2, 0 and above 12: 28 or 29
int WeekdayNumber(int day, int month, int year);  // 1 Monday .. 6 Saturday, 0 Sunday
int WeekdayIndex(int day, int month, int year);   // 1 Monday .. 7 Sunday

void NextDay(int& day, int& month, int& year);
void PreviousDay(int& day, int& month, int& year);
void AddDays(int& day, int& month, int& year, int count);  // negative goes back
void AddDaysWords(quint16& day, quint16& month, quint16& year, int count);
void StepMonth(int& day, int& month, int& year, int delta);  // day cut to the month's length

int DaysBetween(int day1, int month1, int year1, int day2, int month2, int year2);
int DaysBetweenPacked(int packed1, int packed2);
int CountDaysUntil(int packedStart, int packedEnd, int limit);

// Date-time values.
double EncodeDateOrDefault(int day, int month, int year);  // 1 January 2001 when impossible
void DecodeDateParts(double dateTime, int& day, int& month, int& year);
void DecodeDateBytes(double dateTime, quint16& year, quint8& month, quint8& day);
int YearOfDateTime(double dateTime);
double DateTimeFromDate(const QDate& date);  // days from 30/12/1899
QDate DateFromDateTime(double dateTime);     // the date part of a date-time value

}  // namespace core
