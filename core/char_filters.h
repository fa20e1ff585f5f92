#pragma once
// Character filters (each keeps the listed characters in their order and drops the others)
// and the tests of what a text is made of.
#include <QString>

namespace core {

QString KeepDigits(const QString& text);
QString ExtractDigits(const QString& text);         // same as KeepDigits
QString LeadingDigits(const QString& text);         // digits at the start
QString LeadingDigitsCopy(const QString& text);     // same as LeadingDigits
QString KeepNumberChars(const QString& text);       // blank + , - . and digits
QString KeepDigitsCommaMinus(const QString& text);  // , - and digits
QString KeepAlphanumeric(const QString& text);      // 0-9 A-Z a-z
QString KeepAlphanumericAndBlanks(const QString& text);
QString KeepLettersAndBlanks(const QString& text);  // A-Z a-z and blank
QString UpperAlphanumeric(const QString& text);
QString KeepChars32To122(const QString& text);
QString KeepChars32To254(const QString& text);
QString KeepCharsInSet(const QString& text, const QString& set);  // codes 0..255 in set
QString RemoveControlChars(const QString& text);                  // codes 32 and above
QString TextBeforeControl(const QString& text);                   // up to the first code below 32
QString RemoveControlsThenTrim(const QString& text);
QString TrimThenRemoveControls(const QString& text);
QString CleanSingleLine(const QString& text);  // 32..254, blanks collapsed, trimmed

int CountChar(const QString& text, QChar ch);
int CountCharInText(const QString& text, QChar ch);  // same as CountChar
bool ContainsDigit(const QString& text);
bool IsNumericCharsOnly(const QString& text);  // blank + , - . digits; true when empty
bool IsAlphanumericOnly(const QString& text);  // true when empty
bool IsRomanNumeralWord(const QString& word);  // only I, V, X

}  // namespace core
