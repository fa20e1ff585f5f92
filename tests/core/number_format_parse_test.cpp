// Numbers read from texts, text preparation, number texts rewritten, numeric error messages.
#include "core/number_format_parse.h"

#include "core/char_filters.h"
#include "core/number_format_prepare.h"
#include "core/number_format_state.h"
#include "core/number_format_texts.h"
#include "support/data_folder_test.h"

using namespace core;

class NumberParseTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Tests in this class change the separator mode, and those that don't set one expect mode 0.
    NumberFormatGlobals().ThousandsSeparatorMode = 0;
  }
};

TEST_F(NumberParseTest, ReadsNumbers) {
  struct Case {
    QString in;
    int code;
    int mode;
    bool ok;
    double value;
  };
  // What a text means depends on code and mode. "1.234" is 1234 with code 12 in mode 0, but 1.234
  // with code 17 in modes 1 and 2; "12.50" is 12.5 in all three modes. Each trailing "+"
  // multiplies by 1000, so "5++" is 5000000. With several points and an odd last group the last
  // one is the decimal point: "12.34.5" is 1234.5. Two times give the hours between them, past
  // midnight too: from 22:00 to 1:00 is 3. "1:02:03" is 3600 + 120 + 3 seconds.
  const Case cases[] = {
      {"1.234,5", 12, 0, true, 1234.5},
      {"1.234", 12, 0, true, 1234},
      {"1.234", 17, 1, true, 1.234},
      {"1.234", 17, 2, true, 1.234},
      {"1.234", 17, 7, true, 1234},
      {"1.234", 17, -1, true, 1234},
      {"12.50", 12, 0, true, 12.5},
      {"12.50", 12, 1, true, 12.5},
      {"12.50", 12, 2, true, 12.5},
      {".5", 12, 0, true, 0.5},
      {"-3,5", 12, 0, true, -3.5},
      {"5+", 0, 0, true, 5000},
      {"5++", 0, 0, true, 5000000},
      {"1 234", 0, 1, true, 1234},
      {"1234567", 0, 0, true, 1234567},
      {"1 234 567", 0, 1, true, 1234567},
      {"12.34.5", 12, 0, true, 1234.5},
      {"1:30", 20, 0, true, 1.5},
      {"", 12, 0, true, 0},
      {"1,2345", 12, 0, true, 1.23},
      {"1,2345", 17, 0, true, 1.2345},
      {"-0.5", 12, 0, true, -0.5},
      {"20%", 17, 0, true, 0.2},
      {"2*3", 12, 0, true, 6},
      {"8:00-9:30", 12, 0, true, 1.5},
      {"1:02:03", 0, 0, true, 3723},
      {"abc", 12, 0, false, 0},
      {"  7\t", 0, 0, true, 7},
      {"22:00-1:00", 12, 0, true, 3},
      {"12 34", 0, 0, true, 1234},
      {QString(400, u'9'), 12, 0, false, 0},  // overflows to infinity: unreadable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    NumberFormatGlobals().ThousandsSeparatorMode = c.mode;
    // A value no case expects, so the 0 of an empty text is seen to be written by the call.
    double value = -99;
    EXPECT_EQ(ParseNumber(c.in, value, c.code), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
    // Each parse, failed ones included, must leave the fallback on, or later expressions would be
    // unreadable.
    EXPECT_TRUE(NumberFormatGlobals().ParseFallbackEnabled);
  }
}

TEST_F(NumberParseTest, TruncateSettingOffKeepsDecimals) {
  // With the setting on, the same text and code give 1.23, as in ReadsNumbers.
  NumberFormatGlobals().TruncateHiddenDecimals = false;
  double value = 0;
  ASSERT_TRUE(ParseNumber(QStringLiteral("1,2345"), value, 12));
  EXPECT_DOUBLE_EQ(value, 1.2345);
}

TEST_F(NumberParseTest, NoFallbackWhileDisabled) {
  // "2*3" is not a plain number: it needs the fallback, which otherwise makes it 6.
  NumberFormatGlobals().ParseFallbackEnabled = false;
  double value = 0;
  EXPECT_FALSE(ParseNumber(QStringLiteral("2*3"), value, 12));
}

TEST_F(NumberParseTest, FlagVariantsKeepTheBadTextForOneReport) {
  // One flag is passed through several reads and only ever raised, so a form can read all its
  // fields and report once at the end.
  bool error = false;
  EXPECT_EQ(TextToFloatFlag(QStringLiteral("12,5"), 12, error), 12.5);
  EXPECT_FALSE(error);
  EXPECT_EQ(TextToFloatFlag(QStringLiteral("1x#"), 12, error), 0);
  EXPECT_TRUE(error);
  EXPECT_EQ(TextToIntFlag(QStringLiteral("7"), error), 7);
  EXPECT_TRUE(error);  // never set back to false
  // The good read of "7" in between did not wipe the bad text.
  EXPECT_EQ(NumberFormatGlobals().LastBadNumberText, QStringLiteral("1x#"));
  EXPECT_EQ(TextToIntDef0(QStringLiteral("2,5")), 3);  // code 0 rounds half up first
  EXPECT_EQ(TextToIntDef0(QStringLiteral("zz")), 0);
  EXPECT_TRUE(port.boxes().isEmpty());

  // Without an error the report shows nothing and leaves the kept text for the next call.
  ReportNumericErrors(false, QStringLiteral("Articoli"));
  EXPECT_TRUE(port.boxes().isEmpty());
  ReportNumericErrors(true, QStringLiteral("Articoli"));
  ASSERT_EQ(port.boxes().size(), 1);
  // The text named is still "1x#", although "zz" failed after it: TextToIntDef0 does not record
  // what it can't read.
  EXPECT_TRUE(port.boxes()[0].text.endsWith(QStringLiteral("Dati numerici errati -> Articoli [1x#]")));
  EXPECT_TRUE(NumberFormatGlobals().LastBadNumberText.isEmpty());
}

TEST_F(NumberParseTest, WarningVariantsShowTheText) {
  EXPECT_EQ(TextToFloatOrWarn(QStringLiteral("1x#"), 12), 0);
  EXPECT_EQ(TextToIntOrWarn(QStringLiteral("3")), 3);
  // One box for two calls: only the unreadable text warns, and its value is 0.
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.endsWith(QStringLiteral("Valore numerico errato (1x#)")));
}

