#pragma once
// Fixed-width numeric fields of record exports: digits with implied decimals and an optional
// sign character, written and read back.
#include <QString>

namespace core {

// intDigits integer digits followed directly by decimals digits (no comma), "+"/"-" in front
// when isSigned; blanks for a zero value. When the integer part needs more than intDigits
// digits, fits becomes false and the field, still of its full width, is filled with "*", so
// the fields after it keep their places and the caller can report the value.
QString FormatFixedNumber(bool isSigned, int intDigits, int decimals, double value, bool& fits);

// The value of such a field: sign character when isSigned, the last decimals digits as the
// fraction; an unreadable part counts as 0 and sets error.
double ParseImpliedDecimals(const QString& text, bool isSigned, bool& error, int decimals);

}  // namespace core
