// Reading a real IMAP mailbox seeded with certified mails that carry the agency's notifications
// and a received invoice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "conformance_files.h"
#include "core/field_lists.h"
#include "documents/document_store_fixture.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_transport.h"
#include "mail_test_servers.h"

namespace {

using namespace einvoice;

QByteArray Wrapped(const QByteArray& base64) {
  QByteArray out;
  for (int i = 0; i < base64.size(); i += 76) out += base64.mid(i, 76) + "\r\n";
  return out;
}

// A certified mail as a provider delivers it: its own text, the original message
// ("postacert.eml") with the agency's file as a base64 attachment, and the provider's data.
QByteArray CertifiedMail(const QByteArray& subject, const QByteArray& innerFrom, const QByteArray& fileName,
                         const QByteArray& fileBytes, const QByteArray& extraInnerFile = {}) {
  QByteArray inner = "From: " + innerFrom + "\r\nTo: amministrazione@pec.rossisrl.it\r\nSubject: " + subject +
                     "\r\nDate: Thu, 06 Jun 2013 12:01:00 +0000\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
                     "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio del Sistema di Interscambio\r\n"
                     "--in\r\nContent-Type: application/octet-stream; name=\"" +
                     fileName + "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
                     "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Wrapped(fileBytes.toBase64());
  if (!extraInnerFile.isEmpty())
    inner += "--in\r\nContent-Type: application/xml; name=\"IT01234567890_7654321_MT_001.xml\"\r\n"
             "Content-Disposition: attachment; filename=\"IT01234567890_7654321_MT_001.xml\"\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n" +
             Wrapped(extraInnerFile.toBase64());
  inner += "--in--\r\n";
  return "From: \"Per conto di: " + innerFrom + "\" <posta-certificata@pec.aruba.it>\r\n"
         "To: amministrazione@pec.rossisrl.it\r\nSubject: POSTA CERTIFICATA: " + subject +
         "\r\nDate: Thu, 06 Jun 2013 12:01:05 +0000\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain; charset=utf-8\r\n\r\nMessaggio di posta certificata\r\n"
         "--out\r\nContent-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: attachment; filename=\"postacert.eml\"\r\n\r\n" + inner +
         "\r\n--out\r\nContent-Type: application/xml; name=\"daticert.xml\"\r\n"
         "Content-Disposition: attachment; filename=\"daticert.xml\"\r\n\r\n<postacert tipo=\"posta-certificata\"/>\r\n"
         "--out--\r\n";
}

class CertifiedMailboxTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    ASSERT_TRUE(saveNew(1, 2));
    documents::DocHeader().nf_Xml = QStringLiteral("IT01234567890_11111");
    ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
    grid.rows = {{"Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML", "Sdi/file (SdI)", "Data Cons (SdI)"},
                 {"1", QString(documents::GetCurrentSeriesLetter()), "01/02/2026", "1", "", "IT01234567890_11111", "",
                  ""}};
    settings.importFolder = dataFolder() + QStringLiteral("Import/");
  }
  void useServer(const mail_tests::ImapTestServer& server) {
    MailAccount& a = MailAccountOfKind(1);
    a.imapHost = QStringLiteral("127.0.0.1");
    a.imapPort = QString::number(server.port());
    a.imapTlsUse = kImplicitTls;
    a.userName = QStringLiteral("pec");
    SetPlainMailPassword(a, QStringLiteral("Segreta!2026"));
    MailConnection().caFile = server.caFile();
  }
  SummaryGrid grid;
  PecReaderSettings settings;
};

