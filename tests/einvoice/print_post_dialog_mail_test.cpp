// The print-and-post window's e-mail run through a real SMTP server on the loopback address:
// one mail a document, each carrying only its own document's PDF.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "einvoice/mail_sending.h"
#include "einvoice/mail_transport.h"
#include "einvoice/mime_mail.h"
#include "einvoice_fixture.h"
#include "mail_test_servers.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "printing/default_layouts.h"
#include "printing/pdp_layout_file.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"

namespace print_post_dialog_mail_test {

using namespace einvoice;

// Plays the user at the e-mail form: whenever the mail run opens the form, exec() presses the send
// button and returns, so the run goes on without a window. The count in shown lets a test tell one
// form a document from a single form for the whole run.
class PressSendEach : public EmailFormOpener {
 public:
  void exec(EmailSession& session) override {
    ++shown;
    PressSend(session);
  }
  int shown = 0;
};

class PrintPostMailTest : public EInvoiceTest {
 protected:
  // The opener is a local of the test body and is already destroyed here, so the registered
  // pointer is cleared before the base fixture tears down.
  void TearDown() override {
    SetEmailFormOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The SMTP account on the test server, invoices 1..count saved and selected for the mail run.
  void StartMailRun(mail_tests::SmtpTestServer& server, int count) {
    // start() returns an error text, empty when the server is listening. An ASSERT in this helper
    // leaves only the helper, not the test that called it.
    const QString started = server.start(mail_tests::SmtpTestServer::Tls::Implicit,
                                         QStringLiteral("vendite@rossisrl.it"), QStringLiteral("Segreta!2026"));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    MailAccount& a = MailAccountOfKind(0);
    a.sendWay = kSendBySmtp;
    a.smtpHost = QStringLiteral("127.0.0.1");
    a.smtpTlsUse = kImplicitTls;
    a.userName = QStringLiteral("vendite@rossisrl.it");
    SetPlainMailPassword(a, QStringLiteral("Segreta!2026"));
    a.senderAddress = QStringLiteral("vendite@rossisrl.it");
    // The CA file and the port both come from the test server, so they are set after start() has
    // succeeded.
    MailConnection().caFile = server.caFile();
    MailConnection().smtpPortOverride = server.port();
    storage::ClientsArchive()->NUMARCH = 1;
    // The 7 is the customer number that SaveInvoice() puts in NOMECLIFATT, in the header and in
    // the document key; the two must stay equal.
    storage::NewElementAtEnd(storage::ClientsArchive(), 7, 1);
    // Three names allow a count of at most 3, since invoice n takes parties[n - 1]: invoice 1 is
    // for "Alfa Srl", invoice 3 for "Gamma Snc".
    const QStringList parties = {QStringLiteral("Alfa Srl"), QStringLiteral("Beta Spa"), QStringLiteral("Gamma Snc")};
    for (int n = 1; n <= count; ++n) SaveInvoice(n, parties[n - 1]);

    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Mail});
    printing::PdpLayoutState layout = printing::DefaultLayout();
    // The run prints from a layout file on disk, so the default layout is written under the name
    // that CurrentLayoutFile() gives.
    printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(posting::CurrentLayoutFile()), layout);
    posting::PrintPostSelection& sel = posting::PrintPost().selection;
    // Both ends of the range are included: with count 3 the run covers documents 1, 2 and 3.
    sel.severalDocuments = true;
    sel.fromNumber = 1;
    sel.toNumber = count;
  }
  static void SaveInvoice(int n, const QString& party) {
    useDocument(2026, 0, n);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    h.DGG = 12;
    h.DMM = 12;
    h.DAA = 2026;
    h.NomeDoc = QStringLiteral("Fattura");
    h.DestFattNom1 = party;
    h.DestMercNom = QStringLiteral("cliente%1@rossi.it").arg(n);
    h.NOMECLIFATT = 7;
    h.TOT_FATTURA = 122;
    // Lines are held apart from the header, so those of the invoice saved before are dropped
    // first; otherwise invoice 2 could be saved with the line of invoice 1 as well.
    documents::FreeDocumentLines();
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("ART01");
    line->REC.DSCR = QStringLiteral("Articolo di prova");
    line->REC.QTA1 = 1;
    line->REC.PRZ = 100;
    documents::AppendDocumentLine(line);
    documents::PrepareNewDocumentKey();
    // Set after PrepareNewDocumentKey(), so that the key names the same customer as the header
    // when the document is saved.
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 7;
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
  }
};

