// "Controllo Accessi" cancelled on a new installation, as the user clicks it: neither "Annulla"
// of the administrator's prompt nor "Annulla" of the users window changes anybody's rights or
// turns access control on, and "Salvataggio Dati" then saves with no administrator asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "core/users.h"
#include "exchange/backup_data_save.h"
#include "exchange/forms/data_save_form.h"
#include "main_window_new_installation.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "shell/forms/users_form.h"
#include "shell/main_commands.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"

namespace access_control_cancel_test {

using testing_support::ModalScript;
using testing_support::On;

class AccessControlCancelTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  void SetUp() override {
    MainWindowOnNewInstallationTest::SetUp();
    core::InstallPasswordForm();
    exchange::InstallDataSaveForm();
  }
  // The later tests of the binary start the program without the windows these tests install.
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    core::SetNewPasswordPromptHandler(nullptr);
    exchange::InstallDataSaveDialog(nullptr);
    MainWindowOnNewInstallationTest::TearDown();
  }
  // "Utilità" > "Controllo Accessi", its windows driven by `steps`.
  static void openUsersControl(TForm1& main, std::vector<ModalScript::Step> steps) {
    const std::size_t count = steps.size();
    ModalScript script(std::move(steps));
    script.start();
    testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("ControlloAccessi"));
    EXPECT_EQ(script.done(), count) << "the windows stopped at step " << script.done();
  }
  // "Utilità" > "Salvataggio Dati": the folder typed into its first line, "Salva" clicked.
  void saveData(TForm1& main, const QString& folder) {
    bool opened = false;
    ModalScript script({On<exchange::TFormSavPer>([&](exchange::TFormSavPer& w) {
      opened = true;
      QLineEdit* line = w.Edits[0];
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Delete);
      QTest::keyClicks(line, folder);
      QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    })});
    script.start();
    testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("SalvataggioDati"));
    EXPECT_TRUE(opened) << "the data save window did not open";
  }
  // Nothing of the access control changed: nobody logs in, no users' file written, the shared
  // choice as the first start wrote it, "Metti in Pausa" hidden.
  void expectAccessUntouched(const QByteArray& sharedBefore) {
    EXPECT_FALSE(core::IsAccessControlOn());
    EXPECT_FALSE(core::SharedCustomisation().SharedAccessControl);
    EXPECT_EQ(core::Users().LoggedUserNumber, 0);
    EXPECT_FALSE(core::Users().AdministratorBoxTicked);
    EXPECT_FALSE(QFileInfo::exists(core::GetUsersFileName()));
    EXPECT_FALSE(QFileInfo::exists(core::GetUsersFileCopyName()));
    QByteArray shared;
    EXPECT_TRUE(core::ReadFileBytes(core::SharedCustomisationPath(), shared));
    EXPECT_EQ(shared, sharedBefore);
    EXPECT_FALSE(core::MenuItem(QStringLiteral("MettiInPausa")).visible);
  }
  QByteArray sharedFile() const {
    QByteArray bytes;
    EXPECT_TRUE(core::ReadFileBytes(core::SharedCustomisationPath(), bytes));
    return bytes;
  }
};

TEST_F(AccessControlCancelTest, CancelledUsersControlLeavesNothingAndTheSaveAsksNoAdministrator) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const QByteArray shared = sharedFile();

  // "Annulla" on the administrator's prompt: the user chose not to go on, and is told nothing.
  openUsersControl(main, {On<core::TFormPassWord>([](core::TFormPassWord& w) {
                     EXPECT_EQ(w.EditNome->text(), QStringLiteral("AMMINISTRATORE"));
                     QTest::mouseClick(w.ButtonAnnulla, Qt::LeftButton);
                   })});
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  expectAccessUntouched(shared);

  // The password typed, the users window shown, "Controllato" chosen and a user typed, then
  // "Annulla": nothing of it is kept.
  openUsersControl(main, {On<core::TFormPassWord>([](core::TFormPassWord& w) {
                            QTest::keyClicks(w.EditPassword, QStringLiteral("tolv rek"));
                            QTest::keyClick(w.EditPassword, Qt::Key_Return);
                          }),
                          On<core::TFormDatiPassword>([](core::TFormDatiPassword& w) {
                            // On its circle: the button spans the page, its caption does not.
                            QTest::mouseClick(w.RadioControllato, Qt::LeftButton, {},
                                              QPoint(8, w.RadioControllato->height() / 2));
                            EXPECT_TRUE(w.RadioControllato->isChecked());
                            w.StringGridUtente->item(0, core::ColLoginName)->setText(QStringLiteral("MARIO"));
                            QTest::mouseClick(w.ButtonAnnulla, Qt::LeftButton);
                          })});
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  expectAccessUntouched(shared);
  EXPECT_TRUE(core::Users().Users[1].LoginName.isEmpty());

  // The save asks nobody and says only that it is done.
  const QString folder = dataFolder() + QStringLiteral("Chiavetta/");
  ASSERT_NO_FATAL_FAILURE(saveData(main, folder));
  EXPECT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Salvataggio Dati terminato")});
  EXPECT_FALSE(QDir(folder).isEmpty());
  expectAccessUntouched(shared);
  EXPECT_TRUE(main.close());
}

// A wrong password is still refused, and says so.
TEST_F(AccessControlCancelTest, AWrongAdministratorPasswordIsRefusedAndSaysSo) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const QByteArray shared = sharedFile();
  bool usersWindow = false;
  QObject watch;  // ends the check below with the test when no window came
  ModalScript script({On<core::TFormPassWord>([&](core::TFormPassWord& w) {
    QTest::keyClicks(w.EditPassword, QStringLiteral("sbagliata"));
    QTest::keyClick(w.EditPassword, Qt::Key_Return);
    // The users window, were it to open, is seen and closed.
    QTimer::singleShot(0, &watch, [&usersWindow] {
      if (auto* form = qobject_cast<core::TFormDatiPassword*>(QApplication::activeModalWidget())) {
        usersWindow = true;
        form->reject();
      }
    });
  })});
  script.start();
  testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("ControlloAccessi"));
  EXPECT_EQ(script.done(), 1u);
  EXPECT_FALSE(usersWindow);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Accesso consentito al solo Amministratore")});
  expectAccessUntouched(shared);
  EXPECT_TRUE(main.close());
}

}  // namespace access_control_cancel_test
