// Reading numbers from texts: the prepared text, the decimal mark, optional group separators
// between groups of three digits, rounding by code, and the evaluator for anything else.
#include "core/number_format_parse.h"

#include <cmath>

#include "core/date_text_checks.h"
#include "core/expression_evaluator.h"
#include "core/messages.h"
#include "core/number_format_prepare.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/text_utils.h"

namespace core {
namespace number_parse {

// A text of digits only (at least one) as a whole number.
bool ReadDigits(const QString& text, double& value) {
  if (text.isEmpty()) return false;
  value = 0;
  for (QChar c : text) {
    if (!IsAsciiDigit(c)) return false;
    value = value * 10 + (c.unicode() - '0');
  }
  return true;
}

// The integer part, right to left; "." or a blank is accepted between groups of three digits.
bool ReadIntegerPart(const QString& s, double& value) {
  value = 0;
  double place = 1;
  int count = 0;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    if (count == 3) {
      count = 0;
      if (i > 0 && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(' '))) --i;
    }
    if (!IsAsciiDigit(s[i])) return false;
    value += (s[i].unicode() - '0') * place;
    place *= 10;
    ++count;
  }
  return true;
}

// The number itself, without the evaluator; false when the text is not a plain number.
bool ReadPlainNumber(QString s, double& value, int code) {
  bool negative = false;
  if (s.startsWith(QLatin1Char('-'))) {
    negative = true;
    s.remove(0, 1);
  }
  int pluses = 0;
  while (s.endsWith(QLatin1Char('+'))) {
    s.chop(1);
    ++pluses;
  }
  s += QString(3 * pluses, QLatin1Char('0'));
  if (code == 20) s.replace(QLatin1Char(':'), QLatin1Char(','));
  if (code >= 0) s = NormalizeDecimalPoint(s);

  double fraction = 0;
  for (qsizetype i = s.size() - 2; i >= 0 && i >= s.size() - 8; --i) {
    if (s[i] != QLatin1Char(',') && s[i] != QLatin1Char('.')) continue;
    const QString after = s.mid(i + 1);
    double g = 0;
    if (!ReadDigits(after, g)) return false;
    if (code == 20) g = Round(g * 100 / 60);
    fraction = g / PowerOfTen(static_cast<int>(after.size()));
    s.truncate(i);
    break;
  }
  double whole = 0;
  // Hundreds of digits overflow to infinity, which is no number to keep.
  if (!ReadIntegerPart(s, whole) || !std::isfinite(whole)) return false;
  value = RoundByFormat(code, false, whole + fraction);
  if (negative) value = -value;
  return true;
}

}  // namespace number_parse

bool ParseNumber(const QString& text, double& value, int code) {
  const QString prepared = PercentToDivision(ConvertTimeText(KeepPrintableAscii(TrimControls(text))));
  if (prepared.isEmpty()) {
    value = 0;
    return true;
  }
  if (number_parse::ReadPlainNumber(prepared, value, code)) return true;
  if (!NumberFormatGlobals().ParseFallbackEnabled) return false;
  int position = 0;
  int errorCode = 0;
  const double result = EvaluateExpression(prepared, position, errorCode);
  if (errorCode != 0) return false;
  value = result;
  return true;
}

double TextToFloatFlag(const QString& text, int code, bool& error) {
  double value = 0;
  if (ParseNumber(text, value, code)) return value;
  error = true;
  NumberFormatGlobals().LastBadNumberText = text;
  return 0;
}

double TextToFloatDef0(const QString& text, int code) {
  double value = 0;
  return ParseNumber(text, value, code) ? value : 0;
}

double TextToFloatOrWarn(const QString& text, int code) {
  double value = 0;
  if (ParseNumber(text, value, code)) return value;
  ShowTranslatedErrorWithDetail(QStringLiteral("Valore numerico errato ("), text + QLatin1Char(')'));
  return 0;
}

int TextToIntFlag(const QString& text, bool& error) { return RoundToInt(TextToFloatFlag(text, 0, error)); }

int TextToIntDef0(const QString& text) { return RoundToInt(TextToFloatDef0(text, 0)); }

int TextToIntOrWarn(const QString& text) { return RoundToInt(TextToFloatOrWarn(text, 0)); }

void ReportNumericErrors(bool hadError, const QString& context) {
  if (!hadError) return;
  QString& bad = NumberFormatGlobals().LastBadNumberText;
  const QString bracket = bad.isEmpty() ? QString() : QStringLiteral(" [") + bad + QLatin1Char(']');
  const QString detail =
      context.isEmpty() && bracket.isEmpty() ? QString() : QStringLiteral(" -> ") + context + bracket;
  ShowTranslatedErrorWithDetail(QStringLiteral("Dati numerici errati"), detail);
  bad.clear();
}

bool NumberTextsDiffer(const QString& text1, const QString& text2, double tolerance) {
  return DiffersByMoreThan(TextToFloatDef0(text1, 17), TextToFloatDef0(text2, 17), tolerance);
}

}  // namespace core
