#pragma once
// Numbers shown as texts by number format code: decimal comma, the group separator of the
// settings, the decimal styles of the codes, and the digit texts built on them.
#include <QString>

#include "core/number_format_rounding.h"  // RoundByFormat, IsZero, Round go with formatting

namespace core {

// The text of value as code shows it; empty when blankIfZero and the value is zero.
QString FormatNumber(int code, bool blankIfZero, double value);
// RoundByFormat(code, false, value) stored back into value, then FormatNumber of it.
QString RoundAndFormatNumber(double& value, int code, bool blankIfZero);

QString FormatInteger(qint64 value);                // code 1: grouped
QString FormatIntegerBlankZero(qint64 value);       // code 1, zero as empty text
QString FormatIntegerPlainBlankZero(qint64 value);  // code 0, zero as empty text

// FormatNumber with its first "," removed: tenths (22), cents (12), thousandths (15) and five
// decimals (27 without its last digit). Group separators stay.
QString FormatTenthsDigits(double value);
QString FormatCentsText(double value);
QString FormatThousandthsDigits(double value);
QString FormatFiveDecimalsDigits(double value);

}  // namespace core
