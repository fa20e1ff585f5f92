#pragma once
// Integers as texts of a given width: two-digit day and month parts, zero or blank padding,
// and the trimming of numeric texts to a fixed field.
#include <QString>

namespace core {

QString IntToTwoDigitsGrouped(qint64 value);       // FormatInteger, "0" before 0 to 9
QString IntToTwoDigitsSigned(qint64 value);        // plain digits, "0" before 0 to 9
QString IntToTwoCharsBlankPadded(qint64 value);    // blank zero, one blank before 0 to 9
QString IntToTwoDigits(qint64 value);              // "00" for <= 0, "07", plain digits from 10
QString YearToTwoDigits(int year);                 // IntToTwoDigits(year mod 100)
QString IntToZeroPadded(qint64 value, int width);  // exactly width characters
QString IntToFourDigits(qint64 value);

QString PadLeftZeros(const QString& text, int width);
QString ZeroPadToWidth(const QString& text, int width);  // padded, then cut to width
QString PadLeftBlanks(const QString& text, int width);
QString PadSingleDigitText(const QString& text);  // "7" gives "07"
// Points and blanks removed (dropSeparators), trimmed, cut to width, zero padded (zeroPad).
QString FitNumericField(const QString& text, int width, bool zeroPad, bool dropSeparators);

}  // namespace core
