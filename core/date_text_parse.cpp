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

// The part before the first "/" (the text keeps what follows it), or the whole rest.
quint16 TakeDatePart(QString& text, int defaultValue, bool& error) {
  QString part;
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    part = text.left(slash);
    text = text.mid(slash + 1, 99);
  } else {
    part = text;
    text.clear();
  }
  int value = 0;
  if (IsFilled(part)) {
    value = TextToIntFlag(part, error);
  } else if (DateTextGlobals().FillMissingDateParts) {
    value = defaultValue;
  }
  return static_cast<quint16>(value);
}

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

bool ParseDateText(const QString& text, quint16& day, quint16& month, quint16& year) {
  QString t = MonthNamesToNumbers(TrimControls(text));
  const bool hadText = !t.isEmpty();
  // A filled text without a digit ("abc") names no date: only an empty one means today.
  if (hadText && std::none_of(t.cbegin(), t.cend(), IsAsciiDigit)) {
    day = month = year = 0;
    return false;
  }
  t = SplitDigitDate(t);
  for (QChar& c : t) {
    if (!IsAsciiDigit(c)) c = QLatin1Char('/');
  }
  bool error = false;
  day = date_text_parse::TakeDatePart(t, TodayDay(), error);
  month = date_text_parse::TakeDatePart(t, TodayMonth(), error);
  year = date_text_parse::TakeDatePart(t, TodayYear(), error);
  if (!DateTextGlobals().DayFirstDates && hadText) std::swap(day, year);
  year = static_cast<quint16>(ExpandYear(year));
  return !error;
}

bool ReadTypedDate(const QString& text, quint16& day, quint16& month, quint16& year) {
  if (ParseDateText(text, day, month, year) && !DateText(day, month, year).isEmpty()) return true;
  date_text_parse::ShowBadDate(text);
  return false;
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

QString NormalizeDateText(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  const QString dated = DropDatePrefix(text);
  // A filled text that is all prefix ("abc") names no date either: only an empty one is today.
  const bool allPrefix = TrimControls(dated).isEmpty() && !TrimControls(text).isEmpty();
  if (allPrefix || !ParseDateText(dated, d, m, y)) {
    date_text_parse::ShowBadDate(text);
    return text;
  }
  return DateText(d, m, y);
}

QString NormalizeDateField(const QString& text) {
  const QString trimmed = TrimControls(text);
  return trimmed.isEmpty() ? trimmed : NormalizeDateText(trimmed);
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
