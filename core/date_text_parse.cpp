// Date texts read as typed: month names and digit-only texts turned into parts, any other
// character a separator, missing parts from the reference date, two-digit years expanded.
#include "core/date_text_parse.h"

#include <algorithm>

#include "core/date_text.h"
#include "core/date_text_checks.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/text_utils.h"

namespace core {
namespace date_text_parse {

// The part before the first "/" (the text keeps what follows it, at most 99 characters), or the
// whole rest.
QString TakeDatePartText(QString& text) {
  QString part;
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    part = text.left(slash);
    text = text.mid(slash + 1, 99);
  } else {
    part = text;
    text.clear();
  }
  return part;
}

// A date text cut into its day, month and year as typed: month names read, digit-only texts
// split, every other character a separator.
struct DatePartTexts {
  QString parts[3];
  bool hadText = false;        // filled once month names are read
  bool noDigit = false;        // filled without a single digit: no date
  bool digitsDropped = false;  // digits past the year, which the reading leaves out
};

qsizetype DigitCount(const QString& text) { return std::count_if(text.cbegin(), text.cend(), IsAsciiDigit); }

DatePartTexts SplitDatePartTexts(const QString& text) {
  DatePartTexts p;
  QString t = MonthNamesToNumbers(TrimControls(text));
  p.hadText = !t.isEmpty();
  p.noDigit = p.hadText && DigitCount(t) == 0;
  t = SplitDigitDate(t);
  for (QChar& c : t) {
    if (!IsAsciiDigit(c)) c = QLatin1Char('/');
  }
  const qsizetype digits = DigitCount(t);
  qsizetype taken = 0;
  for (QString& part : p.parts) {
    part = TakeDatePartText(t);
    taken += part.size();
  }
  p.digitsDropped = taken != digits;
  return p;
}

// A part read as ParseDateText reads it: an empty part is the reference date's (or 0).
quint16 DatePartValue(const QString& part, int defaultValue, bool& error) {
  int value = 0;
  if (IsFilled(part)) {
    value = TextToIntFlag(part, error);
  } else if (DateTextGlobals().FillMissingDateParts) {
    value = defaultValue;
  }
  return static_cast<quint16>(value);
}

// A part read exactly: its digits' own value, or -1 when it has more than four digits.
int ExactDatePartValue(const QString& part, int defaultValue) {
  if (part.isEmpty()) return DateTextGlobals().FillMissingDateParts ? defaultValue : 0;
  qsizetype first = 0;
  while (first < part.size() - 1 && part[first] == QLatin1Char('0')) ++first;
  return part.size() - first > 4 ? -1 : part.mid(first).toInt();
}

// The parts defaulted from: the reference date, or the date a date refers back from.
struct DateDefaults {
  int day, month, year;
};
DateDefaults DefaultsFor(const QDate& refersBackFrom) {
  if (refersBackFrom.isValid()) return {refersBackFrom.day(), refersBackFrom.month(), refersBackFrom.year()};
  return {TodayDay(), TodayMonth(), TodayYear()};
}

// A date whose year (and month) was left out, referring back: the year, or the month, stepped
// back from the anchor's until the date is a day of the calendar not after the anchor, so 29/02
// finds the last leap year and 31 the last month of 31 days.
void StepBackToAnchor(int& day, int& month, int& year, bool monthTyped, const QDate& anchor) {
  if (day < 1 || day > 31 || month < 1 || month > 12) return;
  for (int step = 0; step < 48; ++step) {
    if (QDate::isValid(year, month, day) && QDate(year, month, day) <= anchor) return;
    if (monthTyped) {
      --year;
    } else if (--month == 0) {
      month = 12;
      --year;
    }
  }
}

// Whether the text's year (and month) were left out, where a date that refers back reads them.
bool RefersBack(const DatePartTexts& p, const QDate& refersBackFrom, bool (*filled)(const QString&)) {
  return refersBackFrom.isValid() && DateTextGlobals().FillMissingDateParts && DateTextGlobals().DayFirstDates &&
         !filled(p.parts[2]);
}
bool PartFilled(const QString& part) { return IsFilled(part); }
bool PartNotEmpty(const QString& part) { return !part.isEmpty(); }

void ShowBadDate(const QString& text) {
  ShowTranslatedErrorParts(QStringLiteral("Data "), QLatin1Char('"') + text + QLatin1Char('"'),
                           QStringLiteral(" errata"));
}

}  // namespace date_text_parse

