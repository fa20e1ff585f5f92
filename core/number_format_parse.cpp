// Reading numbers from texts: the prepared text with its times converted, read as a plain number,
// and the evaluator for anything else.
#include "core/number_format_parse.h"

#include <QStringList>

#include "core/char_filters.h"
#include "core/expression_evaluator.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_plain.h"
#include "core/number_format_prepare.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/text_utils.h"

namespace core {
namespace number_parse {
// Minutes as hundredths of an hour, two digits.
QString Hundredths(int minutes) { return IntToTwoDigitsSigned(RoundToInt(minutes * 100.0 / 60.0)); }
}  // namespace number_parse

// Both accepted shapes have exactly two colons, and a single dash marks the span of hours, so
// "8:00" alone is left as it is. The parts go back through ParseNumber, which calls this function
// again; they hold no colon, so the recursion stops there.
QString ConvertTimeText(const QString& text) {
  if (!text.contains(QLatin1Char(':'))) return text;
  if (CountChar(text, QLatin1Char(':')) != 2) return text;
  if (CountChar(text, QLatin1Char('-')) == 1) {
    const qsizetype colon1 = text.indexOf(QLatin1Char(':'));
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const qsizetype colon2 = text.lastIndexOf(QLatin1Char(':'));
    // The dash must stand between the colons; "-1:00:00" has its only dash in front and stays
    // unchanged.
    if (!(colon1 < dash && dash < colon2)) return text;
    bool error = false;
    const int h1 = TextToIntFlag(text.left(colon1), error);
    const int m1 = TextToIntFlag(text.mid(colon1 + 1, dash - colon1 - 1), error);
    const int h2 = TextToIntFlag(text.mid(dash + 1, colon2 - dash - 1), error);
    const int m2 = TextToIntFlag(text.mid(colon2 + 1), error);
    if (error) return text;
    // An end hour below the start hour belongs to the next day: "22:00-6:00" gives "30,00-22,00",
    // a difference of 8 hours.
    const int endHour = h1 > h2 ? h2 + 24 : h2;
    return QString::number(endHour) + QLatin1Char(',') + number_parse::Hundredths(m2) + QLatin1Char('-') +
           QString::number(h1) + QLatin1Char(',') + number_parse::Hundredths(m1);
  }
  const QStringList parts = text.split(QLatin1Char(':'));
  // Summed in 64 bits because a large hour count times 3600 can pass the int range. "1:01:05"
  // gives 3600 + 60 + 5 = 3665, and an unreadable part counts as 0.
  const qint64 seconds = static_cast<qint64>(TextToIntDef0(parts[0])) * 3600 +
                         static_cast<qint64>(TextToIntDef0(parts[1])) * 60 + TextToIntDef0(parts[2]);
  return QString::number(seconds);
}

// Tries the cheap plain reading first and the evaluator only when that refuses the text, as it
// does for the span "9,50-8,00". On a false return value is left untouched.
bool ParseNumber(const QString& text, double& value, int code) {
  const QString prepared = PercentToDivision(ConvertTimeText(KeepPrintableAscii(TrimControls(text))));
  if (ReadPlainNumber(prepared, value, code)) return true;
  // With the fallback off a percentage is refused as well, since "20%" has become "20/100", which
  // is not a plain number.
  if (!NumberFormatGlobals().ParseFallbackEnabled) return false;
  int position = 0;
  int errorCode = 0;
  const double result = EvaluateExpression(prepared, position, errorCode);
  if (errorCode != 0) return false;
  value = result;
  return true;
}

// error is set but not cleared here, so one flag, false at the start, can pass through several
// reads and go to ReportNumericErrors once. LastBadNumberText then names the last text that
// failed.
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

// The number is read as a double first, so one too large for an int ends at the int limit in
// RoundToInt instead of overflowing.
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
  // Emptied after the box, so that a later report does not show this text again.
  bad.clear();
}

// An unreadable text counts as 0 without a message and so does not differ from "0". A difference
// equal to the tolerance is no difference.
bool NumberTextsDiffer(const QString& text1, const QString& text2, double tolerance) {
  return DiffersByMoreThan(TextToFloatDef0(text1, 17), TextToFloatDef0(text2, 17), tolerance);
}

}  // namespace core
