#pragma once
// Small character tests of texts, kept with the date routines.
#include <QString>

namespace core {

// "0" to "9" only (QChar::isDigit also takes the digits of other scripts).
inline bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsAllDigits(const QString& text);         // true for an empty text
bool HasOnlyDigits(const QString& text);       // the same
bool IsLettersAndBlanks(const QString& text);  // A-Z, a-z and blanks; true for an empty text
bool HasNoLetters(const QString& text);
bool HasNoDigits(const QString& text);

}  // namespace core
