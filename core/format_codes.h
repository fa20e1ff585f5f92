#pragma once
// The number format code: the one small signed integer that says how a number is shown
// (decimals, grouping, how zero decimals appear) and to what it is rounded. This unit is the
// table that gives each code its meaning; the formatter, the rounder, the reader and the amount
// in words all ask here.

namespace core {

// How the decimals of a code are shown.
enum class DecimalDisplay {
  None,         // no decimals (codes 0-9, 19, 33 and above, negative codes)
  IfNonZero,    // "se diverse da zero" / "se serve": all decimals, nothing when they are zero
  AsNeeded,     // "quante ne servono": trailing zeros dropped
  Always,       // "sempre": all decimals, zeros too
  AtLeastTwo,   // "minimo due": trailing zeros dropped down to two decimals
  HoursMinutes  // code 20: hours and minutes after ":"
};

struct FormatCodeInfo {
  int decimals = 0;  // digits after the comma (2 for code 20)
  DecimalDisplay display = DecimalDisplay::None;
  double integerStep = 1;          // 10/100/1000 for codes 2-4 and 6-8, m for -m
  bool roundsIntegerPart = false;  // codes 2-4, 6-8 and negative codes
  bool appendsCommaZeros = false;  // codes 5-8: ",00" after the integer digits
  bool rounds = false;             // RoundByFormat changes values of this code
};

FormatCodeInfo FormatCodeOf(int code);

// Number of decimals of a decimal code (codes 10-18 and 20-32), 0 for every other code.
int FormatCodeDecimals(int code);

// Half of the last shown unit, a little less: the tolerance of comparisons at this code.
double HalfUnitTolerance(int code);

// True for the codes whose zero NormalizeNumberField shows as "0" rather than blank.
bool FormatCodeShowsZero(int code);

}  // namespace core
