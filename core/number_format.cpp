// Numbers shown by number format code: decimals by the code's style, integer digits grouped
// with the separator of the settings, the sign, blank zero.
#include "core/number_format.h"

#include <cmath>

#include "core/format_codes.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"

namespace core {
namespace number_format {

// Trailing "0" characters of a decimal text (",500") dropped, keeping at least `keep` digits.
QString DropTrailingZeros(QString text, int keep) {
  while (text.size() > 1 + keep && text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text == QLatin1String(",")) text.clear();
  return text;
}

QString DigitsOf(double whole, int width) {
  QString digits = QString::number(whole, 'f', 0);
  while (digits.size() < width) digits.prepend(QLatin1Char('0'));
  return digits;
}

// The decimal part of a non-negative value; takes from `a` what it wrote.
QString DecimalPart(const FormatCodeInfo& info, double& a) {
  const int d = info.decimals;
  const double unit = 1 / PowerOfTen(d);
  const double f = FractionPart(a + 5 * unit / 10);
  if (f >= unit) {
    QString t;
    if (info.display == DecimalDisplay::HoursMinutes) {
      t = QLatin1Char(':') + DigitsOf(std::trunc(f * 60 + 0.0017), 2);
    } else {
      t = QLatin1Char(',') + DigitsOf(std::trunc(f * PowerOfTen(d) + 0.001), d);
    }
    a -= f;
    if (info.display == DecimalDisplay::AsNeeded) t = DropTrailingZeros(t, 0);
    if (info.display == DecimalDisplay::AtLeastTwo) t = DropTrailingZeros(t, 2);
    return t;
  }
  switch (info.display) {
    case DecimalDisplay::Always: return QLatin1Char(',') + QString(d, QLatin1Char('0'));
    case DecimalDisplay::AtLeastTwo: return QStringLiteral(",00");
    case DecimalDisplay::HoursMinutes: return QStringLiteral(":00");
    default: return QString();
  }
}

// The integer digits of a non-negative value put in front of t, grouped when asked.
QString IntegerDigits(double a, bool grouping, QString t) {
  const QString separator = ThousandsSeparator();
  a = std::floor(a + 0.5);
  int taken = 0;
  do {
    if (grouping && t.size() == 24) {
      if (separator.isEmpty() || !t.contains(separator)) return QStringLiteral("Errore...");
      t.remove(separator);
      grouping = false;
    }
    const double digit = std::fmod(a, 10);
    a = (a - digit) / 10;
    t.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(digit))));
    ++taken;
    if (grouping && taken % 3 == 0 && a > 0) t.prepend(separator);
  } while (a > 0);
  return t;
}

}  // namespace number_format

QString FormatNumber(int code, bool blankIfZero, double value) {
  using namespace number_format;
  if (blankIfZero && IsZero(value)) return QString();
  if (!std::isfinite(value)) return QStringLiteral("Errore...");
  const bool negative = value < 0;
  double a = std::fabs(value);
  const FormatCodeInfo info = FormatCodeOf(code);
  if (info.roundsIntegerPart) a = RoundHalfUp(SafeDivide(a, info.integerStep)) * info.integerStep;

  QString t;
  bool done = false;
  if (info.decimals > 0) {
    t = DecimalPart(info, a);
    if (info.display == DecimalDisplay::HoursMinutes && a < 10 && std::floor(a + 0.5) < 10) {
      t = QLatin1Char('0') + QString::number(static_cast<int>(std::floor(a + 0.5))) + t;
      done = true;
    }
  }
  if (!done) t = IntegerDigits(a, code != 0, t);
  if (negative && t != QLatin1String("0")) t.prepend(QLatin1Char('-'));
  if (blankIfZero && t == QLatin1String("0")) t.clear();
  if (info.appendsCommaZeros && !t.isEmpty()) t += QStringLiteral(",00");
  return t;
}

QString RoundAndFormatNumber(double& value, int code, bool blankIfZero) {
  value = RoundByFormat(code, false, value);
  return FormatNumber(code, blankIfZero, value);
}

QString FormatInteger(qint64 value) { return FormatNumber(1, false, static_cast<double>(value)); }
QString FormatIntegerBlankZero(qint64 value) {
  return FormatNumber(1, true, static_cast<double>(value));
}
QString FormatIntegerPlainBlankZero(qint64 value) {
  return FormatNumber(0, true, static_cast<double>(value));
}

namespace number_format {
// FormatNumber without its first comma; `zeros` appended when it has none.
QString WithoutComma(QString text, const QString& zeros) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return text + zeros;
  return text.remove(comma, 1);
}
}  // namespace number_format

QString FormatTenthsDigits(double value) {
  return number_format::WithoutComma(FormatNumber(22, false, value), QStringLiteral("0"));
}
QString FormatCentsText(double value) {
  return number_format::WithoutComma(FormatNumber(12, false, value), QStringLiteral("00"));
}
QString FormatThousandthsDigits(double value) {
  return number_format::WithoutComma(FormatNumber(15, false, value), QStringLiteral("000"));
}
QString FormatFiveDecimalsDigits(double value) {
  QString text = FormatNumber(27, false, value);
  text.chop(1);
  return number_format::WithoutComma(text, QStringLiteral("00000"));
}

}  // namespace core
