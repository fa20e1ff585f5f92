// A letter's text taken as a mail's message: "Modelli" in the mail window to a client opens the
// letters window on that client, and "Scegli testo x email" puts the merged letter in the text.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/rich_text.h"
#include "core/text_file.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/mail_sending.h"
#include "letter_clients.h"
#include "setup/forms/letter_binders_form.h"
#include "setup/forms/word_processor_form.h"
#include "setup/letter_binders.h"
#include "setup/word_processor.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class LetterTextForMailTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    clients_ = letter_tests::LetterClients({"Ferramenta Alfa srl", "Bianchi Forniture snc", "Gamma Edilizia spa"});
    // Two models of the clients' binder A: the one chosen merges the client's name.
    writeModel(QStringLiteral("Sollecito pagamento.mlc"),
               QStringLiteral("Spett. {{202*Ragione_Sociale}}, attendiamo il saldo della fattura."));
    writeModel(QStringLiteral("Auguri.mlc"), QStringLiteral("Buone feste da tutti noi."));
    setup::LetterBinders().SearchText.clear();
    einvoice::InstallEmailForm();
    setup::InstallLetterBindersForm();
    setup::InstallWordProcessorForm();
  }
  void TearDown() override {
    setup::InstallWordProcessorWindow(nullptr);
    setup::InstallLettersWindow(nullptr);
    einvoice::SetEmailFormOpener(nullptr);
    FormsTest::TearDown();
  }
  static void writeModel(const QString& name, const QString& text) {
    QTextDocument model;
    QTextCursor(&model).insertText(text);
    ASSERT_TRUE(core::WriteFileBytes(core::WorkingFolders().ArchivesFolder.file(name), core::WriteRichText(model)));
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  static void clickModel(setup::TFormWriteDoc& letters, const QString& title) {
    const QList<QListWidgetItem*> found = letters.ListModels->findItems(title, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << title.toStdString();
    QTest::mouseClick(letters.ListModels->viewport(), Qt::LeftButton, {},
                      letters.ListModels->visualItemRect(found.first()).center());
  }
  static QPushButton* buttonNamed(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
  }
  storage::PuntElem client(int index) const {
    storage::PuntElem e = clients_->PE;
    for (int i = 0; i < index; ++i) e = e->Psucc;
    return e;
  }

  storage::PArchivio clients_ = nullptr;
};

// The mail to the second client: "Modelli" closed with "Chiudi" leaves the text as it was;
// "Modelli" again, the reminder clicked and "Scegli testo x email" puts the letter merged for
// that client (not the archive's current one) in the text, and the current client comes back.
TEST_F(LetterTextForMailTest, ModelliTakesTheLetterOfTheMailsClientAsTheText) {
  const QString typed = QStringLiteral("Buongiorno,");
  QString body;
  bool shown = false;
  ModalScript script({On<einvoice::TFormEmail>([&](einvoice::TFormEmail& mail) {
    shown = !mail.Button_Modelli->isHidden();
    mail.RichEdit_Testo->setPlainText(typed);
    EXPECT_TRUE(testing_support::SaveFormShot(mail, QStringLiteral("TFormEmail_Client")));
    EXPECT_EQ(testing_support::CutTexts(mail), "");
    ModalScript letters({On<setup::TFormWriteDoc>([&](setup::TFormWriteDoc& w) {
                           EXPECT_FALSE(w.ButtonEmail->isHidden());
                           clickModel(w, QStringLiteral("Sollecito Pagamento"));
                           click(buttonNamed(w, QStringLiteral("Chiudi")));
                         }),
                         On<setup::TFormWriteDoc>([&](setup::TFormWriteDoc& w) {
                           EXPECT_EQ(w.GroupModels->title(), QStringLiteral(" Modelli raccoglitore A "));
                           EXPECT_TRUE(w.GroupPreview->isHidden()) << "one letter: the mail's client";
                           clickModel(w, QStringLiteral("Sollecito Pagamento"));
                           EXPECT_TRUE(w.ButtonEmail->isEnabled());
                           EXPECT_TRUE(testing_support::SaveFormShot(w, QStringLiteral("TFormWriteDoc_Email")));
                           EXPECT_EQ(testing_support::CutTexts(w), "");
                           click(w.ButtonEmail);
                         })});
    letters.start();
    click(mail.Button_Modelli);
    EXPECT_EQ(mail.RichEdit_Testo->toPlainText(), typed) << "no text chosen: the message stays";
    click(mail.Button_Modelli);
    EXPECT_EQ(letters.done(), 2u) << "the letters window did not open";
    body = mail.RichEdit_Testo->toPlainText();
    mail.reject();
  })});
  script.start();
  storage::OpenRecordEmail(clients_, client(1), QStringLiteral("info@c2.it"));
  ASSERT_EQ(script.done(), 1u) << "the mail window did not open";
  EXPECT_TRUE(shown) << "\"Modelli\" shown for a mail to a client";
  EXPECT_EQ(body, QStringLiteral("Spett. Bianchi Forniture snc, attendiamo il saldo della fattura."));
  EXPECT_EQ(clients_->PElemtr, client(0)) << "the archive's current client put back";
}

// A mail written for no record has no letter to merge: no "Modelli".
TEST_F(LetterTextForMailTest, AMailOfNoRecordHasNoModelli) {
  einvoice::EmailSession s = einvoice::PrepareEmailSession({.to = QStringLiteral("info@c2.it")});
  einvoice::TFormEmail form(s);
  EXPECT_TRUE(form.Button_Modelli->isHidden());
  EXPECT_EQ(einvoice::ChooseLetterTextForMail(s), std::nullopt);
}

}  // namespace
