// Text building, words, numbered names, numbers, dates, colours, files and scrambling.
#include "core/library_routines.h"

#include <gtest/gtest.h>

#include "core/reference_date.h"
#include "core/sort_keys.h"
#include "core/system_data.h"
#include "core/word_case.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using testing_support::DataFolderTest;

// Adds nothing to the base fixture, but gives these tests their own suite name with its data
// folder, message port and fixed clock.
class LibraryRoutinesTest : public DataFolderTest {};

TEST_F(LibraryRoutinesTest, BuildsTexts) {
  struct Case {
    QString got;
    QString want;
  };
  // ReplaceAll gives four letters for "aaa", where QString::replace would give six, so the two are
  // not interchangeable. The ellipsis counts towards the limit: "uno due" has 7 characters and the
  // dots bring it to 10. SpacedDigits picks the decimals with 2 and the whole part with 1, drops
  // the separators and leaves a blank after the last digit too.
  const Case cases[] = {
      {ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaa")},
      {ReplaceAll(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("")), QStringLiteral("abc")},
      {ShortenWithEllipsis(QStringLiteral("abc"), 0), QString()},
      {ShortenWithEllipsis(QStringLiteral("uno due tre quattro"), 10), QStringLiteral("uno due...")},
      {JoinAsSumText(QStringLiteral("1"), QString(), QStringLiteral("3")), QStringLiteral("1 = 3")},
      {JoinAsSumText(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("1 + 2 = 3")},
      {NegateNumberText(QStringLiteral(" 5 ")), QStringLiteral("-5")},
      {NegateNumberText(QStringLiteral("-5")), QStringLiteral("5")},
      {SpacedDigits(QStringLiteral("1.234,56"), 2), QStringLiteral("5 6 ")},
      {SpacedDigits(QStringLiteral("1.234,56"), 1), QStringLiteral("1 2 3 4 ")},
      {EscapeAmpersands(QStringLiteral("A&B")), QStringLiteral("A&amp;B")},
      {TextInBrackets(QStringLiteral("Pezzi (pz)")), QStringLiteral("pz")},
      {RemoveBracketedPart(QStringLiteral("Pezzi (pz)")), QStringLiteral("Pezzi")},
      {JoinWithBlank(QStringLiteral("a"), QString()), QStringLiteral("a")},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].want);
  }
  QString text = QStringLiteral("uno due tre"), line;
  // Both strings change: the line gets the words that fit in 8 characters, and the text keeps the
  // rest with its leading blank.
  TakeWrappedLine(text, 8, line);
  EXPECT_EQ(line, QStringLiteral("uno due"));
  EXPECT_EQ(text, QStringLiteral(" tre"));
}

TEST_F(LibraryRoutinesTest, CapitalizesWords) {
  EXPECT_EQ(CapitalizeAsAddress(QStringLiteral("VIA DI SOTTO")), QStringLiteral("Via di Sotto"));
  EXPECT_EQ(CapitalizeAsAddress(QStringLiteral("VIA DEL CORSO 12")), QStringLiteral("Via del Corso 12"));
  EXPECT_EQ(CapitalizeWords(QStringLiteral("CARLO V DI SPAGNA")), QStringLiteral("Carlo V di Spagna"));
  EXPECT_EQ(CapitalizeWordsKeepingRoman(QStringLiteral("PIO XII E I SANTI")), QStringLiteral("Pio XII e I Santi"));
}

TEST_F(LibraryRoutinesTest, NumberedNamesAndFlags) {
  EXPECT_EQ(NameBeforeNumberSign(QStringLiteral("Listino  #12")), QStringLiteral("Listino"));
  // Without a number sign the name is empty, not the whole text.
  EXPECT_EQ(NameBeforeNumberSign(QStringLiteral("123")), QString());
  EXPECT_EQ(NumberAfterNumberSign(QStringLiteral("Listino #12")), QStringLiteral("12"));
  // An existing number is replaced, not followed by a second one: #1 becomes #3. Reading the name
  // back through the two parsers leaves its exact spacing open.
  EXPECT_EQ(NameBeforeNumberSign(MakeNumberedName(QStringLiteral("Listino #1"), 3)), QStringLiteral("Listino"));
  EXPECT_EQ(NumberAfterNumberSign(MakeNumberedName(QStringLiteral("Listino #1"), 3)), QStringLiteral("3"));
  int a = 3, b = 1, c = 2;
  SortThreeIntegers(a, b, c);
  EXPECT_EQ(QList<int>({a, b, c}), QList<int>({1, 2, 3}));
  // Bits count from 1, so bit 3 has the value 4 and bit 2 the value 2, which is not in 4.
  EXPECT_TRUE(IsFlagBitSet(4, 3));
  EXPECT_FALSE(IsFlagBitSet(4, 2));
  EXPECT_EQ(KeepOrSetFlagBit(false, 4, 3), 4);
  EXPECT_EQ(GetFlagBitIf(true, 1), 1);
  EXPECT_EQ(ComputeCenteredPosition(1, 10, 20), 1);
  // Black stays black whatever the amount, while a grey gains it in each channel: 0x80 + 0x10 =
  // 0x90.
  EXPECT_EQ(AdjustColorBrightness(0x000000, 50), 0u);
  EXPECT_EQ(AdjustColorBrightness(0x808080, 0x10), 0x909090u);
  QString password = QStringLiteral("Segreto#2026");
  EXPECT_NE(ScrambleText(password), password);
  // Scrambling is its own inverse, so one routine serves both ways.
  EXPECT_EQ(ScrambleText(ScrambleText(password)), password);
}

