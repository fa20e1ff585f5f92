// Signed invoices shown through their content: the published signed invoice in its DER and
// Base64 forms, a Base64 copy of a plain invoice, a damaged signed file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "conformance_files.h"
#include "core/working_folders.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/signed_file_content.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;
using einvoice_tests::ConformancePath;
using einvoice_tests::ReadAll;

QByteArray Base64Lines(const QByteArray& bytes, const QByteArray& header = {}, const QByteArray& footer = {}) {
  const QByteArray text = bytes.toBase64();
  QByteArray out = header;
  for (qsizetype i = 0; i < text.size(); i += 64) out += text.mid(i, 64) + "\r\n";
  return out + footer;
}

class SignedFileViewTest : public einvoice_tests::ConformanceTest {
 protected:
  void SetUp() override {
    einvoice_tests::ConformanceTest::SetUp();
    if (IsSkipped()) return;
    signedBytes = ReadAll(ConformancePath(QStringLiteral("fatturapa-p7m/IT01234567890_FPR03.xml.p7m")));
    plainBytes = ReadAll(ConformancePath(QStringLiteral("fatturapa-p7m/IT01234567890_FPR03.xml")));
    ASSERT_FALSE(signedBytes.isEmpty());
  }
  QByteArray signedBytes, plainBytes;
};

// The signed invoice, as DER, as Base64 lines and between PEM armour lines, gives the unsigned
// published invoice byte for byte.
TEST_F(SignedFileViewTest, SignedFormsGiveThePublishedInvoice) {
  const QByteArray forms[] = {signedBytes, Base64Lines(signedBytes),
                              Base64Lines(signedBytes, "-----BEGIN PKCS7-----\r\n", "-----END PKCS7-----\r\n")};
  for (const QByteArray& form : forms) {
    const QString input = writeFile(QStringLiteral("IT01234567890_FPR03.xml.p7m"), form);
    const QString output = pathOf(QStringLiteral("out.xml"));
    const SignedFileExtraction e = ExtractSignedFile(input, output);
    EXPECT_TRUE(e.written);
    EXPECT_EQ(readFile(QStringLiteral("out.xml")), plainBytes);
  }
}

// Viewing the signed file shows its content, extracted into "Temp.xml", in the viewer.
TEST_F(SignedFileViewTest, SignedInvoiceShownInTheViewer) {
  einvoice_tests::RecordingViewerWindow window;
  ViewInvoiceFile(writeFile(QStringLiteral("IT01234567890_FPR03.xml.p7m"), signedBytes));
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].xmlPath, core::WorkingFolders().TempFolder + QStringLiteral("Temp.xml"));
  EXPECT_EQ(ReadAll(window.shown[0].xmlPath), plainBytes);
  EXPECT_TRUE(window.shown[0].stylesheetPath.endsWith(QStringLiteral("fatturapa_v1.2.xsl")));
  EXPECT_FALSE(window.shown[0].result.isEmpty());
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
}

// A Base64 copy of a plain invoice (lines of 64 characters) is decoded and its XML taken.
TEST_F(SignedFileViewTest, Base64CopyOfPlainInvoice) {
  const QString input = writeFile(QStringLiteral("copia.p7m"), Base64Lines(plainBytes));
  ASSERT_TRUE(IsBase64TextFile(input));
  EXPECT_TRUE(ExtractSignedFile(input, pathOf(QStringLiteral("out.xml"))).written);
  EXPECT_TRUE(readFile(QStringLiteral("out.xml")).contains("<DatiGeneraliDocumento>"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("out.xml2"))));
}

// A signed file cut short is reported in Italian; nothing is shown and no content is left.
TEST_F(SignedFileViewTest, DamagedSignedFileIsReported) {
  einvoice_tests::RecordingViewerWindow window;
  const QString input = writeFile(QStringLiteral("IT01234567890_FPR03.xml.p7m"), signedBytes.left(700));
  const SignedFileExtraction e = ExtractSignedFile(input, pathOf(QStringLiteral("out.xml")));
  EXPECT_FALSE(e.written);
  EXPECT_TRUE(e.problem.contains(QStringLiteral("danneggiato")));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("out.xml"))));
  ViewInvoiceFile(input);
  EXPECT_TRUE(window.shown.empty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("IT01234567890_FPR03.xml.p7m")));
}

TEST_F(SignedFileViewTest, Base64TextFileShape) {
  EXPECT_TRUE(IsBase64TextFile(writeFile(
      QStringLiteral("a"), QByteArray(64, 'A') + "\n" + QByteArray(64, 'B') + "\n" + QByteArray(64, 'C') + "\n")));
  EXPECT_FALSE(IsBase64TextFile(writeFile(
      QStringLiteral("b"), QByteArray(64, 'A') + "\n" + QByteArray(60, 'B') + "\n" + QByteArray(64, 'C') + "\n")));
  EXPECT_TRUE(IsBase64TextFile(writeFile(QStringLiteral("c"), "breve\n")));
  EXPECT_FALSE(IsBase64TextFile(pathOf(QStringLiteral("missing"))));
}

// A plain invoice is shown as it is; a notification passed as an invoice file is shown with
// its own kind's stylesheet.
TEST_F(SignedFileViewTest, PlainFilesShownDirectly) {
  einvoice_tests::RecordingViewerWindow window;
  const QString invoice = writeFile(QStringLiteral("IT01234567890_FPR03.xml"), plainBytes);
  ViewInvoiceFile(invoice);
  const QString receipt =
      writeFile(QStringLiteral("ricevuta.xml"), sample("sdi-notifications/IT01234567890_11111_RC_001.xml"));
  ViewInvoiceFile(receipt);
  ASSERT_EQ(window.shown.size(), 2u);
  EXPECT_EQ(window.shown[0].xmlPath, invoice);
  EXPECT_EQ(window.shown[1].xmlPath, receipt);
  EXPECT_TRUE(window.shown[1].stylesheetPath.endsWith(QStringLiteral("RC_v1.1.xsl")));
  EXPECT_FALSE(QFile::exists(core::WorkingFolders().TempFolder + QStringLiteral("Temp.xml")));
}

TEST_F(SignedFileViewTest, BlankOrMissingFile) {
  ViewInvoiceFile(QString());
  ViewInvoiceFile(pathOf(QStringLiteral("nessuna.xml")));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Nessun file da visualizzare")));
  EXPECT_TRUE(texts[1].endsWith(QStringLiteral("File fattura [nessuna.xml] non trovato")));
}

}  // namespace
