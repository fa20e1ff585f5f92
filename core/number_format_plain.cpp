// Plain numbers read from texts: the sign, "+" for thousands, the decimal mark, optional group
// separators between groups of three digits and rounding by code.
#include "core/number_format_plain.h"

#include <cmath>

#include "core/date_text_checks.h"
#include "core/number_format_prepare.h"
#include "core/number_format_rounding.h"
#include "core/text_utils.h"

namespace core {
namespace number_plain {

// A text of digits only (at least one) as a whole number.
bool ReadDigits(const QString& text, double& value) {
  if (text.isEmpty()) return false;
  value = 0;
  for (QChar c : text) {
    if (!IsAsciiDigit(c)) return false;
    value = value * 10 + (c.unicode() - '0');
  }
  return true;
}

// The integer part, right to left; "." or a blank is accepted between groups of three digits.
bool ReadIntegerPart(const QString& s, double& value) {
  value = 0;
  double place = 1;
  int count = 0;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    if (count == 3) {
      count = 0;
      if (i > 0 && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(' '))) --i;
    }
    if (!IsAsciiDigit(s[i])) return false;
    value += (s[i].unicode() - '0') * place;
    place *= 10;
    ++count;
  }
  return true;
}

}  // namespace number_plain

bool ReadPlainNumber(QString s, double& value, int code) {
  if (s.isEmpty()) {
    value = 0;
    return true;
  }
  bool negative = false;
  if (s.startsWith(QLatin1Char('-'))) {
    negative = true;
    s.remove(0, 1);
  }
  int pluses = 0;
  while (s.endsWith(QLatin1Char('+'))) {
    s.chop(1);
    ++pluses;
  }
  s += QString(3 * pluses, QLatin1Char('0'));
  if (code == 20) s.replace(QLatin1Char(':'), QLatin1Char(','));
  if (code >= 0) s = NormalizeDecimalPoint(s);

  double fraction = 0;
  for (qsizetype i = s.size() - 2; i >= 0 && i >= s.size() - 8; --i) {
    if (s[i] != QLatin1Char(',') && s[i] != QLatin1Char('.')) continue;
    const QString after = s.mid(i + 1);
    double g = 0;
    if (!number_plain::ReadDigits(after, g)) return false;
    if (code == 20) g = Round(g * 100 / 60);
    fraction = g / PowerOfTen(static_cast<int>(after.size()));
    s.truncate(i);
    break;
  }
  double whole = 0;
  // Hundreds of digits overflow to infinity, which is no number to keep.
  if (!number_plain::ReadIntegerPart(s, whole) || !std::isfinite(whole)) return false;
  value = RoundByFormat(code, false, whole + fraction);
  if (negative) value = -value;
  return true;
}

bool ParsePlainNumber(const QString& text, double& value, int code) {
  return ReadPlainNumber(PercentToDivision(KeepPrintableAscii(TrimControls(text))), value, code);
}

}  // namespace core
