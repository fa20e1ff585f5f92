// Date texts written by the program: day/month/year whatever the locale, the layouts of the
// electronic invoice and the exports, month and weekday names.
#include "core/date_text.h"

#include <cmath>

#include "core/number_format_padding.h"
#include "core/number_format_rounding.h"
#include "core/packed_date_calendar.h"
#include "core/text_utils.h"

namespace core {

DateTextState& DateTextGlobals() { return StateOf<DateTextState>(); }

// 11 June 2022 tells the two layouts apart: 11/06/2022 starts with a 1, a year-first text with the
// 2 of 2022. DateTimeText has a fixed dd/MM/yyyy pattern, so the flag comes out true.
void DetectDateOrder() {
  const QString sample = DateTimeText(EncodeDateOrDefault(11, 6, 2022));
  DateTextGlobals().DayFirstDates = !sample.startsWith(QLatin1Char('2'));
}

QString FormatYear(int year) { return DateTextGlobals().TwoDigitYear ? YearToTwoDigits(year) : IntToTwoDigits(year); }

QString DateText(int day, int month, int year) {
  // The month is tested first, so DaysInMonth is only asked about months 1 to 12; 31/04 gives an
  // empty text.
  if (month < 1 || month > 12 || day <= 0 || day > DaysInMonth(month, year)) return QString();
  if (DateTextGlobals().DayFirstDates) {
    return IntToTwoDigits(day) + QLatin1Char('/') + IntToTwoDigits(month) + QLatin1Char('/') + FormatYear(year);
  }
  // This path writes four year digits and does not look at TwoDigitYear.
  return DateTimeText(EncodeDateOrDefault(day, month, year));
}

QString DateTimeText(double dateTime) {
  // Negated so that NaN, which fails the comparison, also gives an empty text.
  if (!(dateTime > 1)) return QString();
  return DateFromDateTime(dateTime).toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeToText(double dateTime) {
  // Only zero counts as no date here, while DateTimeText also blanks 1 and negative values.
  if (IsZero(dateTime)) return QString();
  return DateFromDateTime(dateTime).toString(QStringLiteral("dd/MM/yyyy"));
}

QString IsoDateText(int day, int month, int year) {
  return IntToTwoDigits(year) + QLatin1Char('-') + IntToTwoDigits(month) + QLatin1Char('-') + IntToTwoDigits(day);
}

QString CompactDateText(int day, int month, int year) {
  return IntToTwoDigits(year) + IntToTwoDigits(month) + IntToTwoDigits(day);
}

QString DayMonthYearDigits(int day, int month, int year) {
  return IntToTwoDigits(day) + IntToTwoDigits(month) + IntToTwoDigits(year);
}

QString IsoToDateText(const QString& text) {
  if (IsBlank(text)) return QString();
  // 2022-06-11 becomes 11/06/2022. The separators are not checked, and characters past the tenth,
  // such as a time, are dropped.
  return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.mid(0, 4);
}

QString CompactToDateText(const QString& text) {
  if (IsBlank(text)) return QString();
  return text.mid(6, 2) + QLatin1Char('/') + text.mid(4, 2) + QLatin1Char('/') + text.mid(0, 4);
}

QString ShortenDateTextYear(const QString& text, bool wanted) {
  // Ten characters mean a four-digit year: 11/06/2022 becomes 11/06/22. Other lengths come back
  // unchanged, so a shortened text is not cut again.
  if (wanted && text.size() == 10) return text.left(6) + text.mid(8, 2);
  return text;
}

QString TimeTextOfDateTime(double dateTime) {
  if (!std::isfinite(dateTime)) return QString();
  // Rounding to whole milliseconds first keeps a fraction just under a minute from showing the
  // minute before; seconds are then cut off. 0.75 gives 64800000 ms, 1080 minutes, 18:00.
  const qint64 ms = static_cast<qint64>(std::llround(std::fabs(FractionPart(dateTime)) * 86400000.0));
  const qint64 minutes = ms / 60000;
  // A fraction that rounds up to a full day gives 1440 minutes, which % 24 turns into 00:00.
  return IntToTwoDigitsGrouped(minutes / 60 % 24) + QLatin1Char(':') + IntToTwoDigitsGrouped(minutes % 60);
}

QString MonthAbbreviation(int month) {
  static const char* const names[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                      "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
  return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString MonthName(int month) {
  static const char* const names[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                      "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString WeekdayAbbreviation(int day, int month, int year) {
  static const char* const names[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
  const int index = WeekdayIndex(day, month, year);  // below 1 only for years before 0
  return index >= 1 && index <= 7 ? QString::fromLatin1(names[index - 1]) : QString();
}

}  // namespace core