TEST_F(CertifiedMailboxTest, ReceiptUpdatesTheInvoiceAndInvoicesAreSavedForImport) {
  if (!einvoice_tests::HaveConformance()) GTEST_SKIP() << "no conformance files";
  const QByteArray receipt =
      einvoice_tests::ReadAll(einvoice_tests::ConformancePath(QStringLiteral("sdi-notifications/IT01234567890_11111_RC_001.xml")));
  ASSERT_FALSE(receipt.isEmpty());
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  // 1: the delivery receipt, its data only inside the base64 attachment, unread.
  server.addMessage(CertifiedMail("Ricevuta di consegna 111", "sdi01@pec.fatturapa.it",
                                  "IT01234567890_11111_RC_001.xml", receipt),
                    false);
  // 2: a message that only names the exchange system in its display name, unread.
  server.addMessage("From: \"sdi01@pec.fatturapa.it\" <offerte@example.com>\r\nSubject: Ricevuta di consegna "
                    "111\r\nDate: Thu, 06 Jun 2013 13:00:00 +0000\r\n\r\n<IdentificativoSdI>999</IdentificativoSdI>"
                    "<NomeFile>IT01234567890_11111.xml</NomeFile>\r\n",
                    false);
  // 3: a received invoice whose file name tries to leave the import folder, read already.
  server.addMessage(CertifiedMail("Invio File 7654321", "sdi02@pec.fatturapa.it", "../../x.xml",
                                  "<FatturaElettronica/>", "<FileMetadati/>"),
                    true);
  const QString started = server.start(QStringLiteral("Segreta!2026"));
  if (started.contains(QStringLiteral("needs root"))) GTEST_SKIP() << started.toStdString();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);

  settings.downloadPurchaseInvoices = true;
  PecReaderRun run;
  ASSERT_TRUE(DownloadFromPec(settings, grid, run)) << run.log.join(u'\n').toStdString();
  EXPECT_EQ(run.updated, 1);
  EXPECT_EQ(run.errors, 0) << run.errorList.join(u'\n').toStdString();

  // The grid and the document carry the receipt.
  EXPECT_EQ(grid.cell(1, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Sdi/file (SdI)")), QStringLiteral("111"));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Data Cons (SdI)")), QStringLiteral("06/06/2013"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 3);
  QString data = documents::DocHeader().sDati_SdI;
  EXPECT_EQ(core::TakeBarField(data), QStringLiteral("^1"));
  QStringList fields;
  while (!data.isEmpty()) fields << core::TakeBarField(data);
  ASSERT_EQ(fields.size(), 10);
  EXPECT_EQ(fields[7], QStringLiteral("111"));
  EXPECT_EQ(fields[9], QStringLiteral("06/06/2013"));

  // The received invoice lands inside the import folder only; the metadata file stays out.
  EXPECT_EQ(run.found, 1);
  EXPECT_EQ(run.filesToImport, QStringList{QStringLiteral("x.xml|")});
  EXPECT_EQ(run.references, QStringList{QStringLiteral("7654321|")});
  EXPECT_EQ(QDir(settings.importFolder).entryList(QDir::Files), QStringList{QStringLiteral("x.xml")});
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("x.xml")));
  EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("../x.xml"))));

  // Unread mail stays unread; read mail stays read.
  EXPECT_EQ(server.seenFlags(), (QList<bool>{false, false, true}));
  EXPECT_TRUE(QFileInfo::exists(run.logFile));

  // Asked to, the reader leaves the receipts it handled read, and nothing else.
  settings.markFeMailRead = true;
  settings.downloadPurchaseInvoices = false;
  ASSERT_TRUE(DownloadFromPec(settings, grid, run));
  EXPECT_EQ(run.updated, 0);  // already delivered
  EXPECT_EQ(server.seenFlags(), (QList<bool>{true, false, true}));
}

TEST_F(CertifiedMailboxTest, WrongPasswordIsReportedAndTheRunFails) {
  mail_tests::ImapTestServer server(QStringLiteral("pec"));
  server.addMessage("Subject: prova\r\n\r\ntesto\r\n", false);
  const QString started = server.start(QStringLiteral("altra"));
  if (started.contains(QStringLiteral("needs root"))) GTEST_SKIP() << started.toStdString();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  useServer(server);
  PecReaderRun run;
  EXPECT_FALSE(DownloadFromPec(settings, grid, run));
  EXPECT_TRUE(run.failed);
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("nome utente o password non accettati")));
  EXPECT_TRUE(QFileInfo::exists(run.logFile));
}

TEST(CertifiedMailboxRules, ReceiptKindsMarkersAndNames) {
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("POSTA CERTIFICATA: Notifica di scarto 12")), 1);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Notifica di mancata consegna")), 2);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Ricevuta di consegna 5")), 3);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Decorrenza termini")), 4);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Invio File 4")), 5);
  EXPECT_EQ(ReceiptKindOfSubject(QStringLiteral("Saluti")), 0);
  const ReceiptData scarto = ExtractReceiptData(
      1, {QStringLiteral("Il file IT01234567890_00007.xml.p7m ricevuto in data 01/02/2026"),
          QStringLiteral("con identificativo 4 5 6 e' stato scartato")});
  EXPECT_EQ(scarto.fileName, QStringLiteral("IT01234567890_00007"));
  EXPECT_EQ(scarto.identifier, QStringLiteral("456"));
  EXPECT_EQ(MarkerValue({QStringLiteral("a <X>1</X>"), QStringLiteral("<X>2</X>")}, QStringLiteral("<X>"),
                        QStringLiteral("</X>")),
            QStringLiteral("1"));
  EXPECT_EQ(DeliveryDateOfIso(QStringLiteral("2013-06-06T12:01:00Z")), QStringLiteral("06/06/2013"));
  EXPECT_TRUE(IsExchangeSystemSender(QStringLiteral("SDI01@PEC.FATTURAPA.IT")));
  EXPECT_FALSE(IsExchangeSystemSender(QStringLiteral("sdi01@pec.fatturapa.it.example.com")));
}

TEST_F(CertifiedMailboxTest, ReceiptForARowAlreadyDeliveredLeavesTheDocument) {
  grid.rows[1][4] = QStringLiteral("Consegnata");
  PecReaderRun run;
  EXPECT_FALSE(ApplyReceipt(grid, {QStringLiteral("111"), QStringLiteral("IT01234567890_11111"),
                                   QStringLiteral("2013-06-06T12:01:00Z")},
                            3, run));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Sdi/file (SdI)")), QStringLiteral("111"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().StatoFE, 0);
  EXPECT_FALSE(ApplyReceipt(grid, {QStringLiteral("1"), QStringLiteral("ALTRO"), {}}, 3, run));
  EXPECT_EQ(run.errors, 1);
  EXPECT_TRUE(run.errorList.value(0).contains(QStringLiteral("Documento non trovato nel riepilogo")));
}

}  // namespace
