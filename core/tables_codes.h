#pragma once
// Codes and small text rules: the check digit of codes, nation codes, common characters, the
// case of registration descriptions, three-state filters, font styles as numbers, export field
// separators and the colour of a signed amount.
#include <QChar>
#include <QString>

namespace core {

// '*' for a blank code or one with a character other than A-Z and 0-9; otherwise the digit
// of the sum of the values (odd positions by the fiscal-code table), mod 10.
QChar ComputeCodeCheckDigit(const QString& code);
// The code followed by the check digit of its cleaned form (letters and digits, upper case);
// the code unchanged when nothing is left.
QString AppendCheckDigit(const QString& code);

QString NormalizeNationCode(const QString& code);   // trimmed, upper case, "IT" when empty
QString NationCodeTwoLetters(const QString& code);  // warns when not two characters
// After removing blanks and upper-casing: true when either is empty or they share a character.
bool HasCommonCharacter(const QString& a, const QString& b);
// By "Convertire le descrizioni di alcune registrazioni": 0 upper case, 2 first letters.
QString ConvertRegistrationDescription(const QString& text);

// 0 accepts everything, 1 only true, 2 only false, any other nothing.
bool MatchesTriStateFilter(int filter, bool value);
bool MatchesTriStateFlagFilter(int filter, int flags, int n);  // on option n (from 1)

struct FontStyles {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const FontStyles&) const = default;
};
FontStyles ConvertIntToFontStyles(int n);  // 1..15: bits 1 bold, 2 italic, 4 underline, 8 strike
int ConvertFontStylesToInt(const FontStyles& styles);

// 1 ",", 2 tab, 3 ";", 4 ":", 5 blank, 6 "$", 7 "#", 8 "@", 9 "|", 10 "*", other none.
QString GetSeparatorByKind(int kind);

// Windows colour: 0 for an empty text, red below 0 (read with code 10), green otherwise.
int ColorOfSignedAmount(const QString& text);

}  // namespace core
