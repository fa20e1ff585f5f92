// "Stampa documento" sending invoices by e-mail and by certified mail through a real SMTP server on
// the loopback address, on a fresh installation whose invoices post when they are sent: only the
// documents really sent are marked and posted, each once; one passed by with "Salta" in the mail
// form, or whose certified mail the user gave up, is neither.
#include <QFileInfo>
#include <QTest>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_sending.h"
#include "einvoice/mail_test_servers.h"
#include "einvoice/mime_mail.h"
#include "einvoice/signing_wizard.h"
#include "posting/forms/print_post_dialog_form.h"
#include "print_post_fixture.h"
#include "support/kind_parameters_fixture.h"
#include "support/modal_script.h"

namespace print_window_mail_test {

using einvoice::TFormEmail;
using posting::TFormFattSt;
using testing_support::ModalScript;
using testing_support::On;

class PrintWindowMailTest : public print_post_fixture::PrintPostRunTest {
 protected:
  void TearDown() override {
    einvoice::SetEmailFormOpener(nullptr);
    posting::InstallPrintPostWindow({});
    PrintPostRunTest::TearDown();
  }
  // Invoices 1..3 to client 7, each with its own address for the mail.
  void saveInvoices() {
    for (int n = 1; n <= 3; ++n)
      SaveInvoice(n, 12, 12, 1,
                  [n] { documents::DocHeader().DestMercNom = QStringLiteral("cliente%1@rossi.it").arg(n); });
    documents::ClearDocumentHeader();  // the session on a new document
  }
  // The mails that reached the server, by their recipients.
  QStringList recipients() const {
    QStringList to;
    for (const mail_tests::ReceivedSmtpMail& m : server.received()) to << m.envelopeTo.join(u',');
    return to;
  }
  // For each of invoices 1..3: its e-mail or certified-mail mark and its posting marks.
  static QList<std::pair<int, int>> marks(int sentBit) {
    QList<std::pair<int, int>> all;
    for (int n = 1; n <= 3; ++n) {
      const documents::FILEKEY_TESTFATT2f key = StoredKey(n);
      all.append({key.StampatoDoc3 & sentBit, key.ScaricatoMag});
    }
    return all;
  }
  static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