TEST_F(PrintPostMailTest, ThreeDocumentsGiveThreeMailsEachWithItsOwnPdf) {
  mail_tests::SmtpTestServer server;
  StartMailRun(server, 3);
  PressSendEach opener;
  SetEmailFormOpener(&opener);
  EXPECT_EQ(posting::MailSelectedDocuments(), QList<int>({1, 2, 3}));
  EXPECT_EQ(opener.shown, 3);
  // The program sent them itself: it says so for each and asks nothing.
  QStringList boxes;
  for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
  // The whole list is compared, so one question or error box more would fail the test just as a
  // missing confirmation would.
  EXPECT_EQ(boxes, QStringList(3, QStringLiteral("Messaggio inviato con successo!")));
  const QList<mail_tests::ReceivedSmtpMail> received = server.received();
  ASSERT_EQ(received.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].envelopeTo, QStringList{QStringLiteral("cliente%1@rossi.it").arg(i + 1)});
    const ReceivedMail mail = ParseMimeMessage(received[i].message);
    ASSERT_TRUE(mail.ok);
    // Exactly one attachment shows that the PDFs do not pile up from one mail to the next; it also
    // makes the index 0 below valid.
    ASSERT_EQ(mail.attachments.size(), 1) << i;
    EXPECT_TRUE(mail.attachments[0].fileName.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(mail.attachments[0].content.startsWith("%PDF"));
    // Compares with the mails before this one only: i = 2 is checked against 0 and 1, which makes
    // three pairs over the whole loop.
    for (int j = 0; j < i; ++j)
      EXPECT_NE(mail.attachments[0].fileName, ParseMimeMessage(received[j].message).attachments.value(0).fileName);
  }
  // The header in memory is that of the last document used, so number 2 is selected and read again
  // before its flag is tested. The mask looks at one bit and ignores the others of the field.
  documents::Doc().CurrentDocNumber = 2;
  documents::ReadCurrentDocumentHeader();
  EXPECT_EQ(documents::DocHeader().StampatoDoc3 & 4, 4) << "e-mailed";
}

TEST_F(PrintPostMailTest, TheExtraLayoutsTravelInTheMailOfTheirOwnDocument) {
  mail_tests::SmtpTestServer server;
  StartMailRun(server, 2);
  posting::PrintPostParameters().DocPrintModule6 = QStringLiteral("Copia");
  printing::PdpLayoutState copy = printing::DefaultLayout();
  // The extra layout needs three things: its name in the parameters, its file under the name of
  // slot 6, and its bit in extraLayoutFlags.
  printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(posting::LayoutSlotFile(6)), copy);
  posting::PrintPost().choices.extraLayoutFlags = 1;  // slot 6
  PressSendEach opener;
  SetEmailFormOpener(&opener);
  EXPECT_EQ(posting::MailSelectedDocuments(), QList<int>({1, 2}));
  const QList<mail_tests::ReceivedSmtpMail> received = server.received();
  ASSERT_EQ(received.size(), 2);
  QStringList names;
  for (const mail_tests::ReceivedSmtpMail& m : received) {
    const ReceivedMail mail = ParseMimeMessage(m.message);
    ASSERT_EQ(mail.attachments.size(), 2) << "the main layout and slot 6";
    for (const auto& attachment : mail.attachments) names.append(attachment.fileName);
  }
  // Two mails with two attachments give four names. Four must be left after duplicates go; a file
  // of document 1 sent again with document 2 would leave fewer.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 4) << "each mail its own document's files";
}

}  // namespace print_post_dialog_mail_test
