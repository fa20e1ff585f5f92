// Numbers shown by format code, rounding, padding and fixed-width fields.
#include "core/number_format.h"

#include "core/format_codes.h"
#include "core/number_format_fixed.h"
#include "core/number_format_padding.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/number_formatter.h"
#include "support/data_folder_test.h"

using namespace core;

// Checks the texts and numbers that the number functions give, mostly by running tables of cases
// through them and comparing exact results. A format code picks rounding, decimals and grouping,
// and the separators come either from the global settings or from a NumberFormatter's constructor.
// The global settings are shared state: some tests change them halfway, so the order of checks
// inside those tests matters. The later tests cover the rounding helpers below the formatter, the
// table of codes, and the digit texts and fixed-width fields, which are also read back.
class NumberFormatTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The mode is global and outlives a test, so a test that leaves 2 behind would take the
    // grouping dots out of the next one's texts.
    NumberFormatGlobals().ThousandsSeparatorMode = 0;
  }
};

TEST_F(NumberFormatTest, FormatsByCode) {
  struct Case {
    int code;
    bool blank;
    double value;
    QString out;
  };
  // Codes differ in more than their decimals. Code 10 shows decimals only when there are some (7
  // gives "7", 7.5 gives "7,50"), while code 23 shows at least two and at most three. Code 2
  // rounds to tens, code 4 to thousands, and -5 to multiples of 5, so 12 gives "10" and 13 gives
  // "15". Code 20 turns hours into hours and minutes: 9.999 is 9 hours and 59.94 minutes, which
  // must carry to "10:00" and not show "09:60". With blank set, 0.001 is still "0,00" under code
  // 12 but empty under code 10.
  const Case cases[] = {
      {12, false, 1234.5, "1.234,50"},
      {0, false, 1234.5, "1235"},
      {1, false, 1234.5, "1.235"},
      {10, false, 7, "7"},
      {10, false, 7.5, "7,50"},
      {11, false, 7.5, "7,5"},
      {12, false, 7, "7,00"},
      {23, false, 7.5, "7,50"},
      {23, false, 7.125, "7,125"},
      {23, false, 7, "7,00"},
      {24, false, 7.12, "7,12"},
      {20, false, 7.5, "07:30"},
      {20, false, 12.25, "12:15"},
      {20, false, 9.999, "10:00"},
      {20, false, 3, "03:00"},
      {2, false, 1234, "1.230"},
      {6, false, 1234, "1.230,00"},
      {4, false, 1500, "2.000"},
      {5, false, 7, "7,00"},
      {-5, false, 12, "10"},
      {-5, false, 13, "15"},
      {12, false, -0.001, "-0,00"},
      {10, false, -0.001, "0"},
      {1, false, -3, "-3"},
      {12, true, 0, ""},
      {12, true, 0.001, "0,00"},
      {10, true, 0.001, ""},
      {5, true, 0.3, ""},
      {0, false, 2.5, "3"},
      {0, false, 6.5, "7"},
      {14, false, 1.5, "1,5"},
      {15, false, 1.5, "1,500"},
      {17, false, 1.2345, "1,2345"},
      {18, false, 1, "1,0000"},
      {21, false, 2.25, "2,3"},
      {22, false, 2, "2,0"},
      {25, false, 0.5, "0,500000"},
      {26, false, 0.5, "0,5"},
      {27, false, 1, "1,000000"},
      {28, false, 1.5, "1,50"},
      {29, false, 1, "1"},
      {31, false, 1, "1,00000000"},
      {32, false, 1.123456789, "1,12345679"},
      {9, false, 1234.4, "1.234"},
      {19, false, 12345.6, "12.346"},
      {40, false, 1234567, "1.234.567"},
      {12, false, 999.996, "1.000,00"},
      {12, false, -1234567.891, "-1.234.567,89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("code %1 value %2").arg(c.code).arg(c.value).toStdString());
    EXPECT_EQ(FormatNumber(c.code, c.blank, c.value), c.out);
  }
}

TEST_F(NumberFormatTest, GroupSeparatorFollowsTheSetting) {
  struct Case {
    int mode;
    QString out;
  };
  // Mode 1 groups with a blank and mode 2 does not group. Unknown modes such as 7 and -1 fall back
  // to the dot of mode 0.
  const Case cases[] = {{0, "1.234,50"}, {1, "1 234,50"}, {2, "1234,50"}, {7, "1.234,50"}, {-1, "1.234,50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    NumberFormatGlobals().ThousandsSeparatorMode = c.mode;
    EXPECT_EQ(FormatNumber(12, false, 1234.5), c.out);
  }
}

TEST_F(NumberFormatTest, TooLongToGroupBecomesErrorText) {
  // 1e22 has 23 digits, 26 characters with ",00". With grouping on, the groups are dropped and the
  // digits stay; with mode 2 the same value becomes the error text.
  EXPECT_EQ(FormatNumber(12, false, 1e22), QStringLiteral("10000000000000000000000,00"));
  NumberFormatGlobals().ThousandsSeparatorMode = 2;
  EXPECT_EQ(FormatNumber(12, false, 1e22), QStringLiteral("Errore..."));
  // Runs with mode 2 still set from above.
  EXPECT_EQ(FormatNumber(1, false, std::numeric_limits<double>::infinity()), QStringLiteral("Errore..."));
}

// Values at the edges, as the program has always shown them: grouping given up at 24
// characters, whole values beyond 2^53, the digits of the largest values, signs of values that
// show as zero, halves at the last decimal, each separator setting.
TEST_F(NumberFormatTest, LargeAndEdgeValuesKeepTheirDigits) {
  struct Case {
    int mode;
    int code;
    bool blank;
    double value;
    QString out;
  };
  // Halves count in decimal, not as stored: 1.005 is held as slightly less than 1.005 yet must
  // show "1,01", while 1.0049 stays "1,00". Halves of negative values go away from zero, so -12.5
  // to a multiple of 5 is "-15". 1e15 with groups and decimals takes exactly 24 characters and is
  // still grouped. The literal 9007199254740993 has no double of its own and is already ...992
  // before the call. In mode 2 code 5 puts its ",00" even after the error text.
  const Case cases[] = {
      {0, 12, false, 1e15, "1.000.000.000.000.000,00"},
      {0, 1, false, 1e20, "100000000000000000000"},
      {0, 1, false, 1e21, "1000000000000000000000"},
      {1, 1, false, 1e21, "1000000000000000000000"},
      {0, 0, false, 9007199254740993.0, "9007199254740992"},
      {0, 1, false, 9007199254740991.0, "9.007.199.254.740.992"},
      {0, 12, false, 123456789012345678.0, "123456789012345680,00"},
      {0, 12, false, -0.004, "-0,00"},
      {0, 12, false, -0.005, "-0,01"},
      {0, 0, false, -0.4, "0"},
      {0, 12, false, 0, "0,00"},
      {0, 12, true, 0, ""},
      {0, 11, false, 0, "0"},
      {0, 20, false, 0, "00:00"},
      {0, 12, false, 2.675, "2,68"},
      {0, 12, false, 1.005, "1,01"},
      {0, 12, false, 1.015, "1,02"},
      {0, 12, false, 0.285, "0,29"},
      {0, 12, false, 1.0049, "1,00"},
      {0, 12, false, -1.005, "-1,01"},
      {0, 15, false, 1.0005, "1,001"},
      {0, 11, false, 0.125, "0,13"},
      {0, 15, false, -1234.5675, "-1.234,568"},
      {0, 32, false, 0.1, "0,10"},
      {0, 26, false, 1.0000005, "1,000001"},
      {0, -5, false, -12.5, "-15"},
      {0, 3, false, -1249.9, "-1.200"},
      {1, 1, false, 1234567, "1 234 567"},
      {2, 1, false, 1234567, "1234567"},
      {1, 12, false, -9876543.215, "-9 876 543,22"},
      {2, 32, false, 1e15 + 0.25, "1000000000000000,25"},
      {2, 32, false, 1e17, "100000000000000000,00"},
      {2, 5, false, 1e25, "Errore...,00"},
      {2, 5, false, 7, "7,00"},
      {2, 0, false, 1e22, "10000000000000000000000"},
  };
  for (const Case& c : cases) {
    // Seventeen significant digits tell any two doubles apart, so close values such as 1.005 and
    // 1.0049 are named exactly in a failure.
    SCOPED_TRACE(
        QStringLiteral("mode %1 code %2 value %3").arg(c.mode).arg(c.code).arg(c.value, 0, 'g', 17).toStdString());
    NumberFormatGlobals().ThousandsSeparatorMode = c.mode;
    EXPECT_EQ(FormatNumber(c.code, c.blank, c.value), c.out);
  }
  // The largest values keep every digit their arithmetic gives.
  NumberFormatGlobals().ThousandsSeparatorMode = 0;
  const QString large = FormatNumber(1, false, 1e300);
  // 1e300 is a one and 300 zeros, so 301 characters also proves that no separator was put in.
  EXPECT_EQ(large.size(), 301);
  // A double holds about seventeen significant digits; those after the zeros come from the
  // arithmetic and are pinned as they are, so another way of extracting digits would fail here.
  EXPECT_TRUE(large.startsWith(QStringLiteral("1000000000000000808202880644066688"))) << large.toStdString();
}

// The FatturaPA form of a number: the same digits with "." for "," and no grouping, in the
// formatter's own buffer; the hours of code 20 keep their ":".
TEST_F(NumberFormatTest, FormatterGivesFormatNumbersTextWithItsSeparators) {
  struct Case {
    int code;
    bool blank;
    double value;
    QString out;
  };
  // "Errore....00" is the error text with its own three dots, then the decimal separator and "00".
  // 1e22 passes under code 0 with 23 characters but fails under code 12, where the decimals make
  // it 26.
  const Case cases[] = {
      {32, false, 1234.5, "1234.50"},
      {12, false, -0.004, "-0.00"},
      {12, false, 1234567.891, "1234567.89"},
      {32, false, 1e15 + 0.25, "1000000000000000.25"},
      {0, false, 1e22, "10000000000000000000000"},
      {12, false, 1e22, "Errore..."},
      {5, false, 1e25, "Errore....00"},
      {5, false, 7, "7.00"},
      {20, false, 7.5, "07:30"},
      {12, true, 0, ""},
      {0, false, 42, "42"},
      {12, false, std::numeric_limits<double>::infinity(), "Errore..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("code %1 value %2").arg(c.code).arg(c.value).toStdString());
    // The 0 means no group separator and the last argument is the decimal one. The formatter takes
    // its separators from here and not from the global mode.
    NumberFormatter formatter(c.code, 0, u'.');
    EXPECT_EQ(formatter.format(c.value, c.blank).toString(), c.out);
  }
  // One formatter serves many values.
  NumberFormatter cents(12, u'.');
  EXPECT_EQ(cents.format(1234.5, false).toString(), QStringLiteral("1.234,50"));
  // A shorter text after a longer one shows that nothing of "1.234,50" remains in the reused
  // buffer.
  EXPECT_EQ(cents.format(-7, false).toString(), QStringLiteral("-7,00"));
}

TEST_F(NumberFormatTest, RoundHalfUpAndHalfToEven) {
  struct Case {
    double in;
    double halfUp;
    double even;
  };
  // RoundHalfUp takes values a hair below the half as halves: 2.499995 gives 3, but 2.49998 gives
  // 2. Up means towards plus infinity, so -2.5 gives -2, unlike the formatted texts. Above the int
  // range, 3e9 + 0.5 gives 3e9 from both functions.
  const Case cases[] = {{2.5, 3, 2},     {3.5, 4, 4},           {2.499995, 3, 2},
                        {2.49998, 2, 2}, {-2.5, -2, -2},        {-2.6, -3, -3},
                        {0.5, 1, 0},     {3e9 + 0.5, 3e9, 3e9}, {3e9 + 0.6, 3e9 + 1, 3e9 + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RoundHalfUp(c.in), c.halfUp);
    EXPECT_EQ(Round(c.in), c.even);
  }
  // Out-of-range values are held at the int limit and NaN becomes 0, since converting either
  // straight to int is undefined in C++.
  EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST_F(NumberFormatTest, RoundByFormatFollowsTruncateSetting) {
  // These first checks need TruncateHiddenDecimals to be true. Code 9 leaves the value alone even
  // with the second argument true.
  EXPECT_DOUBLE_EQ(RoundByFormat(12, false, 1.235), 1.24);
  EXPECT_DOUBLE_EQ(RoundByFormat(2, false, 1234), 1230);
  EXPECT_DOUBLE_EQ(RoundByFormat(-5, false, 13), 15);
  EXPECT_DOUBLE_EQ(RoundByFormat(9, true, 1.235), 1.235);
  EXPECT_DOUBLE_EQ(RoundByFormat(20, true, 1.235), 1.24);
  // With the setting off, a value is rounded only when the second argument asks for it.
  NumberFormatGlobals().TruncateHiddenDecimals = false;
  EXPECT_DOUBLE_EQ(RoundByFormat(12, false, 1.235), 1.235);
  EXPECT_DOUBLE_EQ(RoundByFormat(12, true, 1.235), 1.24);
  double value = 1.235;
  EXPECT_EQ(RoundAndFormatNumber(value, 12, false), QStringLiteral("1,24"));
  // The text is rounded, but the caller's variable must keep its hidden decimals while the setting
  // is off.
  EXPECT_DOUBLE_EQ(value, 1.235);
}

TEST_F(NumberFormatTest, SmallArithmetic) {
  EXPECT_TRUE(IsZero(0.0000008));
  // One millionth already counts as non-zero, on either side of zero.
  EXPECT_FALSE(IsZero(0.000001));
  EXPECT_TRUE(IsNonZero(-0.000001));
  EXPECT_TRUE(DiffersByMoreThan(1, 1.5, 0.4));
  EXPECT_EQ(SafeDivide(5, 0), 0);
  // Integer division drops the fraction towards zero; rounding down would give -4.
  EXPECT_EQ(SafeDivideInt(-7, 2), -3);
  EXPECT_EQ(SafeDivideInt(7, 0), 0);
  EXPECT_DOUBLE_EQ(FractionPart(-2.25), -0.25);
  // A value this close to the next whole number counts as whole; otherwise the result would be
  // 0.99999999.
  EXPECT_EQ(FractionPart(2.99999999), 0);
  EXPECT_EQ(PowerOfTen(3), 1000);
  // Negative exponents give 1, not a fraction.
  EXPECT_EQ(PowerOfTen(-2), 1);
}

TEST_F(NumberFormatTest, CodeTable) {
  struct Case {
    int code;
    double tolerance;
    bool showsZero;
    int decimals;
  };
  // The tolerance is four tenths of the smallest unit a code shows: 4 for the tens of code 2,
  // 0.004 for two decimals. Codes 9, 33 and -5 have none. The decimals are the most a code can
  // show, so code 23 counts three although it writes 7 as "7,00".
  const Case cases[] = {{0, 0.4, true, 0},     {2, 4, true, 0},           {7, 40, false, 0},
                        {8, 400, false, 0},    {12, 0.004, false, 2},     {20, 0.004, false, 2},
                        {13, 0.0004, true, 3}, {23, 0.0004, false, 3},    {24, 0.00004, false, 4},
                        {21, 0.04, true, 1},   {26, 0.0000004, false, 6}, {32, 0.000000004, false, 8},
                        {9, 0, false, 0},      {33, 0, false, 0},         {-5, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_DOUBLE_EQ(HalfUnitTolerance(c.code), c.tolerance);
    EXPECT_EQ(FormatCodeShowsZero(c.code), c.showsZero);
    EXPECT_EQ(FormatCodeDecimals(c.code), c.decimals);
  }
}

TEST_F(NumberFormatTest, DigitTexts) {
  EXPECT_EQ(IntToTwoDigits(0), QStringLiteral("00"));
  EXPECT_EQ(IntToTwoDigits(7), QStringLiteral("07"));
  EXPECT_EQ(IntToTwoDigits(2024), QStringLiteral("2024"));
  EXPECT_EQ(YearToTwoDigits(2024), QStringLiteral("24"));
  EXPECT_EQ(IntToFourDigits(12), QStringLiteral("0012"));
  // Too many digits are cut from the right, so the first four remain.
  EXPECT_EQ(IntToZeroPadded(123456, 4), QStringLiteral("1234"));
  EXPECT_EQ(IntToTwoDigitsGrouped(1234), QStringLiteral("1.234"));
  EXPECT_EQ(IntToTwoDigitsSigned(-5), QStringLiteral("-5"));
  EXPECT_EQ(IntToTwoCharsBlankPadded(0), QStringLiteral(" "));
  EXPECT_EQ(IntToTwoCharsBlankPadded(7), QStringLiteral(" 7"));
  EXPECT_EQ(PadSingleDigitText(QStringLiteral("0")), QStringLiteral("0"));
  EXPECT_EQ(PadSingleDigitText(QStringLiteral("7")), QStringLiteral("07"));
  EXPECT_EQ(PadLeftBlanks(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
  // The group dot goes first, leaving "1234,50"; its seven characters are then cut to six.
  EXPECT_EQ(FitNumericField(QStringLiteral("1.234,50"), 6, true, true), QStringLiteral("1234,5"));
  EXPECT_EQ(FitNumericField(QStringLiteral("12"), 5, true, false), QStringLiteral("00012"));
  EXPECT_EQ(FormatCentsText(1234.5), QStringLiteral("1.23450"));
  EXPECT_EQ(FormatTenthsDigits(2), QStringLiteral("20"));
  // These digit texts leave out the decimal comma and keep the leading zero: "0,500" becomes
  // "0500".
  EXPECT_EQ(FormatThousandthsDigits(0.5), QStringLiteral("0500"));
  EXPECT_EQ(FormatFiveDecimalsDigits(1.5), QStringLiteral("150000"));
}

TEST_F(NumberFormatTest, FixedWidthFields) {
  struct Case {
    bool isSigned;
    double value;
    QString out;
  };
  // Twelve whole digits and three implied decimals make 15 characters, and a sign makes 16. 5.25
  // is written as 5250 thousandths, and zero as blanks over the full width, sign place included.
  const Case cases[] = {{false, 5.25, "000000000005250"}, {true, -5.25, "-000000000005250"},
                        {true, 5.25, "+000000000005250"}, {false, 0, QString(15, ' ')},
                        {true, 0, QString(16, ' ')},      {false, 5.9996, "000000000006000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Starts as false so that the check proves the function sets it.
    bool fits = false;
    EXPECT_EQ(FormatFixedNumber(c.isSigned, 12, 3, c.value, fits), c.out);
    EXPECT_TRUE(fits);
    bool error = false;
    // Reading the field back gives the rounded value, so 5.9996 returns as 6, and a blank field
    // returns as 0.
    EXPECT_DOUBLE_EQ(ParseImpliedDecimals(c.out, c.isSigned, error, 3), c.value == 5.9996 ? 6 : c.value);
    EXPECT_FALSE(error);
  }
  bool fits = false;
  EXPECT_EQ(FormatFixedNumber(false, 4, 0, 2.5, fits), QStringLiteral("0002"));  // half to even
}

TEST_F(NumberFormatTest, FixedWidthOverflowIsReportedAndKeepsTheWidth) {
  bool fits = true;
  // Sign, three digits and two decimals make six places. 12345.5 needs five whole digits, so the
  // field is filled with stars and not cut to a wrong amount.
  const QString field = FormatFixedNumber(true, 3, 2, 12345.5, fits);
  EXPECT_FALSE(fits);
  EXPECT_EQ(field.size(), 6);
  EXPECT_EQ(field, QStringLiteral("******"));
  FormatFixedNumber(false, 3, 2, 999.99, fits);
  EXPECT_TRUE(fits);
  // The fit is judged after rounding: 999.996 becomes 1000.00, which needs a fourth whole digit.
  FormatFixedNumber(false, 3, 2, 999.996, fits);  // rounds to 1000,00
  EXPECT_FALSE(fits);
}

TEST_F(NumberFormatTest, ImpliedDecimalsReadLargeAndBadFields) {
  bool error = false;
  // Fifteen digits are more than a 32-bit int can hold.
  EXPECT_DOUBLE_EQ(ParseImpliedDecimals(QStringLiteral("123456789012345"), false, error, 3), 123456789012.345);
  EXPECT_FALSE(error);
  EXPECT_EQ(ParseImpliedDecimals(QStringLiteral("   "), false, error, 2), 0);
  ParseImpliedDecimals(QStringLiteral("12a45"), false, error, 2);
  EXPECT_TRUE(error);
}
