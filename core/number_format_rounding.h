#pragma once
// Rounding and the small arithmetic of the library: half-up rounding by number format code,
// half-to-even Round, the zero test within 0.0000009 and divisions that never fail.
#include <QtGlobal>

namespace core {

// Nearest integer with halves going up (a tolerance of 0.00001); -2.5 gives -2.
double RoundHalfUp(double value);
// Rounds as the code says when force or TruncateHiddenDecimals is true; else value unchanged.
double RoundByFormat(int code, bool force, double value);
// The nearest integer, an exact half going to the even neighbour (never std::round).
double Round(double value);
// Round as an int, saturated at the int range (0 for NaN).
int RoundToInt(double value);

bool IsZero(double value);  // within 0.0000009 of 0
bool IsNonZero(double value);
bool DiffersByMoreThan(double a, double b, double tolerance);

double SafeDivide(double numerator, double denominator);  // 0 when the denominator is 0
int SafeDivideInt(int numerator, int denominator);        // truncated; 0 when dividing by 0
double FractionPart(double value);                        // value minus its whole part; 0 above 0.9999999
double PowerOfTen(int n);                                 // 10^n, 1 when n <= 0

}  // namespace core
