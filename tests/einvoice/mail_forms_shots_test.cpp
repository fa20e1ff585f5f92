// The mail window and the signing and sending wizard, offscreen with the data of a real sending.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <vector>

#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/forms/signing_wizard_form.h"
#include "einvoice/mail_sending.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "entry/email_texts.h"
#include "support/form_shots.h"
#include "support/kept_window_size.h"

namespace {

using namespace einvoice;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Opens the mail window and the signing and sending wizard on prepared data, saves pictures of
// them, and checks which controls show and whether their texts fit. SetUp leaves a complete
// certified account, the header of invoice 12 and an XML file on disk. A test then prepares a
// session or a wizard, changes it where needed and builds the form on it, in that order. The tests
// of typing and clicking also show the form, since they work through real focus changes.
class MailFormsShotsTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    MailAccount& pec = MailAccountOfKind(1);
    pec.sendWay = kSendBySmtp;
    pec.smtpHost = QStringLiteral("smtps.pec.aruba.it");
    pec.imapHost = QStringLiteral("imaps.pec.aruba.it");
    pec.userName = pec.senderAddress = QStringLiteral("amministrazione@pec.rossisrl.it");
    pec.senderName = QStringLiteral("Rossi Srl");
    SetPlainMailPassword(pec, QStringLiteral("Segreta!2026"));
    pec.smtpTlsUse = pec.imapTlsUse = kImplicitTls;
    documents::DocHeader().NUM_FATT = 12;
    documents::DocHeader().ALFN_FATT2 = QStringLiteral("12");
    documents::DocHeader().DestFattNom1 = QStringLiteral("Bianchi Forniture Industriali Srl");
    // The file has to exist on disk: the attachment buttons appear only for a path that leads to a
    // file.
    xmlPath = writeFile(QStringLiteral("FattureEl/IT01234567890_00012.xml"), "<FatturaElettronica/>");
  }
  QString xmlPath;
};

