// Character filters and the tests of what a text is made of.
#include "core/char_filters.h"

#include <gtest/gtest.h>

namespace {

using namespace core;

// The calls run while the table is built, so a failing row is known only by its index in the
// trace.
TEST(CharFiltersTest, KeepsTheListedCharacters) {
  struct Case {
    QString got;
    QString want;
  };
  // One text with blanks, signs, separators, an accented letter and a tab, so each filter shows
  // what it drops. KeepAlphanumeric drops é, while KeepCharsInSet keeps it when it is listed;
  // KeepNumberChars keeps the blanks.
  const QString mixed = QStringLiteral(" a1,b-2.c+3 é\t");
  const Case cases[] = {
      {KeepDigits(mixed), QStringLiteral("123")},
      {LeadingDigits(QStringLiteral("12ab3")), QStringLiteral("12")},
      {KeepNumberChars(mixed), QStringLiteral(" 1,-2.+3 ")},
      {KeepDigitsCommaMinus(mixed), QStringLiteral("1,-23")},
      {KeepAlphanumeric(mixed), QStringLiteral("a1b2c3")},
      {KeepLettersAndBlanks(mixed), QStringLiteral(" abc ")},
      {UpperAlphanumeric(mixed), QStringLiteral("A1B2C3")},
      {KeepCharsInSet(mixed, QStringLiteral("abé")), QStringLiteral("abé")},
      {RemoveControlChars(QStringLiteral("a\tb\r\n")), QStringLiteral("ab")},
      {TextBeforeControl(QStringLiteral("ab\tc")), QStringLiteral("ab")},
      {CleanSingleLine(QStringLiteral("  a \x01  b ")), QStringLiteral("a b")},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].want);
  }
}

TEST(CharFiltersTest, TestsWhatATextIsMadeOf) {
  // An empty text passes both "only" tests, so a caller that needs a value must check for
  // emptiness separately.
  EXPECT_TRUE(IsNumericCharsOnly(QString()));
  EXPECT_TRUE(IsNumericCharsOnly(QStringLiteral("-1.234,5")));
  EXPECT_FALSE(IsNumericCharsOnly(QStringLiteral("1e3")));
  EXPECT_TRUE(IsAlphanumericOnly(QString()));
  EXPECT_FALSE(IsAlphanumericOnly(QStringLiteral("a b")));
  EXPECT_TRUE(IsRomanNumeralWord(QStringLiteral("XIV")));
  // The letters accepted are fewer than those of Roman numerals in general: "XL" doesn't count as
  // one.
  EXPECT_FALSE(IsRomanNumeralWord(QStringLiteral("XL")));
  EXPECT_TRUE(ContainsDigit(QStringLiteral("ab3")));
  EXPECT_EQ(CountCharInText(QStringLiteral("a|b|c"), u'|'), 2);
}

}  // namespace
