// Numbers shown by number format code with the separators of the settings (the digits are
// NumberFormatter's), and the digit texts built on them.
#include "core/number_format.h"

#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/number_formatter.h"

namespace core {

QString FormatNumber(int code, bool blankIfZero, double value) {
  NumberFormatter formatter(code, ThousandsSeparator());
  const QStringView text = formatter.format(value, blankIfZero);
  return text.isEmpty() ? QString() : text.toString();
}

QString RoundAndFormatNumber(double& value, int code, bool blankIfZero) {
  value = RoundByFormat(code, false, value);
  return FormatNumber(code, blankIfZero, value);
}

QString FormatInteger(qint64 value) { return FormatNumber(1, false, static_cast<double>(value)); }
QString FormatIntegerBlankZero(qint64 value) { return FormatNumber(1, true, static_cast<double>(value)); }
QString FormatIntegerPlainBlankZero(qint64 value) { return FormatNumber(0, true, static_cast<double>(value)); }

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
