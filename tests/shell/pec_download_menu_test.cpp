// "Scarica i Dati dalla pec" follows the certified-mail account as the user saves it in
// "Parametri" > "Configura ..." > "Pec": shown in the invoices' "Xml" menu and in the "Xml"
// button's list once the account has its incoming-mail server, hidden when it has none.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "einvoice/forms/email_form.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_sending.h"
#include "main_window_new_installation.h"
#include "shell/forms/main_menus.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/summary_filter.h"
#include "support/main_menu_clicks.h"
#include "support/own_process.h"

namespace pec_download_menu_test {

using testing_support::On;

class PecDownloadMenuTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  void SetUp() override {
    MainWindowOnNewInstallationTest::SetUp();
    einvoice::InstallEmailForm();
  }
  // The later tests of the binary start the program without the windows these tests install.
  void TearDown() override {
    einvoice::SetEmailFormOpener(nullptr);
    summaries::InstallSummaryFilterDialog(nullptr);
    MainWindowOnNewInstallationTest::TearDown();
  }
  // "Parametri" > "Configura ..." > "Pec": the account sent by SMTP, its incoming-mail server
  // typed (blank: none), "Salva Dati Account".
  void saveCertifiedAccount(TForm1& main, const QString& incomingServer) {
    bool saved = false;
    testing_support::ModalScript script({On<einvoice::TFormEmail>([&](einvoice::TFormEmail& f) {
      QTest::mouseClick(f.SendWay->button(einvoice::kSendBySmtp), Qt::LeftButton, {}, QPoint(8, 8));
      replaceText(f.Edit_Mail, QStringLiteral("amministrazione@pec.ferramentabianchi.example"));
      replaceText(f.Combo_HostSmtp->lineEdit(), QStringLiteral("smtps.pec.postaesempio.example"));
      replaceText(f.Edit_Username, QStringLiteral("amministrazione@pec.ferramentabianchi.example"));
      replaceText(f.Edit_Password, QStringLiteral("Segreta-2026"));
      replaceText(f.Combo_HostImap->lineEdit(), incomingServer);
      QTest::mouseClick(f.Button_SalvaAccount, Qt::LeftButton);
      saved = true;
    })});
    script.start();
    testing_support::ClickMainMenuItem(main, {QStringLiteral("Utilit_11"), QStringLiteral("Parametri_Util"),
                                              QStringLiteral("Parametri_Configura"), QStringLiteral("Configura_Pec")});
    ASSERT_TRUE(saved) << "the account window did not open";
    EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("I parametri sono stati salvati")});
    port.clear();
  }
  static void replaceText(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // The item as the user finds it: "Vendite" > the invoices > "Xml" opened by clicks.
  static bool shownInXmlMenu(TForm1& main) {
    QMenu* xml = testing_support::OpenMainMenu(main, {QStringLiteral("Vendite_2"), QStringLiteral("Vendite_Doc1"),
                                                      QStringLiteral("FattureElettroniche1_Vend")});
    if (!xml) return false;
    QAction* item = core::MainMenuAction(main, QStringLiteral("Xml_ScaricaPec"));
    const bool shown = item && xml->actions().contains(item) && item->isVisible();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
    return shown;
  }
};

TEST_F(PecDownloadMenuTest, TheDownloadFollowsTheIncomingServerOfTheSavedAccount) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));

  ASSERT_NO_FATAL_FAILURE(saveCertifiedAccount(main, QStringLiteral("imaps.pec.postaesempio.example")));
  EXPECT_EQ(einvoice::MailAccountOfKind(1).imapHost, QStringLiteral("imaps.pec.postaesempio.example"));
  EXPECT_TRUE(shownInXmlMenu(main));
  EXPECT_TRUE(core::MenuItem(QStringLiteral("PopupFE_ScaricaPec")).visible);
  // Refreshed again (as after "Dati Sistema"), the menus keep it.
  core::RefreshNetworkMenus();
  EXPECT_TRUE(shownInXmlMenu(main));

  ASSERT_NO_FATAL_FAILURE(saveCertifiedAccount(main, QString()));
  EXPECT_FALSE(shownInXmlMenu(main));
  EXPECT_FALSE(core::MenuItem(QStringLiteral("PopupFE_ScaricaPec")).visible);
  EXPECT_TRUE(main.close());
}

// The command opens the documents' chooser under its own name; "Annulla" there reads nothing.
TEST_F(PecDownloadMenuTest, TheChooserBeforeTheDownloadIsNamedAfterTheCommand) {
  if (!testing_support::InOwnProcess()) return;
  summaries::InstallSummaryFilterForm();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_NO_FATAL_FAILURE(saveCertifiedAccount(main, QStringLiteral("imaps.pec.postaesempio.example")));
  QString title = QStringLiteral("not opened");
  testing_support::ModalScript chooser({On<summaries::TFormRiepDt>([&](summaries::TFormRiepDt& f) {
    title = f.windowTitle();
    QTest::mouseClick(f.Annulla, Qt::LeftButton);
  })});
  chooser.start();
  testing_support::ClickMainMenuItem(
      main, {QStringLiteral("Vendite_2"), QStringLiteral("Vendite_Doc1"), QStringLiteral("FattureElettroniche1_Vend"),
             QStringLiteral("Xml_ScaricaPec")});
  EXPECT_EQ(chooser.done(), 1u);
  EXPECT_EQ(title, QStringLiteral("Scarica i Dati dalla pec"));
  EXPECT_EQ(port.messageTexts(), QStringList{});
  EXPECT_TRUE(main.close());
}

}  // namespace pec_download_menu_test