QString MonthNamesToNumbers(const QString& text) {
  // Dates are parsed many times per document: the upper-case names are built once.
  struct MonthNames {
    QString upper[12];
    QString digits[12];
    MonthNames() {
      for (int month = 1; month <= 12; ++month) {
        upper[month - 1] = UpperText(MonthName(month));
        digits[month - 1] = IntToTwoDigits(month);
      }
    }
  };
  static const MonthNames names;
  bool letters = false;
  for (QChar c : text) letters = letters || c.isLetter();
  if (!letters) return text;
  QString upper = UpperText(text);
  for (int month = 0; month < 12; ++month) {
    const qsizetype at = upper.indexOf(names.upper[month]);
    if (at >= 0) return upper.replace(at, names.upper[month].size(), names.digits[month]);
  }
  return text;
}

QString SplitDigitDate(const QString& text) {
  const QString t = TrimControls(text);
  const qsizetype n = t.size();
  bool digits = n > 0;
  for (QChar c : t) digits = digits && IsAsciiDigit(c);
  if (!digits) return t;
  const QString slash = QStringLiteral("/");
  switch (n) {
    case 3:
    case 4: return t.left(1) + slash + t.mid(1, 1) + slash + t.mid(2);
    case 5: return t.left(2) + slash + t.mid(2, 1) + slash + t.mid(3);
    case 6:
    case 8: return t.left(2) + slash + t.mid(2, 2) + slash + t.mid(4);
    default: return t;
  }
}

int ExpandYear(int year) {
  const int y = static_cast<quint16>(year);
  if (y <= 30) return y + 2000;
  if (y <= 99) return y + 1900;
  if (y <= 2899) return y;
  return 2899;
}

bool ParseDateText(const QString& text, quint16& day, quint16& month, quint16& year, const QDate& refersBackFrom) {
  using namespace date_text_parse;
  const DatePartTexts p = SplitDatePartTexts(text);
  // A filled text without a digit ("abc") names no date: only an empty one means today.
  if (p.noDigit) {
    day = month = year = 0;
    return false;
  }
  bool error = false;
  const DateDefaults defaults = DefaultsFor(refersBackFrom);
  day = DatePartValue(p.parts[0], defaults.day, error);
  month = DatePartValue(p.parts[1], defaults.month, error);
  year = DatePartValue(p.parts[2], defaults.year, error);
  if (!error && RefersBack(p, refersBackFrom, PartFilled)) {
    int d = day, m = month, y = year;
    StepBackToAnchor(d, m, y, PartFilled(p.parts[1]), refersBackFrom);
    day = quint16(d);
    month = quint16(m);
    year = quint16(y);
  }
  if (!DateTextGlobals().DayFirstDates && p.hadText) std::swap(day, year);
  year = static_cast<quint16>(ExpandYear(year));
  return !error;
}

bool ReadDateExactly(const QString& text, quint16& day, quint16& month, quint16& year, const QDate& refersBackFrom) {
  using namespace date_text_parse;
  day = month = year = 0;
  const DatePartTexts p = SplitDatePartTexts(text);
  if (p.noDigit || p.digitsDropped) return false;
  const DateDefaults defaults = DefaultsFor(refersBackFrom);
  int d = ExactDatePartValue(p.parts[0], defaults.day);
  int m = ExactDatePartValue(p.parts[1], defaults.month);
  int y = ExactDatePartValue(p.parts[2], defaults.year);
  if (RefersBack(p, refersBackFrom, PartNotEmpty)) StepBackToAnchor(d, m, y, PartNotEmpty(p.parts[1]), refersBackFrom);
  if (!DateTextGlobals().DayFirstDates && p.hadText) std::swap(d, y);
  // A year past 2899 would be cut to it: the date would not be the one typed.
  if (y < 0 || y > 2899 || m < 1 || m > 12) return false;
  y = ExpandYear(y);
  // A day of the calendar, also as Qt counts days before the reform (29 February 1500 is none).
  if (d < 1 || d > DaysInMonth(m, y) || !QDate::isValid(y, m, d)) return false;
  day = static_cast<quint16>(d);
  month = static_cast<quint16>(m);
  year = static_cast<quint16>(y);
  return true;
}

