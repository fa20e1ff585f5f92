// Character tests of texts: digits only, letters and blanks, no letters, no digits.
#include "core/date_text_checks.h"

namespace core {
namespace date_text_checks {
// Accented letters do not count: "à" makes IsLettersAndBlanks false, yet HasNoLetters true.
bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
}  // namespace date_text_checks

// Stops at the first other character, so a sign, a blank or a decimal point fails: "-5" and "1.5"
// are false.
bool IsAllDigits(const QString& text) {
  for (QChar c : text) {
    if (!IsAsciiDigit(c)) return false;
  }
  return true;
}

bool HasOnlyDigits(const QString& text) { return IsAllDigits(text); }

bool IsLettersAndBlanks(const QString& text) {
  for (QChar c : text) {
    if (!date_text_checks::IsAsciiLetter(c) && c != QLatin1Char(' ')) return false;
  }
  return true;
}

bool HasNoLetters(const QString& text) {
  for (QChar c : text) {
    if (date_text_checks::IsAsciiLetter(c)) return false;
  }
  return true;
}

// Not the opposite of IsAllDigits: "a1" fails both, and an empty text passes both.
bool HasNoDigits(const QString& text) {
  for (QChar c : text) {
    if (IsAsciiDigit(c)) return false;
  }
  return true;
}

}  // namespace core
