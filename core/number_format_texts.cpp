// Number texts rewritten by format code, and sums and products of number texts.
#include "core/number_format_texts.h"

#include "core/format_codes.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/text_utils.h"

namespace core {

// Reads number texts, computes with them where asked, and writes the result in the shape of a
// format code. The functions that rewrite a single text show an error box and hand the text back
// when it cannot be read, so the entry is not lost. The arithmetic ones count such a text as 0
// without a message, except AddNumberTextsFlag, which sets its flag. Operands are read with the
// code of the result, and a zero result is an empty text.
QString ReformatNumberText(const QString& text, int code, bool blankIfZero) {
  double value = 0;
  if (!ParseNumber(text, value, code)) {
    ShowTranslatedError(QStringLiteral("dati numerici errati"));
    return text;
  }
  return FormatNumber(code, blankIfZero, value);
}

QString ReformatIntegerText(const QString& text, int lo, int hi) {
  double value = 0;
  if (!ParseNumber(text, value, 0)) {
    ShowTranslatedError(QStringLiteral("dati numerici errati"));
    return text;
  }
  // Clamped after rounding, so the limits hold for the number shown: with 1 to 31, "45" gives "31"
  // and "0" gives "1". A zero the limits allow is shown as empty text.
  return FormatNumber(0, true, ClampInt(RoundToInt(value), lo, hi));
}

QString NormalizeNumberText(const QString& text, int code) {
  double value = 0;
  if (!ParseNumber(text, value, code)) {
    ShowTranslatedErrorWithDetail(QStringLiteral("Valore numerico errato ("), text + QLatin1Char(')'));
    return text;
  }
  return FormatNumber(code, true, value);
}

// An empty field stays empty and is not read as 0, which keeps "nothing entered" apart from an
// entered zero.
QString NormalizeNumberField(const QString& text, int code) {
  const QString trimmed = TrimControls(text);
  if (trimmed.isEmpty()) return trimmed;
  double value = 0;
  if (!ParseNumber(trimmed, value, code)) {
    ShowTranslatedErrorParts(QStringLiteral("Numero "), QLatin1Char('"') + trimmed + QLatin1Char('"'),
                             QStringLiteral(" errato"));
    return trimmed;
  }
  // An entered "0" stays visible only for codes that show zero; for the others the field becomes
  // empty.
  return FormatNumber(code, !FormatCodeShowsZero(code), value);
}

QString AddNumberTexts(const QString& text1, const QString& text2, int code) {
  return FormatNumber(code, true, TextToFloatDef0(text1, code) + TextToFloatDef0(text2, code));
}

// Both texts are read even when the first fails, so error covers either one, and if both fail
// LastBadNumberText holds the second.
QString AddNumberTextsFlag(const QString& text1, const QString& text2, int code, bool& error) {
  const double a = TextToFloatFlag(text1, code, error);
  const double b = TextToFloatFlag(text2, code, error);
  return FormatNumber(code, true, a + b);
}

QString MultiplyNumberTexts(const QString& text1, const QString& text2, int code) {
  return FormatNumber(code, true, TextToFloatDef0(text1, code) * TextToFloatDef0(text2, code));
}

// factor is used exactly as given; only the text is read with the code.
QString MultiplyNumberText(const QString& text, int code, double factor) {
  return FormatNumber(code, true, TextToFloatDef0(text, code) * factor);
}

// A divisor that is empty, zero or unreadable counts as 0, SafeDivide then gives 0, and the result
// is an empty text.
QString DivideNumberTexts(const QString& text1, const QString& text2, int code) {
  return FormatNumber(code, true, SafeDivide(TextToFloatDef0(text1, code), TextToFloatDef0(text2, code)));
}

QString AddToNumberText(const QString& text, int code, double addend) {
  return FormatNumber(code, true, TextToFloatDef0(text, code) + addend);
}

}  // namespace core
