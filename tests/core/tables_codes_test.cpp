// Check digits, nation codes, text rules, filters, font styles, separators and amount colours.
#include "core/tables_codes.h"

#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using TablesCodesTest = testing_support::DataFolderTest;

// The check digit is the last digit of the sum, so ZZ with 48 gives 8. A small letter, a hyphen or
// a blank text gives '*' in place of a digit.
TEST_F(TablesCodesTest, CheckDigits) {
  struct Case {
    const char* code;
    char digit;
  };
  // A: odd 1 -> 1; AB: 1 + 1 = 2; 10: odd(1) 0 + 0 = 0; ZZ: 23 + 25 = 48
  const Case cases[] = {{"A", '1'}, {"AB", '2'}, {"10", '0'}, {"ZZ", '8'}, {"AB-1", '*'}, {"  ", '*'}, {"ab", '*'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ComputeCodeCheckDigit(QString::fromLatin1(c.code)), QChar(c.digit));
  }
  // AppendCheckDigit normalises before it computes: "a-b" is worked out as AB, whose digit is 2,
  // while the returned text keeps its own letters and hyphen. Passed as it stands, "a-b" would
  // give '*'.
  EXPECT_EQ(AppendCheckDigit(QStringLiteral("a-b")), QStringLiteral("a-b2"));
  // With nothing left but hyphens there is no digit to add, and the code comes back without a '*'.
  EXPECT_EQ(AppendCheckDigit(QStringLiteral("--")), QStringLiteral("--"));
}

TEST_F(TablesCodesTest, NationCodesAndCommonCharacters) {
  EXPECT_EQ(NormalizeNationCode(QStringLiteral(" de ")), QStringLiteral("DE"));
  // A missing nation code counts as Italy, not as an empty text.
  EXPECT_EQ(NormalizeNationCode(QString()), QStringLiteral("IT"));
  EXPECT_EQ(NationCodeTwoLetters(QStringLiteral("fr")), QStringLiteral("FR"));
  // Boxes add up through the test, so this check has to come before the three-letter code, which
  // raises the only one.
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(NationCodeTwoLetters(QStringLiteral("ITA")), QStringLiteral("IT"));
  EXPECT_EQ(port.boxes().size(), 1);

  // A blank first text matches, although "abc" holds no blank.
  EXPECT_TRUE(HasCommonCharacter(QStringLiteral(" "), QStringLiteral("abc")));
  EXPECT_TRUE(HasCommonCharacter(QStringLiteral("x a"), QStringLiteral("BC A")));
  EXPECT_FALSE(HasCommonCharacter(QStringLiteral("xy"), QStringLiteral("abc")));
}

TEST_F(TablesCodesTest, RegistrationDescriptionsFiltersAndStyles) {
  // The mode is read from the shared settings at each call: 0 gives capitals, 1 leaves this text
  // as it is, 2 raises the first letter of each word.
  SystemData().DescriptionCaseMode = 0;
  EXPECT_EQ(ConvertRegistrationDescription(QStringLiteral("incasso fattura")), QStringLiteral("INCASSO FATTURA"));
  SystemData().DescriptionCaseMode = 1;
  EXPECT_EQ(ConvertRegistrationDescription(QStringLiteral("incasso fattura")), QStringLiteral("incasso fattura"));
  SystemData().DescriptionCaseMode = 2;
  EXPECT_EQ(ConvertRegistrationDescription(QStringLiteral("incasso fattura")), QStringLiteral("Incasso Fattura"));

  struct Case {
    int filter;
    bool onTrue;
    bool onFalse;
  };
  // Filter 0 lets both values through, 1 only true, 2 only false and 3 neither.
  const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(MatchesTriStateFilter(c.filter, true), c.onTrue);
    EXPECT_EQ(MatchesTriStateFilter(c.filter, false), c.onFalse);
    // 4 is binary 100: counted from 1, its third flag is set and its first is not, so these two
    // calls must agree with the plain true and false above.
    EXPECT_EQ(MatchesTriStateFlagFilter(c.filter, 4, 3), c.onTrue);
    EXPECT_EQ(MatchesTriStateFlagFilter(c.filter, 4, 1), c.onFalse);
  }

  // 5 is 1 + 4, the first and third of the four styles. Numbers outside 0 to 15 give no style at
  // all: -1 has every bit set, and masking it would have switched on all four.
  EXPECT_EQ(ConvertIntToFontStyles(5), (FontStyles{true, false, true, false}));
  EXPECT_EQ(ConvertIntToFontStyles(16), FontStyles{});
  EXPECT_EQ(ConvertIntToFontStyles(-1), FontStyles{});
  for (int n = 0; n <= 15; ++n) EXPECT_EQ(ConvertFontStylesToInt(ConvertIntToFontStyles(n)), n);
}

TEST_F(TablesCodesTest, SeparatorsAndColours) {
  // The position in the array is the kind. Kinds 0 and 11 at the two ends have no separator.
  const char* expected[] = {"", ",", "\t", ";", ":", " ", "$", "#", "@", "|", "*", ""};
  for (int kind = 0; kind <= 11; ++kind) EXPECT_EQ(GetSeparatorByKind(kind), QString::fromLatin1(expected[kind]));
  // An empty text is not read as zero: it gets colour 0, while "0" has a colour of its own. The
  // amount is read with a decimal comma.
  EXPECT_EQ(ColorOfSignedAmount(QString()), 0);
  EXPECT_EQ(ColorOfSignedAmount(QStringLiteral("-1,5")), 0x0000FF);
  EXPECT_EQ(ColorOfSignedAmount(QStringLiteral("0")), 0x008000);
}

}  // namespace
