// Recognition of invoice and notification files, by name and by content, and their stylesheets.
#include "einvoice/einvoice_file_kinds.h"

#include <gtest/gtest.h>

#include <QDir>

#include "conformance_files.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;
using einvoice_tests::ConformancePath;

// The base class supplies the data folder with pathOf and writeFile, which the tests below use for
// their small files.
class EInvoiceFileKindsTest : public testing_support::DataFolderTest {};

TEST_F(EInvoiceFileKindsTest, NotificationKindByFileName) {
  struct Case {
    const char* name;
    int kind;
    const char* description;
  };
  // The mark is found in either case. The third name holds both NS and RC and must count as NS,
  // kind 1, so a later "_RC_" does not decide. A name without a mark gives kind 0 and an empty
  // description.
  const Case cases[] = {
      {"IT01234567890_00001_RC_001.xml", 3, "RC - Ricevuta di consegna"},
      {"it01234567890_00001_rc_001.xml", 3, "RC - Ricevuta di consegna"},
      {"IT01234567890_00001_NS_001_RC_.xml", 1, "NS - Notifica di scarto"},
      {"IT01234567890_00001_AT_001.xml", 10,
       "AT - Attestazione di avvenuta trasmissione della fattura con impossibilità di recapito"},
      {"IT01234567890_00001.xml", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetNotificationKind(QString::fromUtf8(c.name)), c.kind);
    // The descriptions are read as UTF-8 because the AT one contains an accented letter, which a
    // Latin-1 reading would split into two characters.
    EXPECT_EQ(GetNotificationDescription(QString::fromUtf8(c.name)), QString::fromUtf8(c.description));
  }
  EXPECT_EQ(GetNotificationStylesheetName(3), QStringLiteral("RC_v1.1.xsl"));
  EXPECT_EQ(GetNotificationStylesheetName(6), QStringLiteral("SE_v1.0.xsl"));
  // Numbers outside the known kinds, 0 below and 11 above, fall back to the AT stylesheet instead
  // of giving an empty name.
  EXPECT_EQ(GetNotificationStylesheetName(0), QStringLiteral("AT_v1.1.xsl"));
  EXPECT_EQ(GetNotificationStylesheetName(11), QStringLiteral("AT_v1.1.xsl"));
}

