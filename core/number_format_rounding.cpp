// Rounding by code and to integers, the zero test and safe divisions.
#include "core/number_format_rounding.h"

#include <cmath>
#include <limits>

#include "core/format_codes.h"
#include "core/number_format_state.h"

namespace core {

// Brings doubles to the precision of a format code or to whole numbers. RoundByFormat scales by
// the code's decimals or integer step, lets RoundHalfUp choose the whole number and scales back;
// Round and RoundToInt ignore the codes. The small amount RoundHalfUp adds lifts 2.5 past the
// half, so nearbyint gives 3 instead of the even 2.
double RoundHalfUp(double value) {
  if (value > -2147483647.0 && value < 2147483648.0) return std::nearbyint(value + 0.00001);
  if (value > 0) return std::trunc(value + 0.49999);
  return std::trunc(value - 0.49999);
}

double RoundByFormat(int code, bool force, double value) {
  if (!force && !NumberFormatGlobals().TruncateHiddenDecimals) return value;
  const FormatCodeInfo info = FormatCodeOf(code);
  if (!info.rounds) return value;
  if (info.decimals > 0) {
    const double scale = PowerOfTen(info.decimals);
    // 1.005 with two decimals scales to a hair under 100.5; the tolerance in RoundHalfUp still
    // takes it to 101, so the result is 1.01.
    return RoundHalfUp(value * scale) / scale;
  }
  // With a step of 1000, 2500 becomes 2.5, then 3, then 3000. A step of 0 gives 0.
  return RoundHalfUp(SafeDivide(value, info.integerStep)) * info.integerStep;
}

double Round(double value) { return std::nearbyint(value); }

int RoundToInt(double value) {
  // NaN would fail both range tests below and reach the cast, which is undefined for it as for
  // values outside the int range.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

bool IsZero(double value) { return value >= -0.0000009 && value <= 0.0000009; }
bool IsNonZero(double value) { return !IsZero(value); }
bool DiffersByMoreThan(double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; }

double SafeDivide(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

int SafeDivideInt(int numerator, int denominator) {
  if (denominator == 0) return 0;
  const qint64 q = static_cast<qint64>(numerator) / denominator;  // INT_MIN / -1 fits here
  return q > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(q);
}

double FractionPart(double value) {
  const double f = value - std::trunc(value);
  // A fraction this close to 1 is taken as binary noise of a whole number. Negative values keep a
  // negative fraction: -1.25 gives -0.25.
  return f > 0.9999999 ? 0 : f;
}

double PowerOfTen(int n) {
  double result = 1;
  // A double is infinite well before 400 factors, so the bound only limits the loop.
  for (int i = 0; i < n && i < 400; ++i) result *= 10;
  return result;
}

}  // namespace core
