// Plain-ASCII texts, the invoice taken out of a larger file, Base64 copies, cleaning and the
// marks of signed containers.
#include "core/einvoice_text.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/data_folder_test.h"

namespace {

using namespace core;
using testing_support::DataFolderTest;

// Checks the e-invoice text helpers on small files written in the fixture's folder, comparing the
// bytes left on disk as well as the returned flag. ExtractEInvoiceXml and DecodeBase64XmlFile read
// a source and write a separate destination, which must be gone after a failure.
// CleanEInvoiceXmlFile and StripSignedContentMarks rewrite the file they are given and return
// false when they leave it as it was. The Base64 tests also look at the message boxes that the
// fixture's port has collected.
class EInvoiceTextTest : public DataFolderTest {};

// The three pieces carry no line break, so each test chooses its own and the expected bytes show
// which CRLFs the helpers add.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const QByteArray kRoot =
    "<p:FatturaElettronica versione=\"FPR12\" "
    "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">";
const QByteArray kEnd = "</p:FatturaElettronica>";

TEST_F(EInvoiceTextTest, PlainAsciiTexts) {
  // The é and è gain an apostrophe, but the closing ì becomes a bare i.
  EXPECT_EQ(ToPlainAsciiText(QStringLiteral("perché è così")), QStringLiteral("perche' e' cosi"));
  // Unlike ToPlainAsciiText, this one leaves the capital È alone and changes only the à here.
  EXPECT_EQ(AccentsToApostrophes(QStringLiteral("È là")), QStringLiteral("È la'"));
  // A tab and a character without an ASCII form each become one blank, so "a\tb€" ends with a
  // blank.
  EXPECT_EQ(ToPlainAsciiText(QStringLiteral("a\tb€")), QStringLiteral("a b "));
  // Positions count from 1: "xml" starts at index 2 of "<?XML", hence 3, which leaves 0 free to
  // mean not found.
  EXPECT_EQ(PosIgnoreCase(QStringLiteral("xml"), QStringLiteral("<?XML")), 3);
  EXPECT_EQ(PosIgnoreCase(QStringLiteral("zz"), QStringLiteral("<?XML")), 0);
}

TEST_F(EInvoiceTextTest, ExtractsTheInvoiceFromAFile) {
  struct Case {
    const char* name;
    QByteArray source;
    bool found;
    QByteArray dest;
  };
  // Bytes before the declaration and after the end tag are dropped even when they share its line,
  // as "xx" and "zz" do. Every line written ends in CRLF, also when the source used LF or had no
  // line end. The stray "q" before "?>" in the stylesheet declaration is removed.
  const Case cases[] = {
      {"lines among other text", "firma\x01\r\nxx" + kHead + "\r\n" + kRoot + "\r\n<a/>\r\n" + kEnd + "zz\r\ncoda\r\n",
       true, kHead + "\r\n" + kRoot + "\r\n<a/>\r\n" + kEnd + "\r\n"},
      {"one line, nothing after", "\x04\x82" + kHead + kRoot + "<a>1</a>" + kEnd, true,
       kHead + kRoot + "<a>1</a>" + kEnd + "\r\n"},
      {"one line with an opening tag without attributes",
       "<ns2:FatturaElettronica><a/></ns2:FatturaElettronica>tail",
       false,
       {}},
      {"root without prefix on one line", "<FatturaElettronica versione=\"FPR12\"><a/></FatturaElettronica>x", true,
       "<FatturaElettronica versione=\"FPR12\"><a/></FatturaElettronica>\r\n"},
      {"damaged stylesheet declaration", kHead + "<?xml-stylesheet href=\"f.xsl\"q?>\n" + kRoot + "\n" + kEnd + "\n",
       true, kHead + "<?xml-stylesheet href=\"f.xsl\"?>\r\n" + kRoot + "\r\n" + kEnd + "\r\n"},
      {"no end tag", kHead + "\r\n" + kRoot + "\r\n<a/>\r\n<b/>\r\n<c/>\r\n", false, {}},
      {"no invoice", "solo testo\r\nnient'altro\r\n", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = writeFile(QStringLiteral("src.txt"), c.source);
    // An old destination is put there first, so a failed extraction has to delete it and not
    // merely skip writing.
    const QString dest = writeFile(QStringLiteral("dest.xml"), "old");
    EXPECT_EQ(ExtractEInvoiceXml(source, dest), c.found);
    EXPECT_EQ(QFile::exists(dest), c.found);
    if (c.found) {
      EXPECT_EQ(readFile(QStringLiteral("dest.xml")), c.dest);
    }
  }
  // With source and destination the same, the call must refuse before the usual removal of the
  // destination, which would destroy the invoice.
  const QString same = writeFile(QStringLiteral("same.xml"), kHead + kRoot + kEnd);
  EXPECT_FALSE(ExtractEInvoiceXml(same, same));
  EXPECT_EQ(readFile(QStringLiteral("same.xml")), kHead + kRoot + kEnd);
}

TEST_F(EInvoiceTextTest, DecodesABase64Copy) {
  const QByteArray xml = kHead + kRoot + "<a>è</a>" + kEnd;
  QByteArray encoded = xml.toBase64();
  QByteArray lines;
  // Wraps the Base64 at 64 characters with CRLF, so the decoder has to join the lines before
  // decoding.
  for (qsizetype i = 0; i < encoded.size(); i += 64) lines += encoded.mid(i, 64) + "\r\n";
  const QString source = writeFile(QStringLiteral("b64.txt"), lines);
  const QString dest = pathOf(QStringLiteral("out.xml"));
  ASSERT_TRUE(DecodeBase64XmlFile(source, dest));
  // The encoded XML was a single line; the decoded copy has breaks after the declaration, after
  // the root tag and before the end tag.
  EXPECT_EQ(readFile(QStringLiteral("out.xml")), kHead + "\r\n" + kRoot + "\r\n<a>è</a>\r\n" + kEnd + "\r\n");
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(EInvoiceTextTest, DamagedBase64IsReportedAndLeavesNoOutput) {
  struct Case {
    const char* name;
    QString file;
    QByteArray source;
  };
  // The first text has 28 + 10 = 38 characters, two short of a multiple of 4. The second has 8 + 8
  // = 16, so its length passes and only characters such as "<" and "?" give it away.
  const Case cases[] = {
      {"length not a multiple of 4", QStringLiteral("short.txt"), "PD94bWwgdmVyc2lvbj0iMS4wIj8+\r\nPGE+PC9hPg\r\n"},
      {"not Base64 at all", QStringLiteral("text.txt"), "PD94bWwg\r\n<?xml ve\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes of the previous case are dropped, since exactly one is expected for each.
    port.clear();
    const QString source = writeFile(c.file, c.source);
    const QString dest = writeFile(QStringLiteral("out.xml"), "old");
    EXPECT_FALSE(DecodeBase64XmlFile(source, dest));
    EXPECT_FALSE(QFile::exists(dest));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("danneggiato")));
  }
}

TEST_F(EInvoiceTextTest, CleansAnInvoiceForPlainTextReaders) {
  const QByteArray untouched = kHead + "\n" + kRoot + "\n<a>x</a>\n" + kEnd + "\n";  // LF only
  const QString plain = writeFile(QStringLiteral("plain.xml"), untouched);
  // LF line ends alone are no reason to rewrite: the file keeps them and the result is false.
  EXPECT_FALSE(CleanEInvoiceXmlFile(plain));
  EXPECT_EQ(readFile(QStringLiteral("plain.xml")), untouched);

  // The run of 45 blanks must come out as 5, while the 1000 letters after it stay whole.
  const QByteArray longLine = "<b>" + QByteArray(45, ' ') + QByteArray(1000, 'x') + "</b>";
  // The lone byte 0xE0 is à in Latin-1 and not valid UTF-8; it becomes "a'". The CDATA wrapper
  // goes, and "<" and "&" inside it turn into blanks, since bare they would break the XML.
  const QString dirty =
      writeFile(QStringLiteral("dirty.xml"), "   " + kHead + "\n" + kRoot +
                                                 "\n<a>citt\xe0</a>\n<c><![CDATA[1 < 2 & 3]]></c>\t \n" + longLine +
                                                 "\n" + kEnd + "\n");
  EXPECT_TRUE(CleanEInvoiceXmlFile(dirty));
  EXPECT_EQ(readFile(QStringLiteral("dirty.xml")),
            kHead + "\r\n" + kRoot + "\r\n<a>citta'</a>\r\n<c>1   2   3</c>\r\n<b>" + QByteArray(5, ' ') +
                QByteArray(1000, 'x') + "</b>\r\n" + kEnd + "\r\n");
}

TEST_F(EInvoiceTextTest, StripsMarksOnlyIntoWellFormedXml) {
  const QByteArray xml = kHead + kRoot + "<a>uno</a><b>due</b>" + kEnd;
  const qsizetype cut = xml.indexOf("<b>");
  // A chunk mark with a two-byte length: the filter drops it and keeps every invoice byte.
  const QString good =
      writeFile(QStringLiteral("good.xml"), xml.left(cut) + QByteArray("\x04\x82\x10\x00", 4) + xml.mid(cut));
  EXPECT_TRUE(StripSignedContentMarks(good));
  EXPECT_EQ(readFile(QStringLiteral("good.xml")), xml);
  // A one-byte length above 127 makes the filter drop an invoice byte ("<"): the file is kept.
  const QByteArray damaged = xml.left(cut) + QByteArray("\x04\x81\xc8", 3) + xml.mid(cut);
  const QString bad = writeFile(QStringLiteral("bad.xml"), damaged);
  // Without its "<" the text reads "b>due</b>", an end tag with no start, so the well-formedness
  // check rejects the result.
  EXPECT_FALSE(StripSignedContentMarks(bad));
  EXPECT_EQ(readFile(QStringLiteral("bad.xml")), damaged);
  // Nothing to strip: the file is left as it is.
  const QString clean = writeFile(QStringLiteral("clean.xml"), xml);
  EXPECT_FALSE(StripSignedContentMarks(clean));
  // A missing file gives the same false as a file with nothing to strip.
  EXPECT_FALSE(StripSignedContentMarks(pathOf(QStringLiteral("missing.xml"))));
}

TEST_F(EInvoiceTextTest, XmlWithADtdIsRefused) {
  EXPECT_TRUE(IsWellFormedXml(kHead + kRoot + "<a>uno</a>" + kEnd));
  // The DTD is what gets this text refused: its entity is declared and its tags match, so plain
  // well-formedness would not stop it.
  EXPECT_FALSE(
      IsWellFormedXml("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"));
}

}  // namespace