TEST_F(LibraryRoutinesTest, ClampIntegerTextReportsABadNumber) {
  // Text that is no number comes back unchanged after a message, so the caller can't tell from the
  // result alone that it was bad. A number out of range is cut to the nearest limit.
  EXPECT_EQ(ClampIntegerText(QStringLiteral("abc"), 1, 10), QStringLiteral("abc"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_EQ(ClampIntegerText(QStringLiteral("50"), 1, 10), QStringLiteral("10"));
}

TEST_F(LibraryRoutinesTest, DatesAndTimes) {
  // This day is a Saturday, so it counts through its fixed date and not as a Sunday.
  EXPECT_TRUE(IsHoliday(25, 4, 2026));
  EXPECT_FALSE(IsHoliday(6, 4, 2026));   // Easter Monday is a movable feast
  EXPECT_TRUE(IsHoliday(13, 12, 2026));  // a Sunday
  // Times are fractions of a day: 0.5 is noon, written as hours, minutes, seconds and two more
  // digits without separators.
  EXPECT_EQ(FormatTimeCompact(0.5), QStringLiteral("12000000"));
  // The sum is 10 + 420 + 1013000 = 1013430. Its first two digits are dropped, which leaves
  // "13430" before the date.
  EXPECT_EQ(FormatDateStamp(10, 12, 2026),
            QString::number(10 + 35 * 12 + 500 * 2026).mid(2) + QStringLiteral(" 10-12-2026"));
  EXPECT_EQ(GetReferenceDate(), QDate(2026, 12, 12));
  WarnIfDateBefore1980(QDate(1979, 12, 31));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("precedente al 1980")));
}

TEST_F(LibraryRoutinesTest, SortKeys) {
  // The key depends on this shared setting: punctuation and blanks go when it is on, and the
  // hyphen stays when it is off. Letters become capitals either way.
  SystemData().SortAlphanumericOnly = true;
  EXPECT_EQ(MakeSortKey(QStringLiteral("a-b c")), QStringLiteral("ABC"));
  // The first argument selects comparison by value, where 9 comes before 10. As text "9" comes
  // after "10", because the first characters decide.
  EXPECT_TRUE(IsSortedBefore(true, true, QStringLiteral("9"), QStringLiteral("10")));
  EXPECT_FALSE(IsSortedBefore(false, true, QStringLiteral("9"), QStringLiteral("10")));
  SystemData().SortAlphanumericOnly = false;
  EXPECT_EQ(MakeSortKey(QStringLiteral("a-b")), QStringLiteral("A-B"));
}

TEST_F(LibraryRoutinesTest, WholeFiles) {
  const QString a = writeFile(QStringLiteral("a.txt"), "uno\ndue\n");
  const QString b = pathOf(QStringLiteral("b.txt"));
  // A leading blank and other letter case still name the same file, and copying a file onto itself
  // is refused.
  EXPECT_FALSE(CopyTextFile(a, QStringLiteral(" ") + a.toUpper()));
  EXPECT_TRUE(CopyTextFile(a, b));
  EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("uno\r\ndue\r\n"));
  // Each line end grew from one byte to two, so the size is 3 + 2 + 3 + 2 = 10. A missing file
  // gives 0, the same as an empty one.
  EXPECT_EQ(GetFileSizeByName(b), 10);
  EXPECT_EQ(GetFileSizeByName(pathOf(QStringLiteral("nessuno"))), 0);
  EXPECT_TRUE(RenameFileExtension(b, QStringLiteral("dat")));
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("b.dat"))));
  // The destination already exists and is replaced: a.txt now has the two-byte line ends of the
  // copy.
  EXPECT_TRUE(RenameFileReplacing(pathOf(QStringLiteral("b.dat")), a));
  EXPECT_EQ(readFile(QStringLiteral("a.txt")), QByteArray("uno\r\ndue\r\n"));
  // A missing source leaves the destination where it was.
  EXPECT_FALSE(RenameFileReplacing(pathOf(QStringLiteral("manca.dat")), a));
  EXPECT_EQ(readFile(QStringLiteral("a.txt")), QByteArray("uno\r\ndue\r\n"));
  EXPECT_FALSE(GetFileDateText(a).isEmpty());
  // b.txt was renamed away above, and a file that does not exist has an empty date text.
  EXPECT_TRUE(GetFileDateText(b).isEmpty());
}

}  // namespace
