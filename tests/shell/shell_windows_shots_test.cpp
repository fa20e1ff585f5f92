// Pictures of the program shell's windows filled as a shop would fill them: the login prompt, the
// users and rights form on each page, the working-folder dialog and the main window. Each is
// saved to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "shell/forms/users_form.h"
#include "shell/forms/working_folder_form.h"
#include "support/form_shots.h"
#include "support/users_fixture.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class ShellShotsTest : public users_testing::UsersTest {
 protected:
  // Three users of a small shop, each with a note, a password and rights of their own.
  static void defineShopUsers() {
    struct Row {
      int n;
      const char* name;
      const char* password;
      const char* access;
      const char* note;
      const char* partial;
      bool active;
    };
    const Row rows[] = {
        {1, "MROSSI", "TITOLARE", "LLLLLLLLLLLLLLLLLLLLLLLLLL", "Mario Rossi - titolare", "", true},
        {2, "ABIANCHI", "BANCONE", "LLNLLLLBBBLBBBBBBBBLLLBBBB", "Anna Bianchi - vendite al banco", "DOC", true},
        {3, "GVERDI", "CONTI", "NNNBBBBLLLLBLLBBBBBBBBBLBB", "Giuseppe Verdi - contabilità", "P01-P03 BLOC", true},
        {4, "LESPOSITO", "ESTATE", "BBBBBBLBBBBBBBBBBBBBBBBBBB", "Luca Esposito - stagionale", "", false},
    };
    for (const Row& r : rows) {
      defineUser(r.n, r.name, r.password, r.access, r.active);
      core::Users().Users[r.n].Note = QString::fromUtf8(r.note);
      core::Users().Users[r.n].PartialAccesses = QString::fromLatin1(r.partial);
    }
  }
};

TEST_F(ShellShotsTest, LoginPrompt) {
  core::LoginPrompt prompt;
  prompt.proposedName = QStringLiteral("MROSSI");
  prompt.rememberName = true;
  prompt.stationLabel = QStringLiteral("Ut 2-3 Cassa negozio di via Garibaldi");
  prompt.companyLabel = QStringLiteral("Ferramenta Rossi & Figli S.n.c. - Bologna");
  core::TFormPassWord form(prompt);
  form.EditPassword->setText(QStringLiteral("TITOLARE"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormPassWord")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(ShellShotsTest, UsersAndRightsFormOnEachPage) {
  defineShopUsers();
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::SaveUsersFile());
  core::LoadUsersFile();
  core::TFormDatiPassword form;
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiPassword_Vari")));
  EXPECT_EQ(CutTexts(form), "");
  form.CheckBoxModificaPassword->setChecked(true);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiPassword_Vari_Password")));
  EXPECT_EQ(CutTexts(form), "");
  form.CheckBoxModificaPassword->setChecked(false);

  form.PageControl1->setCurrentIndex(0);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiPassword_Utente")));
  EXPECT_EQ(CutTexts(form), "");
  form.StringGridUtente->scrollToItem(form.StringGridUtente->item(0, core::ColAccessType));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiPassword_Utente_Accessi")));

  form.StringGridUtente->setCurrentCell(1, 1);
  form.PageControl1->setCurrentIndex(1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDatiPassword_Accessi")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.LabelNomeUtente->text(), QStringLiteral("Nome Utente: ABIANCHI"));
  // A row with no user yet is named by its number.
  form.PageControl1->setCurrentIndex(0);
  form.StringGridUtente->setCurrentCell(6, 1);
  form.PageControl1->setCurrentIndex(1);
  EXPECT_EQ(form.LabelNomeUtente->text(), QStringLiteral("Nome Utente: nessuno (riga 07)"));
}

class ShellStartShotsTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {};

TEST_F(ShellStartShotsTest, WorkingFolderDialog) {
  core::WorkingFolders().DataFolder = QStringLiteral("/home/negozio/.local/share/brisoval/Archivi/");
  core::TFormDirLav form;
  form.Edit1->setText(QStringLiteral(".Archivi"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDirLav")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_TRUE(form.Button1_si->isVisible());
}

TEST_F(ShellStartShotsTest, MainWindowOnANewDataFolder) {
  TForm1 w({programPath()});  // at its own size on the small office screen of the tests
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(SaveFormShot(w, QStringLiteral("TForm1_Vendite")));
  EXPECT_EQ(CutTexts(w), "");
  // The shipped picture, centred on the panel whole, clear of the banner and of "F i n e".
  const QPixmap picture = w.Image1->pixmap();
  ASSERT_FALSE(picture.isNull()) << "the main window's picture, shipped beside the program";
  const QRect shown = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), w.Image1->rect());
  EXPECT_TRUE(w.Image1->rect().contains(shown));
  for (const QWidget* other : {static_cast<QWidget*>(w.Label_Luso), static_cast<QWidget*>(w.BitBtn1)})
    EXPECT_FALSE(shown.intersects(other->geometry())) << other->objectName().toStdString();
  w.PageControl1->setCurrentWidget(w.TabSheet1);
  ASSERT_TRUE(SaveFormShot(w, QStringLiteral("TForm1_Anagrafica")));
  EXPECT_EQ(CutTexts(w), "");
  EXPECT_TRUE(w.close());
}

}  // namespace