TEST_F(MailFormsShotsTest, CertifiedMailReadyToSend) {
  // The request is filled by position, so the empty braces keep the places of members left at
  // their defaults. The attachment list closes its path with a bar, and the 1 before the document
  // is the account kind, certified mail.
  EmailSession s = PrepareEmailSession(
      {QStringLiteral("sdi01@pec.fatturapa.it"),
       {},
       {},
       QStringLiteral("Invio Fattura Elettronica N. 12-2026"),
       QStringLiteral("Invio Fattura Elettronica Documento N.0012 Anno 2026 di Bianchi Forniture Industriali Srl"),
       xmlPath + u'|',
       {},
       false,
       false,
       1,
       {1, 2026, 0, 12}});  // the invoice whose e-invoice is sent: its kind's parameters rule Cc and Ccn
  TFormEmail form(s);
  // The size is set before the picture and the check for cut texts, because what fits depends on
  // it.
  form.resize(820, 600);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Posta Elettronica Certificata (pec)"));
  // The form has not been shown yet, so isVisible() would be false for every control; isHidden()
  // tells the ones the form itself has hidden.
  EXPECT_TRUE(form.GroupBox_TastiRapidi->isHidden());  // quick texts: ordinary mail only
  EXPECT_TRUE(form.Edit_Cc->isHidden());               // no Cc asked by the parameters
  EXPECT_EQ(form.GroupBox_Allegati->title(), QStringLiteral(" Allegati SMTP personalizzabile "));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormEmail")));
  EXPECT_EQ(CutTexts(form), "");

  form.PageControl1->setCurrentIndex(1);
  // The copy for another station carries the password: only while the account is being changed.
  EXPECT_TRUE(form.Button_CopiaDati->isHidden());
  // setChecked() sends toggled but not clicked, so the form has to follow the state of the box for
  // the checks below to hold.
  form.CheckBox_Modifica->setChecked(true);
  EXPECT_FALSE(form.Button_CopiaDati->isHidden());
  EXPECT_FALSE(form.GroupBox_Imap->isHidden());
  EXPECT_EQ(form.Edit_Password->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(form.Button_Invia->isHidden());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormEmail_Account")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(MailFormsShotsTest, OrdinaryMailWithQuickTexts) {
  EmailSession s =
      PrepareEmailSession({QStringLiteral("ufficio.acquisti@bianchi.it"),
                           QStringLiteral("contabilita@rossisrl.it"),
                           {},
                           QStringLiteral("Offerta materiali"),
                           QStringLiteral("Buongiorno,\nin allegato l'offerta richiesta.\nCordiali saluti"),
                           {},
                           {},
                           true,
                           false,
                           0});
  // The definitions are pairs of file and label separated by bars, and button i takes pair i
  // counted from 0: QuickButtons[1] gets "/dati/Offerta.Tem" and shows "Offerta". They are put in
  // the session before the form is built on it.
  s.quickTexts = QStringLiteral("/dati/Sollecito.Tem|Sollecito|/dati/Offerta.Tem|Offerta|||||||");
  TFormEmail form(s);
  form.resize(820, 600);
  EXPECT_FALSE(form.GroupBox_TastiRapidi->isHidden());
  EXPECT_FALSE(form.Button_Salta->isHidden());
  EXPECT_EQ(form.QuickButtons[1]->text(), QStringLiteral("Offerta"));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormEmail_Mail")));
  EXPECT_EQ(CutTexts(form), "");
}

// A mail-text file read with "Leggi" gives the quick-text buttons its own definitions.
TEST_F(MailFormsShotsTest, ATextsFileReadGivesTheQuickButtonsItsOwnTexts) {
  const QString path = dataFolder() + QStringLiteral("Promemoria.Tem");
  // Set before the file is saved, and different from what the session is given below, so the
  // buttons tell which of the two sets they show.
  entry::EmailTexts().EmailQuickTextDefinitions = QStringLiteral("/dati/Promemoria.Tem|Promemoria|||||||||");
  QTextDocument body;
  body.setPlainText(QStringLiteral("Gentile cliente,\nle ricordiamo la scadenza."));
  ASSERT_TRUE(entry::SaveEmailTexts(path, {.subject = QStringLiteral("Promemoria scadenza")}, body));
  EmailSession s = PrepareEmailSession({QStringLiteral("amministrazione@bianchi.it")});
  s.quickTexts = QStringLiteral("/dati/Sollecito.Tem|Sollecito|/dati/Offerta.Tem|Offerta|||||||");
  TFormEmail form(s);
  form.show();
  QPushButton* read = nullptr;
  // The button is found by its text. If none carries it, the assert below stops the test before a
  // null pointer is clicked.
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Leggi")) read = b;
  ASSERT_NE(read, nullptr);
  core::Customisation().FileDialogsEnabled = true;  // the system's file dialog, answered by the port
  // The answer is queued before the click, because the click itself opens the dialog and waits for
  // the file.
  port.chooseNextFile(path);
  QTest::mouseClick(read, Qt::LeftButton);
  EXPECT_EQ(form.Edit_Oggetto->text(), QStringLiteral("Promemoria scadenza"));
  EXPECT_EQ(form.QuickButtons[0]->text(), QStringLiteral("Promemoria"));
  EXPECT_EQ(form.QuickButtons[0]->toolTip(), QStringLiteral("/dati/Promemoria.Tem"));
  // This button showed "Offerta" before. The definitions read have one pair only, so it falls back
  // to "...": the new set replaces the old one whole instead of being merged into it.
  EXPECT_EQ(form.QuickButtons[1]->text(), QStringLiteral("..."));
}

// The mail window closed with "Chiudi" keeps the size the user gave it: the next run opens it
// at that size.
TEST_F(MailFormsShotsTest, SizeKeptForTheNextRun) {
  testing_support::ExpectSizeKeptForTheNextRun(
      [](const testing_support::WindowUse& use) {
        // Session and form are built inside the callback and destroyed when it returns, so a size
        // found by a later use cannot come from a form still alive.
        EmailSession s = PrepareEmailSession({QStringLiteral("ufficio.acquisti@bianchi.it"),
                                              {},
                                              {},
                                              QStringLiteral("Offerta"),
                                              {},
                                              {},
                                              {},
                                              false,
                                              false,
                                              0});
        TFormEmail form(s);
        use(form);
      },
      QSize(40, -30));
}

// A path typed into the attachments is taken when the user leaves the list: "Anteprima" and the
// buttons that work on the first attachment appear only for a file that exists.
TEST_F(MailFormsShotsTest, ATypedAttachmentIsTakenWhenTheListIsLeft) {
  EmailSession s = PrepareEmailSession(
      {QStringLiteral("ufficio.acquisti@bianchi.it"), {}, {}, QStringLiteral("Fattura"), {}, {}, {}, false, false, 0});
  TFormEmail form(s);
  form.show();
  // The focus checks need an active window: QApplication::focusWidget() gives null while no window
  // of the program is active.
  form.activateWindow();
  QApplication::processEvents();
  // Reads the four buttons afresh at each call, so the same comparison serves before the typing,
  // during it and after the list is left.
  const auto shown = [&form] {
    return std::vector<bool>{!form.Button_Anteprima->isHidden(), !form.Button_NomeAllegato->isHidden(),
                             !form.Button_Svuota->isHidden(), !form.Button_CopiaAllegato->isHidden()};
  };
  EXPECT_EQ(shown(), std::vector<bool>(4, false));
  // A text editor gets its mouse events on the viewport, while the keyboard focus goes to the
  // editor itself, as the next check confirms.
  QTest::mouseClick(form.Memo_Allegati->viewport(), Qt::LeftButton);
  // Without the focus in the list, the later click on the subject would not count as leaving it,
  // and the last check would fail for another reason.
  ASSERT_EQ(QApplication::focusWidget(), form.Memo_Allegati);
  QTest::keyClicks(form.Memo_Allegati, xmlPath);
  EXPECT_EQ(shown(), std::vector<bool>(4, false));  // still in the list
  QTest::mouseClick(form.Edit_Oggetto, Qt::LeftButton);
  EXPECT_EQ(shown(), std::vector<bool>(4, true));
}

// A certified mail of a past year's invoice: the invoice's file typed into the list is sent as its
// signed copy, looked for by the invoice's year, not the working year.
TEST_F(MailFormsShotsTest, ATypedInvoiceOfAPastYearIsSentAsItsSignedCopy) {
  const QString folder = dataFolder() + QStringLiteral("Xml/");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Anno_2024")));
  // The signed copy lies in Xml itself, while the path typed below is in Xml/Anno_2024, where no
  // file is made. The expected result is therefore not just the typed path with ".p7m" added.
  const QString signedCopy = folder + QStringLiteral("IT01234567890_00007.xml.p7m");
  ASSERT_TRUE(core::WriteTextLines(signedCopy, {QStringLiteral("firmato")}));
  EmailRequest r{
      QStringLiteral("sdi01@pec.fatturapa.it"), {}, {}, QStringLiteral("Fattura"), {}, {}, {}, false, false, 1};
  // Year 2024 and number 7 agree with the folder and the file name typed below; the year of this
  // document is what the search has to go by.
  r.document = {1, 2024, 0, 7};
  EmailSession s = PrepareEmailSession(r);
  TFormEmail form(s);
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(form.Memo_Allegati->viewport(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), form.Memo_Allegati);
  QTest::keyClicks(form.Memo_Allegati, folder + QStringLiteral("Anno_2024/IT01234567890_00007.xml"));
  QTest::mouseClick(form.Edit_Oggetto, Qt::LeftButton);
  // The whole text of the list is compared, so the signed copy must take the place of the typed
  // path and not be added after it.
  EXPECT_EQ(form.Memo_Allegati->toPlainText(), signedCopy);
}

TEST_F(MailFormsShotsTest, WizardSendingPageAndSettings) {
  // The settings go by line position, and the empty strings keep the places: the fifth line is the
  // signing program, the eleventh the address the invoice is sent to. They are written before the
  // wizard is opened.
  ASSERT_TRUE(core::WriteTextLines(WizardSettingsPath(), {"1", "", "", "", "/opt/firma/firmaxml", "", "", "", "", "",
                                                          "sdi01@pec.fatturapa.it", "1"}));
  // The second argument chooses the step the wizard opens at: 8 is the sending here, 1 the signing
  // further down.
  SendWizard w = OpenWizardOf(documents::CurrentDocumentValue(), 8);
  // This .p7m file is not created in the test: a name in sendFile is enough for the send button to
  // be enabled.
  w.sendFile = xmlPath + QStringLiteral(".p7m");
  TFormF23Xml form(w);
  form.resize(860, 450);
  EXPECT_EQ(form.Button_Invia->text(), QStringLiteral("Apri gestore interno per invio pec"));
  EXPECT_TRUE(form.Button_Invia->isEnabled());
  EXPECT_FALSE(form.Button_Inviato->isHidden());
  EXPECT_TRUE(form.Button_Firma->isHidden());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormF23Xml")));
  EXPECT_EQ(CutTexts(form), "");

  SendWizard signing = OpenWizardOf(documents::CurrentDocumentValue(), 1);
  // The signing step takes its file from signFile, not from sendFile, and this is set before the
  // form is built.
  signing.signFile = xmlPath;
  TFormF23Xml signForm(signing);
  signForm.resize(860, 450);
  EXPECT_EQ(signForm.Button_Firma->text(), QStringLiteral("Apri programma per la Firma digitale"));
  EXPECT_FALSE(signForm.Button_Archivia->isHidden());
  EXPECT_TRUE(SaveFormShot(signForm, QStringLiteral("TFormF23Xml_Firma")));
  EXPECT_EQ(CutTexts(signForm), "");
}

}  // namespace
