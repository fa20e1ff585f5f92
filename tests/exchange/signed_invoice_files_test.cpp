/*
 * Checks that a signed electronic invoice decodes to the very bytes that were signed, and that
 * importing it gives the same document as the plain XML. The fixture writes an invoice, has
 * openssl make a key and certificate, and signs the invoice in two encodings; the tests then
 * decode those files directly, wrap one in a MIME envelope, or hand them to the import window. A
 * damaged file covers the refusal. Tests that need signatures must call makeSignedFiles first and
 * stop themselves if it failed or skipped.
 */
#include "exchange/signed_invoice_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/signed_file.h"
#include "core/text_file.h"
#include "documents/document_store.h"
#include "documents/received_invoice_imports.h"
#include "einvoice_import_fixture.h"
#include "exchange/exchange_services.h"
#include "support/required_tools.h"

using namespace import_testing;

namespace {

class SignedInvoiceFilesTest : public ImportTest {
 protected:
  // Runs openssl in the data folder; true when it ended well.
  bool openssl(const QStringList& args) const {
    QProcess p;
    p.setWorkingDirectory(dataFolder());
    p.start(QStringLiteral("openssl"), args);
    // False both when openssl cannot be started and when it runs past 60000 ms; in the second case
    // the QProcess destructor kills it.
    if (!p.waitForFinished(60000)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // A throw-away key and certificate, then the invoice signed with them as DER and as PEM.
  void makeSignedFiles() {
    xml_ = writeInvoice(QStringLiteral("IT09876540015_00A07.xml"), {});
    const bool made = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-out",
                               "cert.pem", "-days", "2", "-subj", "/CN=Prova Firma"});
    BRISOVAL_REQUIRE_INSTALLED_TOOL(made, "openssl is needed to sign the fixtures");
    for (const char* form : {"DER", "PEM"}) {
      const QString out = QStringLiteral("IT09876540015_00A07_%1.xml.p7m").arg(QLatin1String(form));
      // -nodetach puts the invoice inside the signature, so it can be taken out again; -binary
      // stops openssl from rewriting line ends, without which the byte comparisons could fail.
      ASSERT_TRUE(openssl({"cms", "-sign", "-nodetach", "-binary", "-in", xml_, "-signer", "cert.pem", "-inkey",
                           "key.pem", "-outform", form, "-out", out}));
    }
  }
  static QByteArray bytesOf(const QString& path) {
    QByteArray b;
    EXPECT_TRUE(core::ReadFileBytes(path, b));
    return b;
  }
  QString xml_;
};

TEST_F(SignedInvoiceFilesTest, DerAndBase64SignedFilesGiveThePlainInvoice) {
  makeSignedFiles();
  // A fatal failure or a skip inside makeSignedFiles returns from that helper alone, so the test
  // has to look for it before using the files.
  if (HasFatalFailure() || IsSkipped()) return;
  for (const char* form : {"DER", "PEM"}) {
    SCOPED_TRACE(form);
    QString plain;
    ASSERT_TRUE(exchange::DecodeEInvoiceFile(
        dataFolder() + QStringLiteral("IT09876540015_00A07_%1.xml.p7m").arg(QLatin1String(form)), plain));
    EXPECT_EQ(QFileInfo(plain).fileName(), QStringLiteral("NomeFileVis.xml"));
    EXPECT_EQ(bytesOf(plain), bytesOf(xml_));
  }
  QString plain;
  ASSERT_TRUE(exchange::DecodeEInvoiceFile(xml_, plain)) << "a plain file passes as it is";
  EXPECT_EQ(bytesOf(plain), bytesOf(xml_));
}

TEST_F(SignedInvoiceFilesTest, AnM7mGivesTheInvoiceOfItsSignedPart) {
  makeSignedFiles();
  if (HasFatalFailure() || IsSkipped()) return;
  const QByteArray p7m = bytesOf(dataFolder() + QStringLiteral("IT09876540015_00A07_DER.xml.p7m"));
  QByteArray mime =
      "Mime-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"XyZ\"\r\n\r\n"
      "--XyZ\r\nContent-Type: application/pkcs7-mime; name=\"IT09876540015_00A07.xml.p7m\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment; filename=\"IT09876540015_00A07.xml.p7m\"\r\n\r\n";
  // toBase64 inserts no line breaks, so the whole signature is one long line of the part.
  mime += p7m.toBase64(QByteArray::Base64Encoding) + "\r\n";
  mime +=
      "--XyZ\r\nContent-Type: application/timestamp-reply; name=\"tsr.tsr\"\r\nContent-Transfer-Encoding: "
      "base64\r\n\r\n";
  mime += QByteArray("not a real stamp").toBase64() + "\r\n--XyZ--\r\n";
  const QString m7m = dataFolder() + QStringLiteral("IT09876540015_00A07.xml.m7m");
  ASSERT_TRUE(core::WriteFileBytes(m7m, mime));
  // The core's reader alone does not take the signed part out of the envelope.
  EXPECT_FALSE(core::ReadSignedContent(mime).ok);
  // The part must come out as the DER bytes, already decoded from base64 and without the second
  // part.
  EXPECT_EQ(exchange::SignedPartOfMimeMessage(mime), p7m);
  QString plain;
  ASSERT_TRUE(exchange::DecodeEInvoiceFile(m7m, plain));
  EXPECT_EQ(bytesOf(plain), bytesOf(xml_));
}

TEST_F(SignedInvoiceFilesTest, ADamagedFileIsRefusedWithItsName) {
  const QString bad = dataFolder() + QStringLiteral("rotto.p7m");
  ASSERT_TRUE(core::WriteFileBytes(bad, QByteArray("\x30\x82\x01 not a signed file")));
  QString plain;
  EXPECT_FALSE(exchange::DecodeEInvoiceFile(bad, plain));
  // Holds whether plain was left empty or names a file that was never written.
  EXPECT_FALSE(QFileInfo::exists(plain));
  exchange::PrepareImportForm(5, true);
  exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowNothing;
  exchange::StartImport(bad, QString(), false, false);
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Importazione: [") + bad +
                                                       QStringLiteral("] non riuscita")));
}

TEST_F(SignedInvoiceFilesTest, ASignedInvoiceIsImportedAsThePlainOne) {
  makeSignedFiles();
  if (HasFatalFailure() || IsSkipped()) return;
  exchange::PrepareImportForm(5, true);
  exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowNothing;
  exchange::ImportWindow().Options.RadioGroup4 = documents::kImportAlways;
  exchange::StartImport(dataFolder() + QStringLiteral("IT09876540015_00A07_PEM.xml.p7m"), QString(), false, false);
  exchange::StartImport(xml_, QString(), false, false);
  QList<documents::Rec_TestFatt2v> headers;
  // The same invoice went in twice: number 1 comes from the signed file, number 2 from the plain
  // one. Each header is copied into the list because the next read fills the same shared header.
  for (int n : {1, 2}) {
    documents::Doc().CurrentDocNumber = n;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    headers << documents::DocHeader();
  }
  EXPECT_EQ(headers[0].TOT_FATTURA, headers[1].TOT_FATTURA);
  EXPECT_EQ(headers[0].NOMECLIFATT, headers[1].NOMECLIFATT);
  EXPECT_EQ(headers[0].sScadDoc, headers[1].sScadDoc);
  EXPECT_EQ(headers[0].ALFN_FATT2, headers[1].ALFN_FATT2);
}

}  // namespace