// Every published notification is told by its name and, the same, by its content; every
// published invoice is an invoice; each has its shipped stylesheet.
TEST_F(EInvoiceFileKindsTest, PublishedFilesRecognised) {
  const QDir notifications(ConformancePath(QStringLiteral("sdi-notifications")));
  const QStringList names = notifications.entryList({QStringLiteral("*.xml")});
  // The exact count guards the loop: with a missing or empty folder it would run zero times and
  // the test would pass without checking a file.
  ASSERT_EQ(names.size(), 5);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile f(notifications.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // The kind told by the name becomes the expected value for the content, so the two ways of
    // recognition are held to the same numbers.
    const int kind = GetNotificationKind(name);
    EXPECT_GT(kind, 0);
    EXPECT_EQ(NotificationKindOfContent(content), kind);
    EXPECT_FALSE(IsInvoiceContent(content));
    // IsFatturaPAFile accepts notifications as well as invoices; IsInvoiceContent is the call that
    // tells them apart.
    EXPECT_TRUE(IsFatturaPAFile(notifications.filePath(name)));
    EXPECT_TRUE(QFileInfo::exists(GetNotificationStylesheetPath(kind)));
  }
  for (const char* sample : {"fatturapa-samples/IT01234567890_FPA01.xml", "fatturapa-samples/IT01234567890_FPR01.xml",
                             "fatturapa-samples/IT01234567890_FSM10.xml", "fatturapa-p7m/IT01234567890_FPR03.xml"}) {
    SCOPED_TRACE(sample);
    const QString path = ConformancePath(QString::fromLatin1(sample));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    EXPECT_TRUE(IsInvoiceContent(content));
    EXPECT_EQ(NotificationKindOfContent(content), 0);
    EXPECT_TRUE(IsFatturaPAFile(path));
    // The simplified invoice also gives "2", so this digit alone cannot choose its stylesheet;
    // GetInvoiceStylesheetPath has to recognise it in another way, as checked after the loop.
    EXPECT_EQ(DetectFatturaPAVersion(path, false), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(GetInvoiceStylesheetPath(path, false)));
  }
  EXPECT_TRUE(
      GetInvoiceStylesheetPath(ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FSM10.xml")), false)
          .endsWith(QStringLiteral("fatturasemplificata_v1.0.xsl")));
  // With true the tabular stylesheet is taken in place of the one for the file's version.
  EXPECT_TRUE(
      GetInvoiceStylesheetPath(ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FPR01.xml")), true)
          .endsWith(QStringLiteral("FoglioStileTabellare.xsl")));
}

TEST_F(EInvoiceFileKindsTest, VersionByMarks) {
  struct Case {
    const char* text;
    const char* digit;
  };
  // The version may come from the "versione" attribute, the stylesheet name or the namespace,
  // tried here together and alone. Without a mark the answer is "2".
  const Case cases[] = {
      {"<p:FatturaElettronica versione=\"FPA12\" xmlns:p=\"x\">", "2"},
      {"<p:FatturaElettronica versione=\"1.1\" xmlns:p=\"http://www.fatturapa.gov.it/sdi/fatturapa/v1.1\">", "1"},
      {"<p:FatturaElettronica versione=\"1.0\">", "0"},
      {"<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.1.xsl\"?>", "1"},
      {"<p:FatturaElettronica xmlns:p=\"http://www.fatturapa.gov.it/sdi/fatturapa/v1.0\">", "0"},
      {"<FatturaElettronica>", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each file opens with an XML declaration that says version="1.0". It must not be taken for
    // the invoice's version, or the first case would give "0" instead of "2".
    const QString path = writeFile(QStringLiteral("f.xml"), QByteArray("<?xml version=\"1.0\"?>\n") + c.text + "\n");
    EXPECT_EQ(DetectFatturaPAVersion(path, false), QString::fromLatin1(c.digit));
    // With true as second argument the marks do not matter: even the 1.0 and 1.1 texts give "2".
    EXPECT_EQ(DetectFatturaPAVersion(path, true), QStringLiteral("2"));
  }
  EXPECT_EQ(DetectFatturaPAVersion(pathOf(QStringLiteral("missing.xml")), false), QStringLiteral("2"));
  EXPECT_EQ(GetInvoiceStylesheetName(QStringLiteral("1")), QStringLiteral("fatturapa_v1.1.xsl"));
}

// Only the first 31 non-empty lines are looked at; blank lines do not count.
TEST_F(EInvoiceFileKindsTest, RecognitionLooksAtThirtyOneLines) {
  QByteArray lines;
  // Each turn adds one text line and one blank line, 60 lines with 30 that count. In a.xml the
  // declaration is then the 31st and is seen; in b.xml "altro" takes that place and pushes it to
  // the 32nd.
  for (int i = 0; i < 30; ++i) lines += "riga di testo\n\n";
  EXPECT_TRUE(IsFatturaPAFile(writeFile(QStringLiteral("a.xml"), lines + "<?xml version=\"1.0\"?>\n")));
  EXPECT_FALSE(IsFatturaPAFile(writeFile(QStringLiteral("b.xml"), lines + "altro\n<?xml version=\"1.0\"?>\n")));
  // Blanks inside the tag do not prevent recognition, and no XML declaration is needed when the
  // header tag is found.
  EXPECT_TRUE(IsFatturaPAFile(writeFile(QStringLiteral("c.xml"), "  < Fattura Elettronica Header >\n")));
  EXPECT_FALSE(IsFatturaPAFile(pathOf(QStringLiteral("missing.xml"))));
}

}  // namespace
