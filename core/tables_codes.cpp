// Check digits of codes, nation codes and the small text, filter, font and separator rules.
#include "core/tables_codes.h"

#include <array>

#include "core/char_filters.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/system_data_state.h"
#include "core/text_utils.h"
#include "core/word_case.h"

namespace core {

namespace tables_codes {

// The odd-position values of the Italian fiscal-code check character: A or 0, B or 1, ...
constexpr std::array<int, 26> kOddValues = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                            20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

constexpr int kRed = 0x0000FF;  // Windows colour values: red in the low byte
constexpr int kGreen = 0x008000;

}  // namespace tables_codes

// Walks the code from left to right and stops with '*' at the first character outside A-Z and 0-9,
// so lower-case input must be converted beforehand, as AppendCheckDigit does. For "A1" the A at
// index 0 gives 1 from the table and the 1 at index 1 counts as itself: sum 2, digit '2'.
QChar ComputeCodeCheckDigit(const QString& code) {
  if (IsBlank(code)) return u'*';
  int sum = 0;
  for (int i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    int count = 0;
    if (c >= u'A' && c <= u'Z')
      count = c.unicode() - u'A';
    else if (c >= u'0' && c <= u'9')
      count = c.unicode() - u'0';
    else
      return u'*';
    // A digit and the letter of the same rank share a table entry, so 0 and A both add 1 here;
    // count stays within 0..25 and cannot overrun the table.
    sum += (i % 2 == 0) ? tables_codes::kOddValues[count] : count;  // position i + 1 odd
  }
  return QChar(u'0' + sum % 10);
}

QString AppendCheckDigit(const QString& code) {
  const QString cleaned = UpperText(RemoveBlanks(KeepAlphanumericAndBlanks(code)));
  if (cleaned.isEmpty()) return code;
  // The digit is computed on the cleaned form but joined to the text as given: "a-1" is computed
  // as "A1" and becomes "a-12".
  return code + ComputeCodeCheckDigit(cleaned);
}

QString NormalizeNationCode(const QString& code) {
  const QString normal = TrimUpper(code);
  return normal.isEmpty() ? QStringLiteral("IT") : normal;
}

QString NationCodeTwoLetters(const QString& code) {
  const QString normal = NormalizeNationCode(code);
  // An empty code never warns, because it has already become "IT".
  if (normal.size() != 2)
    ShowTranslatedWarning(
        QStringLiteral("Il codice della nazione deve essere di due caratteri (es IT) e deve seguire lo standard "
                       "ISO 3166-1 alpha-2 code"));
  // The warning does not stop the caller: "ITA" still returns "IT", and a single letter comes back
  // as it is.
  return normal.left(2);
}

bool HasCommonCharacter(const QString& a, const QString& b) {
  const QString x = UpperText(RemoveBlanks(a));
  const QString y = UpperText(RemoveBlanks(b));
  // An empty side counts as no restriction, so it matches whatever the other side holds.
  if (x.isEmpty() || y.isEmpty()) return true;
  for (const QChar c : x)
    if (y.contains(c)) return true;
  return false;
}

QString ConvertRegistrationDescription(const QString& text) {
  switch (SystemData().DescriptionCaseMode) {
    case 0: return UpperText(text);
    case 2: return CapitalizeWords(text);
    default: return text;
  }
}

bool MatchesTriStateFilter(int filter, bool value) {
  switch (filter) {
    case 0: return true;
    case 1: return value;
    case 2: return !value;
    default: return false;
  }
}

bool MatchesTriStateFlagFilter(int filter, int flags, int n) {
  return MatchesTriStateFilter(filter, IsFlagBitSet(flags, n));
}

FontStyles ConvertIntToFontStyles(int n) {
  // Out-of-range numbers give no style at all instead of being masked: 17 does not turn bold on,
  // while 5 gives bold and underline.
  if (n < 1 || n > 15) return {};
  return {(n & 1) != 0, (n & 2) != 0, (n & 4) != 0, (n & 8) != 0};
}

int ConvertFontStylesToInt(const FontStyles& styles) {
  return (styles.bold ? 1 : 0) | (styles.italic ? 2 : 0) | (styles.underline ? 4 : 0) | (styles.strikeOut ? 8 : 0);
}

QString GetSeparatorByKind(int kind) {
  static const std::array<const char*, 10> separators = {",", "\t", ";", ":", " ", "$", "#", "@", "|", "*"};
  if (kind < 1 || kind > 10) return {};
  // Kinds count from 1 and the array from 0, so kind 3 reads entry 2, the semicolon.
  return QString::fromLatin1(separators[kind - 1]);
}

int ColorOfSignedAmount(const QString& text) {
  if (IsBlank(text)) return 0;
  // Zero is not below 0, so it is shown in green.
  return TextToFloatDef0(text, 10) < 0 ? tables_codes::kRed : tables_codes::kGreen;
}

}  // namespace core