  mail_tests::SmtpTestServer server;
};

// "Email" over invoices 1 to 3 from the window, the mail form sending the first, passed by with
// "Salta" for the second and sending the third: two mails leave, the first and third invoice are
// marked and posted once each, the second is neither.
TEST_F(PrintWindowMailTest, EMailPostsTheInvoicesSentAndNotTheOneSkipped) {
  const QString started = mail_tests::StartServerForAccount(server, 0, QStringLiteral("vendite@ferramentabianchi.it"));
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  ASSERT_NO_FATAL_FAILURE(saveInvoices());
  einvoice::InstallEmailForm();
  posting::InstallPrintPostWindow([](const posting::PrintPostOpening& opening) {
    TFormFattSt form(opening);
    form.RunOpening();
  });
  std::size_t mailForms = 0;
  ModalScript script({On<TFormFattSt>([&](TFormFattSt& f) {
    QTest::mouseClick(f.RadioButton4, Qt::LeftButton, {}, QPoint(8, f.RadioButton4->height() / 2));
    ASSERT_TRUE(f.RadioButton4->isChecked());
    for (QSpinBox* number : {f.SpinEdit1, f.SpinEdit2}) {
      number->selectAll();
      QTest::keyClicks(number, QString::number(number == f.SpinEdit1 ? 1 : 3));
    }
    ModalScript mails({On<TFormEmail>([](TFormEmail& m) { click(m.Button_Invia); }), On<TFormEmail>([](TFormEmail& m) {
                         EXPECT_FALSE(m.Button_Salta->isHidden()) << "offered for every document but the last";
                         click(m.Button_Salta);
                       }),
                       On<TFormEmail>([](TFormEmail& m) {
                         EXPECT_TRUE(m.Button_Salta->isHidden()) << "the last document";
                         click(m.Button_Invia);
                       })});
    mails.start();
    click(f.Button_Email);
    mailForms = mails.done();
    click(f.BitBtn2);
  })});
  script.start();
  posting::RunDocumentPrintDialog({.kind = 1, .number = 1, .purpose = posting::PrintPurpose::Print});
  ASSERT_EQ(script.done(), 1u) << "the print window did not open";
  EXPECT_EQ(mailForms, 3u);
  EXPECT_EQ(recipients(), (QStringList{QStringLiteral("cliente1@rossi.it"), QStringLiteral("cliente3@rossi.it")}));
  QStringList boxes;
  for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
  EXPECT_EQ(boxes, QStringList(2, QStringLiteral("Messaggio inviato con successo!")));
  // The e-mail mark and every posting of a new installation's invoices, only where sent.
  EXPECT_EQ(marks(4), (QList<std::pair<int, int>>{{4, 15}, {0, 0}, {4, 15}}));
  EXPECT_EQ(Postings(6, 12).size(), 2) << "each invoice sent posted once";
  EXPECT_EQ(Deadlines(), 2);
}

// "Invio pec" over invoices 1 to 3 with invoices that post on certified mail (and not on e-mail): the first and third
// go through the program's own certified-mail form; the second has no e-invoice file and the user
// does not send it without one. Each invoice sent is posted once, after the run, and the second
// is not.
TEST_F(PrintWindowMailTest, CertifiedMailPostsEachInvoiceSentOnceAndNoOther) {
  const QString started =
      mail_tests::StartServerForAccount(server, 1, QStringLiteral("amministrazione@pec.ferramentabianchi.it"));
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  // The invoices post when sent by certified mail, what this test is about, and not when sent by
  // e-mail: the certified mail posts by its own switch.
  ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(1, [](documents::DocumentParameters& p) {
    p.DocPostOnPec = true;
    p.DocPostOnMail = false;
  }));
  ASSERT_NO_FATAL_FAILURE(saveInvoices());
  ASSERT_TRUE(core::WriteTextLines(einvoice::WizardSettingsPath(),
                                   {"", "", "", "", "", "", "", "", "", "", "sdi01@pec.fatturapa.it", "1"}));
  for (int n : {1, 3}) {
    const QString xml = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT02345670125_0000%1.xml").arg(n));
    ASSERT_TRUE(core::WriteFileBytes(xml, "<p:FatturaElettronica versione=\"FPR12\"/>"));
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, n});
    ASSERT_TRUE(read);
    einvoice::RecordEInvoiceEmissionOf(read.document->ref, read.document->head(),
                                       documents::ReadDocumentParametersOf(1, 0).DocAlphanumericNumber, xml,
                                       QStringLiteral("Fattura"), {});
  }
  struct PressSend : einvoice::EmailFormOpener {
    void exec(einvoice::EmailSession& session) override { einvoice::PressSend(session); }
  } opener;
  einvoice::SetEmailFormOpener(&opener);
  port.answerNext(2);  // invoice 2: "Manca la FE da allegare alla pec, procedo ugualmente": No
  posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Pec});
  Select(1, 3);
  EXPECT_EQ(posting::SendSelectedByPec(), (QList<int>{1, 3}));
  EXPECT_EQ(recipients(), QStringList(2, QStringLiteral("sdi01@pec.fatturapa.it")));
  QStringList boxes;
  for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
  const QString sent =
      QStringLiteral("Messaggio inviato con successo!\nControllare successivamente sulla pec la ricevuta di consegna");
  EXPECT_EQ(boxes,
            (QStringList{sent, QStringLiteral("Attenzione: Manca l’allegato"),
                         QStringLiteral("Manca la FE da allegare alla pec, procedo ugualmente con l’invio"), sent}));
  EXPECT_EQ(marks(8), (QList<std::pair<int, int>>{{8, 15}, {0, 0}, {8, 15}}));
  EXPECT_EQ(Postings(6, 12).size(), 2) << "each invoice sent posted once";
  EXPECT_EQ(Deadlines(), 2);
}

}  // namespace print_window_mail_test
