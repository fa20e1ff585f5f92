// "Invia documento per @mail" from the print window of a new installation, through a real SMTP
// server on the loopback address: an invoice's mail proposes the invoice's texts and a delivery
// note's the delivery note's, their bodies signed with the company's data lines, and each PDF sent
// lands in the historical archive of its own kind; on a fresh start with no document shown, as
// after a quote or an invoice was shown in the editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <string>

#include "core/working_folders.h"
#include "einvoice/mail_sending.h"
#include "mail_test_servers.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "shell/main_commands.h"
#include "support/document_values.h"
#include "support/fresh_installation_test.h"
#include "support/shown_document.h"

namespace mail_texts_of_mailed_kind_test {

using namespace einvoice;

// The mail form as the user sees it when it opens, then "Invia".
class RecordAndSend : public EmailFormOpener {
 public:
  void exec(EmailSession& session) override {
    subjects << session.subject;
    bodies << session.body;
    attachments << session.attachments;
    PressSend(session);
  }
  QStringList subjects, bodies, attachments;
};

class MailTextsOfMailedKindTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // The mail goes to the test server instead of the installation's mail program.
    const QString started =
        mail_tests::StartServerForAccount(server, 0, QStringLiteral("vendite@ferramentabianchi.it"));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_NE(testing_support::SaveClientRecord(7), nullptr);
    // Saved as values: the editing session shows nothing.
    for (const documents::DocumentRef& ref :
         {documents::DocumentRef{1, 2026, 0, 1}, documents::DocumentRef{1, 2026, 0, 2},
          documents::DocumentRef{2, 2026, 0, 1}, documents::DocumentRef{4, 2026, 0, 1}})
      ASSERT_NO_FATAL_FAILURE(testing_support::SaveDocumentValue(ref, [](documents::Rec_TestFatt2v& h) {
        h.DestFattNom1 = QStringLiteral("Edilizia Moretti S.r.l.");
        h.DestMercNom = QStringLiteral("ufficio@ediliziamoretti.it");
        h.TOT_FATTURA = 122;
      }));
    posting::InstallPrintPostDialogForm();
    SetEmailFormOpener(&opener);
  }
  void TearDown() override {
    SetEmailFormOpener(nullptr);
    posting::InstallPrintPostWindow({});
    FreshInstallationTest::TearDown();
  }
  // "Vendite" -> the kind's menu -> "Invia documento per @mail": the print window opens on the
  // kind's last document and "Invia Email" is pressed, then "Chiudi".
  void mailLastDocument(int kind) {
    testing_support::ModalScript script({testing_support::On<posting::TFormFattSt>([](posting::TFormFattSt& f) {
      f.Button_Email->click();
      f.BitBtn2->click();
    })});
    script.start();
    const QString item = QStringLiteral("Vendite_Doc%1_Mail").arg(kind);
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    EXPECT_EQ(script.done(), 1u) << "the print window did not open";
  }

  mail_tests::SmtpTestServer server;
  RecordAndSend opener;
};

TEST_F(MailTextsOfMailedKindTest, EachMailProposesItsOwnKindsTextsAndArchivesItsPdfByItsKind) {
  const QString exchange = core::WorkingFolders().ExchangeFolder.path();
  // The body every document mail of a client proposes: its sentence, the greeting, the (empty)
  // signature lines, the rule and the company's data lines as the company window stored them.
  const QString sentence =
      QStringLiteral("Con la presente Le invio in allegato il documento relativo al Suo ultimo acquisto.");
  const QString body = QStringLiteral("Gentile Cliente,\n") + sentence +
                       QStringLiteral(
                           "\n\nCordiali saluti.\n\n\n\n\n__________________________\nFerramenta Bianchi "
                           "S.r.l.\nVia Roma 15 - 20121 Milano (MI)\n\n\n\n\n\n\n");
  struct Mailed {
    int kind;
    const char* word;     // the kind in the subject
    const char* archive;  // the historical archive of the kind, beside the PDF
    std::string pdf;      // the attachment's name
  };
  const Mailed mailed[] = {
      {1, "Fattura", "Archivio Storico Fatture Emesse", "Fattura 2026 2 Edilizia Moretti Srl - 10 12 2026.pdf"},
      {2, "DdT", "Archivio Storico DdT di Vendita", "DdT 2026 1 Edilizia Moretti Srl - 10 12 2026.pdf"}};
  const testing_support::ShownBefore shownBefore[] = {{"no document shown", {}},
                                                      {"a quote shown in the editor", {4, 2026, 0, 1}},
                                                      {"an invoice shown in the editor", {1, 2026, 0, 1}}};
  int sent = 0;
  for (const testing_support::ShownBefore& shown : shownBefore) {
    SCOPED_TRACE(shown.name);
    ASSERT_TRUE(testing_support::ShowInEditor(shown));
    for (const Mailed& m : mailed) {
      SCOPED_TRACE(m.word);
      opener = RecordAndSend{};
      port.clear();
      mailLastDocument(m.kind);
      ASSERT_EQ(opener.subjects.size(), 1);
      ASSERT_EQ(opener.attachments.size(), 1);
      const QFileInfo pdf(opener.attachments[0]);
      EXPECT_EQ(pdf.absolutePath() + u'/', exchange);
      // The document's name with one blank between its words, as "-> PDF" proposes it.
      EXPECT_EQ(pdf.fileName().toStdString(), m.pdf);
      EXPECT_EQ(opener.subjects[0].toStdString(),
                QStringLiteral("Invio %1 in Pdf (%2)").arg(QLatin1String(m.word), pdf.baseName()).toStdString());
      EXPECT_EQ(opener.bodies[0].toStdString(), body.toStdString());
      EXPECT_EQ(server.received().size(), ++sent);
      QStringList boxes;
      for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
      EXPECT_EQ(boxes, QStringList{QStringLiteral("Messaggio inviato con successo!")});
      // The PDF sent is moved into its own kind's archive, and into no other.
      EXPECT_FALSE(pdf.exists());
      const QString archived = exchange + QLatin1String(m.archive) + u'/' + pdf.fileName();
      EXPECT_TRUE(QFileInfo::exists(archived)) << archived.toStdString();
      QStringList archives = QDir(exchange).entryList({QStringLiteral("Archivio Storico*")}, QDir::Dirs);
      archives.removeAll(QLatin1String(m.archive));
      for (const QString& other : archives)
        EXPECT_FALSE(QFileInfo::exists(exchange + other + u'/' + pdf.fileName())) << other.toStdString();
      ASSERT_TRUE(QFile::remove(archived));
    }
  }
}

}  // namespace mail_texts_of_mailed_kind_test
