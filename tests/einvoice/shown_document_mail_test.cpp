// An invoice's e-invoice sent by certified mail from the print window's "Invio pec", through a real
// SMTP server on the loopback address: the copies its own kind's parameters ask for, its number as
// its kind numbers it and its signed file found by its own year, on a fresh start as after a
// delivery note of another kind and year, with other copies and another numbering, was opened in
// the editor and closed unsaved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_history.h"
#include "einvoice/mail_sending.h"
#include "einvoice/mime_mail.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "mail_test_servers.h"
#include "moretti_documents.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "support/kind_parameters_fixture.h"
#include "support/shown_document.h"

namespace shown_document_mail_test {

using namespace einvoice;

// The mail form as a user who presses "Invia" at once.
class PressSendAtOnce : public EmailFormOpener {
 public:
  void exec(EmailSession& session) override { PressSend(session); }
};

class ShownDocumentMailTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EInvoiceTest::SetUp());
    const QString started =
        mail_tests::StartServerForAccount(server, 1, QStringLiteral("amministrazione@pec.ferramentabianchi.it"));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    // The e-invoices are sent by the program's own certified-mail form, to the exchange system.
    ASSERT_TRUE(core::WriteTextLines(WizardSettingsPath(),
                                     {"", "", "", "", "", "", "", "", "", "", "sdi01@pec.fatturapa.it", "1"}));
    // Delivery notes copy the warehouse and number by the internal number; invoices are
    // numbered by their text and copy the accountant, in plain and in blind copy.
    ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(2, [](documents::DocumentParameters& p) {
      p.DocAlphanumericNumber = false;
      p.DocPecCc = true;
      p.DocPecCcAddresses = QStringLiteral("magazzino@pec.ferramentabianchi.it");
      p.DocPecCcn = false;
    }));
    ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(1, [](documents::DocumentParameters& p) {
      p.DocAlphanumericNumber = true;
      p.DocPecCc = true;
      p.DocPecCcAddresses = QStringLiteral("studio@pec.commercialista.it");
      p.DocPecCcn = true;
      p.DocPecCcnAddresses = QStringLiteral("archivio@pec.ferramentabianchi.it");
    }));
    ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument({1, 2026, 0, 1}, QStringLiteral("1/FE")));
    ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument({2, 2018, 0, 1}, QStringLiteral("1")));
    // The invoice's XML made and recorded in its year's folder; the signer left the signed copy
    // in the e-invoice folder.
    const QString xml = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT02345670125_00001.xml"));
    ASSERT_TRUE(core::WriteFileBytes(xml, "<p:FatturaElettronica versione=\"FPR12\"/>"));
    ASSERT_TRUE(core::WriteFileBytes(xml + QStringLiteral(".p7m"), "firmato"));
    const documents::DocumentReadResult invoice = documents::ReadDocument({1, 2026, 0, 1});
    ASSERT_TRUE(invoice);
    RecordEInvoiceEmissionOf(invoice.document->ref, invoice.document->head(), true, xml, QStringLiteral("Fattura"), {});
    SetEmailFormOpener(&opener);
    // The session: the editor on invoice 1 of 2026, as the window's own kind.
    useDocument(2026, 0, 1);
  }
  void TearDown() override {
    SetEmailFormOpener(nullptr);
    EInvoiceTest::TearDown();
  }

  // "Invio pec" on invoice 1 from the print window: what reached the server, in one text; the
  // invoice's sent mark taken back, so that it can be sent again unasked.
  QByteArray sendInvoice() {
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Pec, .year = 2026, .series = 0});
    posting::PrintPostSelection& selection = posting::PrintPost().selection;
    selection.severalDocuments = false;
    selection.singleNumber = 1;
    const qsizetype before = server.received().size();
    EXPECT_EQ(posting::SendSelectedByPec(), QList<int>{1});
    const QList<mail_tests::ReceivedSmtpMail> received = server.received();
    EXPECT_EQ(received.size(), before + 1);
    QStringList text;
    for (qsizetype i = before; i < received.size(); ++i) {
      QStringList to = received[i].envelopeTo;
      to.sort();
      const ReceivedMail mail = ParseMimeMessage(received[i].message);
      text << QStringLiteral("a: ") + to.join(u' ') << QStringLiteral("oggetto: ") + mail.subject
           << QStringLiteral("testo: ") + mail.decodedText.section(u'\n', 0, 0).trimmed();
      for (const MailAttachment& a : mail.attachments)
        text << QStringLiteral("allegato: ") + a.fileName + u' ' + QString::fromLatin1(a.content);
    }
    documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
    EXPECT_TRUE(read);
    if (read) {
      EXPECT_NE(read.document->head().StampatoDoc3 & 8, 0) << "sent by certified mail";
      read.document->head().StampatoDoc3 = 0;
      EXPECT_TRUE(documents::SaveReadDocumentHeader(read));
    }
    port.clear();
    return text.join(u'\n').toUtf8();
  }

  mail_tests::SmtpTestServer server;
  PressSendAtOnce opener;
};

TEST_F(ShownDocumentMailTest, ACertifiedMailFollowsItsOwnInvoiceWhateverTheEditorShowed) {
  const QByteArray fresh = sendInvoice();
  // The accountant in copy and the archive in blind copy, the invoice's own number, the signed file.
  EXPECT_EQ(fresh.toStdString(),
            "a: archivio@pec.ferramentabianchi.it sdi01@pec.fatturapa.it studio@pec.commercialista.it\n"
            "oggetto: Invio Fattura Elettronica N. 1/FE-2026\n"
            "testo: Invio Fattura Elettronica Documento  N.1/FE Anno 2026 di Edilizia Moretti S.r.l.\n"
            "allegato: IT02345670125_00001.xml.p7m firmato");
  testing_support::ExpectSameAfterEachShown(
      [this] { return sendInvoice(); },
      {{"a delivery note of 2018 opened, its kind copying the warehouse and numbering by the internal number",
        {2, 2018, 0, 1}}});
}

// The certified mail's archived copy of its attachment is named with the series of the invoice
// sent (here B), not the one of the invoice the editor holds (A).
TEST_F(ShownDocumentMailTest, TheArchivedCopyOfASentFileNamesItsInvoicesSeries) {
  ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument({1, 2026, 1, 1}, QStringLiteral("1/B")));
  const QString xml = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT02345670125_00B01.xml"));
  ASSERT_TRUE(core::WriteFileBytes(xml, "<p:FatturaElettronica versione=\"FPR12\"/>"));
  const documents::DocumentReadResult invoice = documents::ReadDocument({1, 2026, 1, 1});
  ASSERT_TRUE(invoice);
  RecordEInvoiceEmissionOf(invoice.document->ref, invoice.document->head(),
                           documents::ReadDocumentParametersOf(1, 1).DocAlphanumericNumber, xml,
                           QStringLiteral("Fattura"), {});
  MailAccountOfKind(1).archiveAttachments = true;
  posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Pec, .year = 2026, .series = 1});
  posting::PrintPost().selection.singleNumber = 1;
  posting::SendSelectedByPec();
  ASSERT_EQ(server.received().size(), 1);
  EXPECT_EQ(QDir(AttachmentsArchiveFolder()).entryList(QDir::Files),
            QStringList{QStringLiteral("12-12-2026 10 00 00 B IT02345670125_00B01xml")});
}

}  // namespace shown_document_mail_test