bool ReadTypedDate(const QString& text, quint16& day, quint16& month, quint16& year, const QDate& refersBackFrom) {
  if (ReadDateExactly(text, day, month, year, refersBackFrom)) return true;
  date_text_parse::ShowBadDate(text);
  return false;
}

bool TakeTypedDate(const QString& typed, EmptyTypedDate empty, QDate& date, const QDate& refersBackFrom) {
  date = QDate();
  if (empty == EmptyTypedDate::StaysEmpty && IsBlank(typed)) return true;
  if (empty == EmptyTypedDate::Refused && IsBlank(typed)) {
    date_text_parse::ShowBadDate(typed);
    return false;
  }
  quint16 day = 0, month = 0, year = 0;
  if (!ReadTypedDate(typed, day, month, year, refersBackFrom)) return false;
  date = QDate(year, month, day);
  return true;
}

QString TakeTypedDateText(const QString& typed, const QString& previous, EmptyTypedDate empty,
                          const QDate& refersBackFrom) {
  QDate date;
  if (!TakeTypedDate(typed, empty, date, refersBackFrom)) return previous;
  return date.isValid() ? DateText(date.day(), date.month(), date.year()) : QString();
}

bool ParseIsoDateText(const QString& text, quint16& day, quint16& month, quint16& year) {
  if (IsBlank(text)) return false;
  return ParseDateText(IsoToDateText(text), day, month, year);
}

int YearOfDateText(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  return ParseDateText(text, d, m, y) ? y : 0;
}

QString YearTextOfDateText(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  return ParseDateText(text, d, m, y) ? IntToTwoDigits(y) : QString();
}

bool IsValidDateText(const QString& text) {
  if (IsBlank(text)) return true;
  quint16 d = 0, m = 0, y = 0;
  if (!ParseDateText(text, d, m, y)) return false;
  return d >= 1 && d <= 31 && m >= 1 && m <= 12 && y != 0;
}

double DateTextToDateTime(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  if (!ParseDateText(text, d, m, y)) {
    date_text_parse::ShowBadDate(text);
    return 0;
  }
  return EncodeDateOrDefault(d, m, y);
}

QString NormalizeDateText(const QString& text) { return NormalizeDateText(text, QDate()); }
QString NormalizeDateField(const QString& text) { return NormalizeDateField(text, QDate()); }

QString NormalizeDateText(const QString& text, const QDate& refersBackFrom) {
  quint16 d = 0, m = 0, y = 0;
  const QString dated = DropDatePrefix(text);
  // A filled text that is all prefix ("abc") names no date either: only an empty one is today.
  const bool allPrefix = TrimControls(dated).isEmpty() && !TrimControls(text).isEmpty();
  if (allPrefix || !ParseDateText(dated, d, m, y, refersBackFrom)) {
    date_text_parse::ShowBadDate(text);
    return text;
  }
  return DateText(d, m, y);
}

QString NormalizeDateField(const QString& text, const QDate& refersBackFrom) {
  const QString trimmed = TrimControls(text);
  return trimmed.isEmpty() ? trimmed : NormalizeDateText(trimmed, refersBackFrom);
}

QString DropDatePrefix(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char(' ') || IsAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
        c == QLatin1Char('/'))
      return text.mid(i);
  }
  return QString();
}

}  // namespace core
