// The meaning of each number format code: decimals, display style, integer rounding step.
#include "core/format_codes.h"

#include <array>

namespace core {

namespace format_codes {

// Works out decimals, display style and rounding step from a format code, and answers questions
// about it. A negative code is itself the multiple to round to; 0 to 8 are integer forms set by
// the switch, and decimal codes are found in a list. FormatCodeOf serves 0 to 40 from a table
// filled by MeaningOf on first use and calls MeaningOf directly for the rest, so both routes
// agree. A code without an entry, such as 9 or 33, keeps the struct's defaults: no decimals and no
// rounding.
FormatCodeInfo MeaningOf(int code) {
  FormatCodeInfo info;
  if (code < 0) {
    // Converted to double before the sign changes, so the lowest int does not overflow; -50 gives
    // a step of 50.
    info.integerStep = -static_cast<double>(code);
    info.roundsIntegerPart = true;
    info.rounds = true;
    return info;
  }
  switch (code) {
    case 0:
    case 1:
    // The step stays at its default of 1, and roundsIntegerPart stays false, unlike for the tens,
    // hundreds and thousands.
    case 5: info.rounds = true; break;
    case 2:
    case 6: info.integerStep = 10; break;
    case 3:
    case 7: info.integerStep = 100; break;
    case 4:
    case 8: info.integerStep = 1000; break;
    default: break;
  }
  if ((code >= 2 && code <= 4) || (code >= 6 && code <= 8)) {
    info.roundsIntegerPart = true;
    info.rounds = true;
  }
  if (code >= 5 && code <= 8) info.appendsCommaZeros = true;

  struct Decimal {
    int code;
    int decimals;
    DecimalDisplay display;
  };
  static const Decimal decimalCodes[] = {
      {10, 2, DecimalDisplay::IfNonZero},    {11, 2, DecimalDisplay::AsNeeded},   {12, 2, DecimalDisplay::Always},
      {13, 3, DecimalDisplay::IfNonZero},    {14, 3, DecimalDisplay::AsNeeded},   {15, 3, DecimalDisplay::Always},
      {16, 4, DecimalDisplay::IfNonZero},    {17, 4, DecimalDisplay::AsNeeded},   {18, 4, DecimalDisplay::Always},
      {20, 2, DecimalDisplay::HoursMinutes}, {21, 1, DecimalDisplay::IfNonZero},  {22, 1, DecimalDisplay::Always},
      {23, 3, DecimalDisplay::AtLeastTwo},   {24, 4, DecimalDisplay::AtLeastTwo}, {25, 6, DecimalDisplay::IfNonZero},
      {26, 6, DecimalDisplay::AsNeeded},     {27, 6, DecimalDisplay::Always},     {28, 6, DecimalDisplay::AtLeastTwo},
      {29, 8, DecimalDisplay::IfNonZero},    {30, 8, DecimalDisplay::AsNeeded},   {31, 8, DecimalDisplay::Always},
      {32, 8, DecimalDisplay::AtLeastTwo},
  };
  for (const Decimal& d : decimalCodes) {
    if (d.code == code) {
      info.decimals = d.decimals;
      info.display = d.display;
      info.rounds = true;
    }
  }
  return info;
}

// Codes are looked up for every number shown or written: those the program names (0 to 40) come
// from a table made once.
constexpr int kTabledCodes = 41;

}  // namespace format_codes

FormatCodeInfo FormatCodeOf(int code) {
  using namespace format_codes;
  static const std::array<FormatCodeInfo, kTabledCodes> table = [] {
    std::array<FormatCodeInfo, kTabledCodes> t;
    for (int c = 0; c < kTabledCodes; ++c) t[std::size_t(c)] = MeaningOf(c);
    return t;
  }();
  return code >= 0 && code < kTabledCodes ? table[std::size_t(code)] : MeaningOf(code);
}

int FormatCodeDecimals(int code) { return FormatCodeOf(code).decimals; }

double HalfUnitTolerance(int code) {
  const FormatCodeInfo info = FormatCodeOf(code);
  // Negative codes get no tolerance, although they do round.
  if (code < 0 || !info.rounds) return 0;
  // Scales with the step: 0.4 for code 1, 40 for code 3, which rounds to hundreds.
  if (info.decimals == 0) return 0.4 * info.integerStep;
  double tolerance = 0.4;
  // Code 10 has two decimals: 0.4 becomes 0.04, then 0.004, just under the 0.005 that is half of
  // 0.01.
  for (int i = 0; i < info.decimals; ++i) tolerance /= 10;
  return tolerance;
}

bool FormatCodeShowsZero(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
    case 13:
    case 16:
    case 21:
    case 25: return true;
    default: return false;
  }
}

}  // namespace core
