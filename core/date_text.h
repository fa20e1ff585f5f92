#pragma once
// Date texts written by the program, always day/month/year whatever the locale: the screen
// text, the electronic-invoice and export layouts, month and weekday names, and the settings
// that say how dates are read and written.
#include <QString>

#include "core/state.h"

namespace core {

struct DateTextState {
  bool DayFirstDates = true;         // texts are day/month/year (set by DetectDateOrder)
  bool TwoDigitYear = false;         // "Anno a due cifre (Es. 04/10/08)"
  bool FillMissingDateParts = true;  // an empty part takes the reference date's part
};
DateTextState& DateTextGlobals();

void DetectDateOrder();  // sets DayFirstDates from the program's short date text

QString DateText(int day, int month, int year);            // dd/mm/yyyy; empty for an impossible date
QString FormatYear(int year);                              // two digits when TwoDigitYear
QString DateTimeText(double dateTime);                     // dd/mm/yyyy above 1, else empty
QString DateTimeToText(double dateTime);                   // dd/mm/yyyy, empty for zero
QString IsoDateText(int day, int month, int year);         // yyyy-mm-dd
QString CompactDateText(int day, int month, int year);     // yyyymmdd
QString DayMonthYearDigits(int day, int month, int year);  // ddmmyyyy
QString IsoToDateText(const QString& text);                // by character positions
QString CompactToDateText(const QString& text);            // by character positions
QString ShortenDateTextYear(const QString& text, bool wanted);
QString TimeTextOfDateTime(double dateTime);  // hh:mm

QString MonthAbbreviation(int month);                       // "Gen" .. "Dic"
QString MonthName(int month);                               // "Gennaio" .. "Dicembre"
QString WeekdayAbbreviation(int day, int month, int year);  // "Lun" .. "Dom"

}  // namespace core
