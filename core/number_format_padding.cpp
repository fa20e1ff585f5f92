// Integers and numeric texts padded or cut to a width.
#include "core/number_format_padding.h"

#include "core/number_format.h"
#include "core/text_utils.h"

namespace core {

// Turns integers and numeric texts into texts of a wanted width. The two-digit functions only put
// a character before a single digit, so larger numbers keep all their digits. The others measure
// in characters: PadLeftZeros and PadLeftBlanks lengthen but do not shorten, and ZeroPadToWidth
// adds the cut that IntToZeroPadded and FitNumericField rely on.
QString IntToTwoDigitsGrouped(qint64 value) {
  const QString text = FormatInteger(value);
  return value >= 0 && value <= 9 ? QLatin1Char('0') + text : text;
}

QString IntToTwoDigitsSigned(qint64 value) {
  const QString text = QString::number(value);
  return value >= 0 && value <= 9 ? QLatin1Char('0') + text : text;
}

// Zero is already an empty text when the blank is added, so it ends as a single blank, while 7
// gives " 7".
QString IntToTwoCharsBlankPadded(qint64 value) {
  const QString text = FormatIntegerBlankZero(value);
  return value >= 0 && value <= 9 ? QLatin1Char(' ') + text : text;
}

QString IntToTwoDigits(qint64 value) {
  if (value <= 0) return QStringLiteral("00");
  const QString text = QString::number(value);
  return value <= 9 ? QLatin1Char('0') + text : text;
}

QString YearToTwoDigits(int year) { return IntToTwoDigits(year % 100); }

QString IntToZeroPadded(qint64 value, int width) {
  return ZeroPadToWidth(FormatNumber(0, false, static_cast<double>(value)), width);
}

QString IntToFourDigits(qint64 value) { return IntToZeroPadded(value, 4); }

// Widths count characters (CharacterCount), as the fields these texts go into do.
QString PadLeftZeros(const QString& text, int width) {
  const int n = CharacterCount(text);
  return n >= width ? text : QString(width - n, QLatin1Char('0')) + text;
}

QString ZeroPadToWidth(const QString& text, int width) { return LeftCharacters(PadLeftZeros(text, width), width); }

QString PadLeftBlanks(const QString& text, int width) {
  const int n = CharacterCount(text);
  return n >= width ? text : QString(width - n, QLatin1Char(' ')) + text;
}

// Only "1" to "9" change; "0", an empty text and anything longer come back as they are.
QString PadSingleDigitText(const QString& text) {
  if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('9')) return QLatin1Char('0') + text;
  return text;
}

QString FitNumericField(const QString& text, int width, bool zeroPad, bool dropSeparators) {
  QString result = text;
  // Separators go before the cut so that they use up no width: "1.234" at width 4 gives "1234",
  // not "1.23". A decimal comma stays.
  if (dropSeparators) {
    result.remove(QLatin1Char('.'));
    result.remove(QLatin1Char(' '));
  }
  result = LeftCharacters(TrimControls(result), width);
  return zeroPad ? ZeroPadToWidth(result, width) : result;
}

}  // namespace core
