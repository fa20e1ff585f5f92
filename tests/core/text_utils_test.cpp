// Trimming, fitting, value tests, clamps and yes/no flags.
#include "core/text_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace core;

TEST(TextUtilsTest, TrimsControlsAndTestsValues) {
  const QString controls = QStringLiteral(" \t\r\n  \x1f");
  // QString compares a null text and an empty one as equal, so this check accepts either from
  // TrimControls.
  EXPECT_EQ(TrimControls(controls), QString());
  EXPECT_FALSE(IsFilled(controls));
  EXPECT_TRUE(IsBlank(controls));
  EXPECT_EQ(TrimControls(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
  // The left blank stays, which matters for texts where a position in the string carries meaning.
  EXPECT_EQ(TrimRightControls(QStringLiteral(" a \t")), QStringLiteral(" a"));
  EXPECT_EQ(FirstWord(QStringLiteral("  alfa beta ")), QStringLiteral("alfa"));
  EXPECT_EQ(AfterFirstWord(QStringLiteral("  alfa beta ")), QStringLiteral("beta"));
  EXPECT_EQ(SkipToFirstDigit(QStringLiteral("ab12c")), QStringLiteral("12c"));
  EXPECT_EQ(SkipToFirstDigit(QStringLiteral("abc")), QString());
  EXPECT_EQ(CollapseBlanks(QStringLiteral("a   b  c")), QStringLiteral("a b c"));
  EXPECT_EQ(DoubleFirstAmpersand(QStringLiteral("A&B&C")), QStringLiteral("A&&B&C"));
  // The accented letter tells the two apart: AsciiUpper leaves it as it is, UpperText raises it
  // too.
  EXPECT_EQ(AsciiUpper(QStringLiteral("àbc")), QStringLiteral("àBC"));
  EXPECT_EQ(UpperText(QStringLiteral("àbc")), QStringLiteral("ÀBC"));
  EXPECT_EQ(CapitalizeText(QStringLiteral("mARIO")), QStringLiteral("Mario"));
  EXPECT_TRUE(IsYesOrUnset(QString()));
  // The first character decides and nothing is trimmed before it is read: in " N" that character
  // is a blank, which counts as unset, so the later N has no effect.
  EXPECT_TRUE(IsYesOrUnset(QStringLiteral(" N")));
  EXPECT_FALSE(IsYesOrUnset(QStringLiteral("N")));
  // Positions count from 1, so 2 is the S of "NS"; a position past the end reads as not set.
  EXPECT_TRUE(IsYesAt(QStringLiteral("NS"), 2));
  EXPECT_FALSE(IsYesAt(QStringLiteral("NS"), 3));
}

// Short texts are padded, long ones lose their right end even when right-aligned: "abcdef" in 4
// gives "abcd". Centring puts the odd blank on the right: "abc" in 6 leaves 3 blanks, 1 before and
// 2 after. PadLeftToWidth does not cut, and a width of -1 gives an empty text.
TEST(TextUtilsTest, FitsTextsIntoFields) {
  struct Case {
    QString got;
    QString want;
  };
  // Widths count whole characters, not QString's 16-bit units. The text of a, emoji and b has 4
  // units but 3 characters, so width 4 still adds a blank. MidCharacters starts from 0 in the same
  // count.
  const Case cases[] = {
      {FitTextRight(QStringLiteral("abc"), 5), QStringLiteral("  abc")},
      {FitTextLeft(QStringLiteral("abc"), 5), QStringLiteral("abc  ")},
      {FitTextCenter(QStringLiteral("abc"), 6), QStringLiteral(" abc  ")},
      {FitTextRight(QStringLiteral("abcdef"), 4), QStringLiteral("abcd")},
      {FitTextAligned(QStringLiteral("ab"), 5, u'*', FitAlignment::Centred), QStringLiteral("*ab**")},
      {FitTextAligned(QStringLiteral("ab"), 4, u'0', FitAlignment::Right), QStringLiteral("00ab")},
      {FitTextAligned(QStringLiteral("ab"), 4, u'0', FitAlignment::Left), QStringLiteral("ab00")},
      {PadLeftToWidth(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef")},
      // A character beyond the 16-bit plane is one character of the field, never split.
      {FitTextLeft(QString::fromUtf8("a\U0001F600b"), 4), QString::fromUtf8("a\U0001F600b ")},
      {FitTextLeft(QString::fromUtf8("ab\U0001F600"), 2), QStringLiteral("ab")},
      {FitTextLeft(QString::fromUtf8("a\U0001F600bc"), 2), QString::fromUtf8("a\U0001F600")},
      {FitTextRight(QString::fromUtf8("\U0001F600b"), 3), QString::fromUtf8(" \U0001F600b")},
      {FitTextCenter(QString::fromUtf8("\U0001F600"), 3), QString::fromUtf8(" \U0001F600 ")},
      {PadLeftToWidth(QString::fromUtf8("\U0001F600"), 2), QString::fromUtf8(" \U0001F600")},
      {LeftCharacters(QString::fromUtf8("x\U0001F600y"), 2), QString::fromUtf8("x\U0001F600")},
      {MidCharacters(QString::fromUtf8("\U0001F600xy\U0001F600z"), 1, 3), QString::fromUtf8("xy\U0001F600")},
      {FitTextLeft(QStringLiteral("abc"), -1), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.toStdString());
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(TextUtilsTest, AlignmentCodesOfExportLayouts) {
  EXPECT_EQ(FitAlignmentOfCode(QStringLiteral("1")), FitAlignment::Left);
  EXPECT_EQ(FitAlignmentOfCode(QStringLiteral("2")), FitAlignment::Centred);
  EXPECT_EQ(FitAlignmentOfCode(QStringLiteral("3")), FitAlignment::Right);
  // An unknown or empty code gives no alignment instead of a default, so the choice of a fallback
  // stays with the caller.
  EXPECT_EQ(FitAlignmentOfCode(QStringLiteral("4")), std::nullopt);
  EXPECT_EQ(FitAlignmentOfCode(QString()), std::nullopt);
}

TEST(TextUtilsTest, ClampsAndFlags) {
  struct Case {
    int got;
    int want;
  };
  // Crossed bounds give the low one: 2 between 3 and 1 becomes 3. ValueInsideOrHigh sends a value
  // below the range to the high end, so 10 becomes 160, not 15. ClampItemIndex takes a count, so
  // its top result for 3 items is 2.
  const Case cases[] = {
      {ClampInt(5, 1, 3), 3},
      {ClampInt(0, 1, 3), 1},
      {ClampInt(2, 3, 1), 3},
      {ValueInsideOrHigh(10, 15, 160), 160},
      {ValueInsideOrHigh(40, 15, 160), 40},
      {ClampItemIndex(7, 3), 2},
      {ClampItemIndex(-1, 3), 0},
      {BoolToOneTwo(false), 2},
      {FlagToZeroOrTen(true), 0},
      {PositiveOrDefault(0, 7), 7},
      {CharacterCount(QString::fromUtf8("a\U0001F600b")), 3},
      {CharacterCount(QString()), 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Expected numbers repeat between rows, so the row index is what identifies a failure.
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].want);
  }
  EXPECT_EQ(ClampFloat(5.0, 1.0, 3.0), 3.0);
  // Unlike IsYesOrUnset, this skips the leading blank and ignores case.
  EXPECT_EQ(NormalizeSNText(QStringLiteral(" si")), QStringLiteral("S"));
  EXPECT_EQ(NormalizeSNText(QStringLiteral("x")), QString());
  EXPECT_EQ(SNTextOrN(QStringLiteral("x")), QStringLiteral("N"));
  QString flags = QStringLiteral("S");
  // These calls build on one another, so their order matters. Setting position 4 of a
  // one-character text fills positions 2 and 3 with blanks.
  SetYesAt(flags, 4, true);
  EXPECT_EQ(flags, QStringLiteral("S  S"));
  // Clearing writes a blank, not N, and keeps the length, so the flag at position 4 does not move.
  SetYesAt(flags, 1, false);
  EXPECT_EQ(flags, QStringLiteral("   S"));
  // A position this far out is ignored: the text neither grows nor changes.
  SetYesAt(flags, 1000, true);
  EXPECT_EQ(flags, QStringLiteral("   S"));
  // A flag string whose first positions are unset keeps its flags where they were.
  QString kinds = QStringLiteral("  S");
  SetYesAt(kinds, 5, true);
  EXPECT_EQ(kinds, QStringLiteral("  S S"));
}

// With a star, the result is the star's place counted from 1, 7 in "Codice*Articolo", and the star
// becomes a blank in the caller's text. A single word gives 0.
TEST(TextUtilsTest, CaptionBreakPosition) {
  struct Case {
    QString in;
    int pos;
    QString after;
  };
  const Case cases[] = {
      {QStringLiteral("Ab Cdefg Hij"), 8, QStringLiteral("Ab Cdefg Hij")},
      {QStringLiteral("Codice*Articolo"), 7, QStringLiteral("Codice Articolo")},
      {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
      {QStringLiteral("Ab Cd"), 3, QStringLiteral("Ab Cd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    // The call may rewrite its argument, so it gets a copy of the const row, and the text is
    // compared after the call.
    QString text = c.in;
    EXPECT_EQ(CaptionBreakPosition(text), c.pos);
    EXPECT_EQ(text, c.after);
  }
}

}  // namespace