TEST_F(NumberParseTest, TextsRewrittenByCode) {
  EXPECT_EQ(NormalizeNumberField(QStringLiteral("0"), 10), QStringLiteral("0"));
  // Zero becomes an empty text with code 12, while code 10 keeps it.
  EXPECT_EQ(NormalizeNumberField(QStringLiteral("0"), 12), QString());
  EXPECT_EQ(NormalizeNumberField(QStringLiteral(" 1234,5 "), 12), QStringLiteral("1.234,50"));
  EXPECT_EQ(NormalizeNumberField(QStringLiteral("  "), 12), QString());
  EXPECT_EQ(ReformatNumberText(QStringLiteral("1234,5"), 12, false), QStringLiteral("1.234,50"));
  // The number is brought within the limits 1 to 99.
  EXPECT_EQ(ReformatIntegerText(QStringLiteral("150"), 1, 99), QStringLiteral("99"));
  EXPECT_EQ(NormalizeNumberText(QStringLiteral("0"), 12), QString());
  EXPECT_EQ(AddNumberTexts(QStringLiteral("1,5"), QStringLiteral("2"), 12), QStringLiteral("3,50"));
  EXPECT_EQ(MultiplyNumberTexts(QStringLiteral("1,5"), QStringLiteral("2"), 12), QStringLiteral("3,00"));
  EXPECT_EQ(MultiplyNumberText(QStringLiteral("1,5"), 12, 3), QStringLiteral("4,50"));
  // Dividing by zero gives an empty text, with no box.
  EXPECT_EQ(DivideNumberTexts(QStringLiteral("3"), QStringLiteral("0"), 12), QString());
  EXPECT_EQ(DivideNumberTexts(QStringLiteral("3"), QStringLiteral("2"), 12), QStringLiteral("1,50"));
  EXPECT_EQ(AddToNumberText(QStringLiteral("1"), 10, 0.5), QStringLiteral("1,50"));
  bool error = false;
  // An unreadable term counts as 0, so the sum is that of the other one, and the flag tells the
  // caller.
  EXPECT_EQ(AddNumberTextsFlag(QStringLiteral("1"), QStringLiteral("?"), 12, error), QStringLiteral("1,00"));
  EXPECT_TRUE(error);
  // The texts differ by 0.00001, less than the tolerance of 0.001.
  EXPECT_FALSE(NumberTextsDiffer(QStringLiteral("1,00001"), QStringLiteral("1"), 0.001));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(NumberParseTest, BadTextsAreReportedAndKept) {
  struct Case {
    QString result;
    QString message;
  };
  // The four calls run while the table is being filled, so their boxes are already at the port
  // when the texts are gathered below.
  const Case cases[] = {
      {NormalizeNumberField(QStringLiteral(" 1x# "), 12), "Numero \"1x#\" errato"},
      {ReformatNumberText(QStringLiteral("1x#"), 12, false), "dati numerici errati"},
      {ReformatIntegerText(QStringLiteral("1x#"), 0, 9), "dati numerici errati"},
      {NormalizeNumberText(QStringLiteral("1x#"), 12), "Valore numerico errato (1x#)"},
  };
  QStringList shown;
  for (const BoxRequest& box : port.boxes()) shown << box.text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Trimmed because the first text goes in with blanks around it; what matters is that the
    // user's typing is not lost.
    EXPECT_EQ(c.result.trimmed(), QStringLiteral("1x#"));
    EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(c.message));
  }
}

