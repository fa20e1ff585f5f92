// Fixed-width numeric fields with implied decimals, written and read.
#include "core/number_format_fixed.h"

#include <cmath>

#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/text_utils.h"

namespace core {

// Writes and reads numbers in fields laid out as optional sign, integer digits and decimals with
// no mark between them. Nothing in the field records that layout, so both directions must get the
// same isSigned and decimals. Writing rounds the value to a whole count of its last decimal and
// splits the digits; reading splits by character count from the right.
QString FormatFixedNumber(bool isSigned, int intDigits, int decimals, double value, bool& fits) {
  fits = true;
  const int width = qMax(intDigits, 0) + qMax(decimals, 0) + (isSigned ? 1 : 0);
  if (IsZero(value)) return QString(width, QLatin1Char(' '));
  const QString sign = !isSigned ? QString() : value >= 0 ? QStringLiteral("+") : QStringLiteral("-");
  const double a = std::fabs(value);
  QString integerPart;
  QString decimalPart;
  if (decimals > 0) {
    // Rounding comes before the split so that a carry reaches the integer part: 1.999 with two
    // decimals becomes 200, then "2" and "00". The padding turns 0.05 into "05".
    const QString units = PadLeftZeros(QString::number(Round(a * PowerOfTen(decimals)), 'f', 0), decimals);
    integerPart = units.left(units.size() - decimals);
    decimalPart = units.right(decimals);
  } else {
    integerPart = QString::number(Round(a), 'f', 0);
  }
  // Tested on the rounded digits: 999.999 with three integer and two decimal digits has become
  // "1000" here and no longer fits.
  if (integerPart.size() > intDigits || !std::isfinite(value)) {
    fits = false;
    return QString(width, QLatin1Char('*'));
  }
  return sign + PadLeftZeros(integerPart, intDigits) + decimalPart;
}

double ParseImpliedDecimals(const QString& text, bool isSigned, bool& error, int decimals) {
  if (IsBlank(text)) return 0;
  QString digits = text;
  double sign = 1;
  if (isSigned) {
    if (digits.startsWith(QLatin1Char('-'))) sign = -1;
    // The first character goes whatever it is, so a signed field must really start with its sign
    // place.
    digits.remove(0, 1);
  }
  const int d = qMax(decimals, 0);
  // Whole numbers read as doubles: a 12-digit integer part does not fit an int.
  const double cents = std::trunc(TextToFloatFlag(digits.right(d), 0, error));
  const double whole = std::trunc(TextToFloatFlag(digits.left(qMax<qsizetype>(digits.size() - d, 0)), 0, error));
  return sign * (whole + cents / PowerOfTen(d));
}

}  // namespace core
