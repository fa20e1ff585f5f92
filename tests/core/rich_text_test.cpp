/*
 * Drives the RTF reader and writer through QTextDocument and checks both directions against each
 * other. Bytes go into ReadRichText, the resulting blocks, formats and plain text are inspected,
 * and WriteRichText turns the document back into bytes. The rule that recurs is stability: once
 * text has been written, reading and writing it again must give the same bytes. Input outside the
 * understood subset makes ReadRichText return false, and the file-level functions then fall back
 * to showing the source as plain text.
 */
#include "core/rich_text.h"

#include <QColor>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

#include "support/data_folder_test.h"

using namespace core;
using testing_support::TestDataPath;

namespace {

// A failed open is only an EXPECT, so the caller goes on with empty bytes and its own comparison
// fails as well; the streamed name tells which fixture was absent.
QByteArray FixtureBytes(const QString& name) {
  QFile f(TestDataPath(QStringLiteral("core/rich_text/") + name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

class RichTextTest : public testing_support::DataFolderTest {};

}  // namespace

TEST_F(RichTextTest, BoldSizeAndAccentsRoundTripByteForByte) {
  QTextDocument made;
  QTextCursor c(&made);
  QTextCharFormat plain;
  plain.setFontPointSize(10);
  // Copied from plain so that the two runs differ in weight and size alone.
  QTextCharFormat big = plain;
  big.setFontWeight(QFont::Bold);
  big.setFontPointSize(14);
  c.insertText(QStringLiteral("Fattura "), plain);
  c.insertText(QStringLiteral("importante"), big);
  c.insertText(QStringLiteral(" per il caffè"), plain);
  // The new block is what toPlainText later shows as the \n between "caffè" and "Città".
  c.insertBlock();
  QTextCharFormat italic = plain;
  italic.setFontItalic(true);
  c.insertText(QStringLiteral("Città"), italic);
  c.insertText(QStringLiteral(" e "), plain);
  QTextCharFormat underlined = plain;
  underlined.setFontUnderline(true);
  c.insertText(QStringLiteral("sottolineato"), underlined);

  const QByteArray fixture = FixtureBytes(QStringLiteral("grassetto.rtf"));
  EXPECT_EQ(WriteRichText(made), fixture);

  QTextDocument read;
  ASSERT_TRUE(ReadRichText(fixture, read));
  EXPECT_EQ(read.toPlainText(), QStringLiteral("Fattura importante per il caffè\nCittà e sottolineato"));
  // Writing the document that was read, not the one built by hand, shows that the reader loses
  // nothing the writer needs.
  EXPECT_EQ(WriteRichText(read), fixture);
}

TEST_F(RichTextTest, ReadsEscapesAndUnicodeOfOtherWriters) {
  struct Case {
    const char* rtf;
    const char16_t* text;
  };
  const Case cases[] = {
      {"{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote  \\endash  \\emdash }", u"‘a’ “b” – —"},
      {"{\\rtf1\\uc1 euro \\u8364? e \\'80}", u"euro € e €"},
      {"{\\rtf1 a\\{b\\}\\\\c\\tab d}", u"a{b}\\c\td"},
      {"{\\rtf1{\\*\\generator Riched20;}{\\colortbl ;\\red0\\green0\\blue0;}uno\\par due}", u"uno\ndue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    QTextDocument d;
    ASSERT_TRUE(ReadRichText(QByteArray(c.rtf), d));
    EXPECT_EQ(d.toPlainText(), QString::fromUtf16(c.text));
  }
  // In order: a picture, a starred group holding a picture, a group never closed, and text with no
  // RTF header. A star alone does not excuse a group, since the generator group above is accepted
  // and \shppict is not.
  const char* refused[] = {"{\\rtf1 \\pict x}", "{\\rtf1 {\\*\\shppict x}}", "{\\rtf1 aperto", "testo semplice"};
  for (const char* r : refused) {
    SCOPED_TRACE(r);
    QTextDocument d;
    EXPECT_FALSE(ReadRichText(QByteArray(r), d));
  }
}

// A file that loads but cannot be read as rich text has loaded true and readAsRichText false, and
// the document then holds the RTF source itself.
TEST_F(RichTextTest, AFileWithUnknownGroupsIsShownAsPlainTextAndLeftUntouched) {
  const QByteArray original = FixtureBytes(QStringLiteral("gruppi_ignoti.rtf"));
  const QString path = writeFile(QStringLiteral("nota.rtf"), original);
  QTextDocument d;
  const RichTextFile file = LoadRichTextFile(path, d);
  EXPECT_TRUE(file.loaded);
  EXPECT_FALSE(file.readAsRichText);
  EXPECT_TRUE(d.toPlainText().contains(QStringLiteral("\\shppict")));
  // Saving an unedited document succeeds without changing the bytes, so opening and closing such a
  // note cannot destroy its pictures.
  EXPECT_TRUE(SaveRichTextFile(file, d));
  EXPECT_EQ(readFile(QStringLiteral("nota.rtf")), original);

  // Once edited, it is written in the subset.
  QTextCursor(&d).insertText(QStringLiteral("Nuovo "));
  EXPECT_TRUE(SaveRichTextFile(file, d));
  EXPECT_TRUE(readFile(QStringLiteral("nota.rtf")).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  QTextDocument again;
  EXPECT_TRUE(LoadRichTextFile(path, again).readAsRichText);
  // The old source is now ordinary text: its braces and backslashes were escaped on writing, so
  // the file reads as rich text and still displays "{\rtf1" after the inserted word.
  EXPECT_TRUE(again.toPlainText().startsWith(QStringLiteral("Nuovo {\\rtf1")));
}

// The manuals' forms: a text in its own colour, paragraphs with space before and after, a page
// break before a paragraph. Read from another writer's words, kept, and written in the fixed form
// that reads back the same.
TEST_F(RichTextTest, ColoursSpacingAndPageBreaksAreReadKeptAndWrittenBack) {
  // The colour table's empty first entry is the default colour, so \cf1 is 192,0,0 and \cf0
  // returns to the default. The page breaks come in two forms, \page before the paragraph and
  // \pagebb among its properties.
  const QByteArray other =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "\\pard\\sb240\\sa120\\fs20 Titolare: \\cf1 nome\\cf0  e \\cf2 sede\\cf0\\par\r\n"
      "\\page\\pard\\qc\\sa60 Seconda pagina\\par\r\n"
      "\\pard\\pagebb Terza\\par}";
  QTextDocument read;
  ASSERT_TRUE(ReadRichText(other, read));
  // The closing \par ends the third paragraph without opening an empty fourth.
  ASSERT_EQ(read.blockCount(), 3);
  const QTextBlock first = read.begin();
  EXPECT_EQ(first.text(), QStringLiteral("Titolare: nome e sede"));
  // RTF spacing is in twentieths of a point: \sb240 is 240 / 20 = 12 and \sa120 is 6.
  EXPECT_DOUBLE_EQ(first.blockFormat().topMargin(), 12.0);
  EXPECT_DOUBLE_EQ(first.blockFormat().bottomMargin(), 6.0);
  EXPECT_FALSE(first.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
  struct Run {
    QString text;
    QColor colour;  // invalid: the default colour
  };
  std::vector<Run> runs;
  // Neighbouring text of one format is a single fragment, so the line splits into "Titolare: ",
  // "nome", " e " and "sede".
  for (auto it = first.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat f = it.fragment().charFormat();
    runs.push_back(
        {it.fragment().text(), f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor()});
  }
  // Must stop the test on a mismatch, because the lines below index up to runs[3].
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0].colour.isValid());
  EXPECT_EQ(runs[1].text, QStringLiteral("nome"));
  EXPECT_EQ(runs[1].colour, QColor(192, 0, 0));
  EXPECT_FALSE(runs[2].colour.isValid());
  EXPECT_EQ(runs[3].colour, QColor(0, 0, 255));
  for (const QTextBlock& broken : {first.next(), first.next().next()}) {
    SCOPED_TRACE(broken.text().toStdString());
    EXPECT_TRUE(broken.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
  }
  // The mask drops any vertical alignment bits, leaving just the horizontal part to compare.
  EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(first.next().blockFormat().bottomMargin(), 3.0);

  const QByteArray written = WriteRichText(read);
  EXPECT_TRUE(written.contains("{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue255;}")) << written.data();
  EXPECT_TRUE(written.contains("\\pard\\sb240\\sa120 ")) << written.data();
  EXPECT_TRUE(written.contains("\\pagebb")) << written.data();
  QTextDocument again;
  ASSERT_TRUE(ReadRichText(written, again));
  EXPECT_EQ(WriteRichText(again), written);
  EXPECT_EQ(again.toPlainText(), read.toPlainText());
}

// A bullet with a hanging indent: its text starts where the lines below it start.
TEST_F(RichTextTest, AHangingIndentStopsTheFirstTabWhereTheLinesBelowBegin) {
  QTextDocument d;
  ASSERT_TRUE(ReadRichText("{\\rtf1\\pard\\li360\\fi-360 \\bullet\\tab voce\\par\\pard testo\\par}", d));
  const QList<QTextOption::Tab> stops = d.begin().blockFormat().tabPositions();
  ASSERT_EQ(stops.size(), 1);
  // \li360 is 18 points and \fi-360 pulls the first line back to 0, so the tab after the bullet
  // has to stop at 18 to line up with the wrapped lines.
  EXPECT_DOUBLE_EQ(stops.at(0).position, 18.0);
  // \pard resets the paragraph's properties, so the stop must not carry over to the next one.
  EXPECT_TRUE(d.begin().next().blockFormat().tabPositions().isEmpty());
  QTextDocument again;
  ASSERT_TRUE(ReadRichText(WriteRichText(d), again));
  EXPECT_EQ(WriteRichText(again), WriteRichText(d));
}
