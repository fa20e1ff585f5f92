/*
 * Checks a reader that takes a file's lines one after another, each call consuming one line as the
 * type the caller asks for. Every test writes its bytes to a file in the archive fixture's folder,
 * opens the reader on it and reads in file order, so a call too many or too few would shift the
 * values after it. The message port shared through the fixture shows what the user was told.
 */
#include "storage/value_lines.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/text_file.h"

using namespace storage;

namespace {

class ValueLinesTest : public storage_testing::ArchiveTest {
 protected:
  QString write(const QByteArray& bytes) {
    const QString path = pathOf(QStringLiteral("VALORI.DAT"));
    // Not an ASSERT, because gtest's fatal macros need a function that returns void.
    EXPECT_TRUE(core::WriteFileBytes(path, bytes));
    return path;
  }
};

}  // namespace

TEST_F(ValueLinesTest, EveryKindOfLineReadsTheSameWhateverTheLineEnds) {
  // A plain number, a text in Windows-1252 with its blanks, a signed number, a zero written as an
  // empty line, a flag, a real in the stored exponent form; a last line with no end.
  const QList<QByteArray> parts = {"12", " Caff\xE8 \x80 ", "-3", "", "1", " 2.10000000000000E+0007", "Fine"};
  for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
    SCOPED_TRACE(end.toHex().toStdString());
    ValueLinesReader in;
    ASSERT_TRUE(in.open(write(parts.join(end)), QStringLiteral("PROVA")));
    EXPECT_EQ(in.integer(), 12);
    EXPECT_EQ(in.text(), QStringLiteral(" Caff\u00E8 \u20AC "));
    EXPECT_EQ(in.integer(), -3);
    EXPECT_FALSE(in.boolean());
    EXPECT_TRUE(in.boolean());
    EXPECT_DOUBLE_EQ(in.real(), 2.1e7);
    EXPECT_FALSE(in.atEnd());
    // Passes over "Fine" without reading it as a number, so the report below has nothing to show.
    in.skip();
    EXPECT_TRUE(in.atEnd());
    // Lines missing at the end read as empty, 0 or false.
    EXPECT_EQ(in.integer(), 0);
    EXPECT_EQ(in.text(), QString());
    EXPECT_FALSE(in.boolean());
    EXPECT_EQ(in.real(), 0.0);
    in.reportBadNumbers(QStringLiteral("VALORI.DAT"));
  }
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(ValueLinesTest, EmptyLinesInTheMiddleAreLinesOfTheirOwn) {
  ValueLinesReader in;
  // Only "\r\n" in that order is one line end: the "\n\r" before the 3 ends two lines.
  ASSERT_TRUE(in.open(write("1\r\n\r\n\n\r3\r\n"), QStringLiteral("PROVA")));
  EXPECT_EQ(in.integer(), 1);
  EXPECT_EQ(in.text(), QString());  // "\r\n"
  EXPECT_EQ(in.text(), QString());  // "\n"
  EXPECT_EQ(in.text(), QString());  // "\r"
  EXPECT_EQ(in.integer(), 3);
  EXPECT_TRUE(in.atEnd());
}

TEST_F(ValueLinesTest, ABadNumberReadsZeroAndIsReportedOnceWithTheFileName) {
  ValueLinesReader in;
  ASSERT_TRUE(in.open(write("7\r\n12a\r\n8\r\nx1\r\n"), QStringLiteral("PROVA")));
  EXPECT_EQ(in.integer(), 7);
  // The leading 12 is not kept, and the line is still consumed, so 8 comes next.
  EXPECT_EQ(in.integer(), 0);
  EXPECT_EQ(in.integer(), 8);
  EXPECT_EQ(in.real(), 0.0);
  in.reportBadNumbers(QStringLiteral("VALORI.DAT"));
  // Two bad lines, "12a" and "x1", give a single message.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Dati numerici errati -> VALORI.DAT")));
}

TEST_F(ValueLinesTest, AMissingFileIsNotOpenedAndReadsNothing) {
  ValueLinesReader in;
  EXPECT_FALSE(in.open(pathOf(QStringLiteral("MANCA.DAT")), QStringLiteral("PROVA")));
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.integer(), 0);
  EXPECT_TRUE(port.boxes().isEmpty());
}