TEST_F(NumberParseTest, Preparation) {
  // The euro sign is kept although it is not ASCII; the tab and the accented letter go.
  EXPECT_EQ(KeepPrintableAscii(QStringLiteral("1\t2\u20AC\u00E8")), QStringLiteral("12\u20AC"));
  EXPECT_EQ(CountChar(QStringLiteral("a:b:c"), QLatin1Char(':')), 2);
  // The end is put before the start, in decimal hours, so that evaluating the text gives a
  // positive 1.5.
  EXPECT_EQ(ConvertTimeText(QStringLiteral("8:00-9:30")), QStringLiteral("9,50-8,00"));
  EXPECT_EQ(ConvertTimeText(QStringLiteral("1:02:03")), QStringLiteral("3723"));
  EXPECT_EQ(ConvertTimeText(QStringLiteral("1:30")), QStringLiteral("1:30"));
  EXPECT_EQ(ConvertTimeText(QStringLiteral("a:00-9:30")), QStringLiteral("a:00-9:30"));
  EXPECT_EQ(PercentToDivision(QStringLiteral("20%")), QStringLiteral("20/100"));
  // A percentage is rewritten only when it stands alone, not as a term of a sum.
  EXPECT_EQ(PercentToDivision(QStringLiteral("2+20%")), QStringLiteral("2+20%"));
  EXPECT_EQ(NormalizeDecimalPoint(QStringLiteral(".5")), QStringLiteral("0,5"));
  EXPECT_EQ(NormalizeDecimalPoint(QStringLiteral("-0.5")), QStringLiteral("-0,5"));
  EXPECT_EQ(RemovePoints(QStringLiteral("1.2.3")), QStringLiteral("123"));
  EXPECT_EQ(RemoveBlanks(QStringLiteral(" 1 2 ")), QStringLiteral("12"));
  EXPECT_EQ(StripGroupingIfComma(QStringLiteral("1.234 5,6")), QStringLiteral("12345,6"));
  // Without a comma the point may itself be the decimal mark, so it is left in.
  EXPECT_EQ(StripGroupingIfComma(QStringLiteral("1.234")), QStringLiteral("1.234"));
  EXPECT_EQ(ReplaceEuroSymbol(QStringLiteral("2*\u20AC+euro")), QStringLiteral("2*1.936,27+1.936,27"));
  // In mode 1 the thousands are grouped with a space, and the inserted rate follows the mode.
  NumberFormatGlobals().ThousandsSeparatorMode = 1;
  EXPECT_EQ(ReplaceEuroSymbol(QStringLiteral("Euro")), QStringLiteral("1 936,27"));
}
