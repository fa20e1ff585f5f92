// A users' file that cannot be read whole never opens the program without a login and is never
// overwritten; its good copy can be restored. The administrator's default password is replaced
// at his first login, and hashes carry a sound round count.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "core/state.h"
#include "core/text_file.h"
#include "shell/forms/users_form.h"
#include "support/users_fixture.h"

namespace {

class UsersDamageTest : public users_testing::UsersTest {
 protected:
  // A saved file with access control on and user MARIO; its good copy is written with it.
  void saveUsers() {
    defineUser(1, "MARIO", "UNO", "L");
    for (int n = 52; n <= 100; ++n) defineUser(n, QStringLiteral("U%1").arg(n).toLatin1().constData(), "", "L");
    core::Users().AccessControlOn = true;
    ASSERT_TRUE(core::SaveUsersFile());
  }
  // A case of a table starts as a new run on an empty folder.
  void startOver() {
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(dataFolder());
    core::ResetAllState();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
    port.clear();
    core::AdvanceClock(10000);  // the same error again is shown only after three seconds
    promptsShown = 0;
  }
  QStringList fileLines() const {
    QStringList lines;
    EXPECT_TRUE(core::ReadTextLines(core::GetUsersFileName(), lines));
    return lines;
  }
};

TEST_F(UsersDamageTest, ADamagedFileNeverOpensTheProgramAndIsNeverOverwritten) {
  struct Case {
    const char* name;
    int keepLines;   // lines kept of the saved file
    bool breakHash;  // user 1's hash gets a round count out of range
    bool withCopy;
    int answer;  // to "Ripristinare ...": 1 Si, 2 No, 0 none asked
    bool loggedIn;
  };
  const Case cases[] = {
      {"cut in half, no copy", 302, false, false, 0, false},
      {"cut in half, copy refused", 302, false, true, 2, false},
      {"one line short, copy restored", 603, false, true, 1, true},
      {"round count out of range, no copy", 604, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    saveUsers();
    if (!c.withCopy) {
      ASSERT_TRUE(QFile::remove(core::GetUsersFileCopyName()));
    }
    QStringList lines = fileLines().mid(0, c.keepLines);
    if (c.breakHash) lines[3].replace(QStringLiteral("$100000$"), QStringLiteral("$99999$"));
    ASSERT_TRUE(core::WriteTextLines(core::GetUsersFileName(), lines));
    const QByteArray damaged = readFile(QStringLiteral("PelmarPkey.dat"));

    if (c.answer != 0) port.answerNext(c.answer);
    if (c.loggedIn) answer("MARIO", "UNO");
    EXPECT_EQ(core::LoginUser(false), c.loggedIn);
    EXPECT_EQ(promptsShown, c.loggedIn ? 1 : 0);  // never a login with access control off
    EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("danneggiato")))
        << port.messageTexts().join('|').toStdString();
    if (c.loggedIn) {
      EXPECT_EQ(core::Users().LoggedUserNumber, 1);
      EXPECT_EQ(core::Users().Users[100].LoginName, QStringLiteral("U100"));
      EXPECT_EQ(fileLines().size(), core::kUsersFileLines);
    } else {
      EXPECT_EQ(core::Users().LoggedUserNumber, 0);
      EXPECT_FALSE(core::SaveUsersFile());  // the users it holds would be lost
      EXPECT_EQ(readFile(QStringLiteral("PelmarPkey.dat")), damaged);
    }
  }
}

// Any station can delete a file of the shared folder: a deleted users' file is a new
// installation only when neither its good copy nor the shared choice of access control is left;
// otherwise it is a file that cannot be read, whose good copy is offered, and the administrator's
// default password opens nothing and writes no new file.
TEST_F(UsersDamageTest, ADeletedFileIsNoNewInstallationWhereAccessWasKept) {
  struct Case {
    const char* name;
    bool copyKept;
    bool shared;  // the shared customisation's "users log in"
    int answer;   // to "Ripristinare ...": 1 Si, 2 No, 0 none asked
    bool loggedIn;
  };
  const Case cases[] = {
      {"copy kept, restored", true, false, 1, true},
      {"copy kept and shared choice, restore refused", true, true, 2, false},
      {"copy deleted too, shared choice", false, true, 0, false},
      {"copy deleted too, no shared choice: a new installation", false, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    saveUsers();
    ASSERT_TRUE(QFile::remove(core::GetUsersFileName()));
    if (!c.copyKept) {
      ASSERT_TRUE(QFile::remove(core::GetUsersFileCopyName()));
    }
    core::SharedCustomisation().SharedAccessControl = c.shared;
    const bool newInstallation = !c.copyKept && !c.shared;

    if (c.answer != 0) port.answerNext(c.answer);
    if (c.loggedIn && !newInstallation) answer("MARIO", "UNO");
    EXPECT_EQ(core::LoginUser(false), c.loggedIn);
    EXPECT_EQ(promptsShown, c.loggedIn && !newInstallation ? 1 : 0);
    const QString said = port.messageTexts().join(u'|');
    if (newInstallation) {
      EXPECT_TRUE(port.boxes().isEmpty()) << said.toStdString();
      EXPECT_FALSE(core::IsAccessControlOn());
      continue;
    }
    EXPECT_TRUE(said.startsWith(QStringLiteral("Errore: Il file degli utenti ") + core::GetUsersFileName() +
                                QStringLiteral(" manca")))
        << said.toStdString();
    if (c.loggedIn) {
      EXPECT_EQ(core::Users().LoggedUserNumber, 1);
      EXPECT_TRUE(core::Users().AccessControlOn);
      EXPECT_EQ(fileLines().size(), core::kUsersFileLines);
      continue;
    }
    EXPECT_TRUE(said.contains(QStringLiteral("Il programma non può partire senza il file degli utenti")))
        << said.toStdString();
    EXPECT_EQ(core::Users().LoggedUserNumber, 0);
    EXPECT_FALSE(core::CheckLogin(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TOLV REK"), false));
    EXPECT_FALSE(core::SaveUsersFile());  // no fresh file with the administrator's default password
    EXPECT_FALSE(QFileInfo::exists(core::GetUsersFileName()));
  }
}

// The users form keeps the start's rule: with a damaged file and no good copy it does not open,
// and the default password the damaged file leaves in memory opens nothing and changes nothing.
TEST_F(UsersDamageTest, ADamagedFileOpensNeitherTheUsersFormNorAPasswordChange) {
  saveUsers();
  ASSERT_TRUE(QFile::remove(core::GetUsersFileCopyName()));
  ASSERT_TRUE(core::WriteTextLines(core::GetUsersFileName(), fileLines().mid(0, 302)));
  const QByteArray damaged = readFile(QStringLiteral("PelmarPkey.dat"));

  core::ShowUserAccessForm();  // no login answer is queued: the prompt must not come
  EXPECT_EQ(promptsShown, 0);
  const QString said = port.messageTexts().join(u'|');
  EXPECT_TRUE(said.contains(QStringLiteral("danneggiato"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("I controlli degli accessi non si aprono senza il file degli utenti")))
      << said.toStdString();
  EXPECT_FALSE(core::IsAdministratorPassword(QStringLiteral("TOLV REK")));
  EXPECT_FALSE(core::CheckLogin(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TOLV REK"), false));
  EXPECT_EQ(core::Users().LoggedUserNumber, 0);

  port.clear();
  core::AdvanceClock(10000);
  core::TFormDatiPassword form;
  form.CheckBoxModificaPassword->setChecked(true);
  form.EditVecchiaPassword->setText(QStringLiteral("TOLV REK"));
  form.EditNuovaPassword1->setText(QStringLiteral("NUOVA"));
  form.EditNuovaPassword2->setText(QStringLiteral("NUOVA"));
  form.PageControl1->setCurrentIndex(0);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Password non riconosciuta")));
  form.ButtonOk->click();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(readFile(QStringLiteral("PelmarPkey.dat")), damaged);
}

TEST_F(UsersDamageTest, TheAdministratorChoosesANewPasswordAtHisFirstLogin) {
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::SaveUsersFile());
  std::deque<core::NewPasswordPrompt> typed = {{QStringLiteral("nuova"), QStringLiteral("NUOVE")},
                                               {QStringLiteral("TOLV REK"), QStringLiteral("TOLV REK")},
                                               {QStringLiteral("nuova"), QStringLiteral("NUOVA")}};
  core::SetNewPasswordPromptHandler([&typed](core::NewPasswordPrompt& prompt) {
    if (typed.empty()) return false;
    prompt = typed.front();
    typed.pop_front();
    return true;
  });
  answer("AMMINISTRATORE", "TOLV REK", true);
  ASSERT_TRUE(core::LoginUser(false));
  EXPECT_TRUE(typed.empty());
  const QString said = port.messageTexts().join(u'|');
  EXPECT_TRUE(said.contains(QStringLiteral("Le nuove password non coincidono"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("diversa da quella iniziale"))) << said.toStdString();

  // The file holds the new one; the default password no longer opens the program, and a
  // prompt cancelled at the first login lets nobody in.
  core::LoadUsersFile();
  EXPECT_TRUE(core::IsAdministratorPassword(QStringLiteral("NUOVA")));
  EXPECT_FALSE(core::IsAdministratorPassword(QStringLiteral("TOLV REK")));
  answer("AMMINISTRATORE", "NUOVA", true);
  EXPECT_TRUE(core::LoginUser(true));
  EXPECT_EQ(promptsShown, 2);

  core::Users().AdministratorPassword = QStringLiteral("TOLV REK");
  ASSERT_TRUE(core::SaveUsersFile());
  answer("AMMINISTRATORE", "TOLV REK", true);
  EXPECT_FALSE(core::LoginUser(false));  // the prompt for the new one answers "Annulla"
  EXPECT_EQ(core::Users().LoggedUserNumber, 0);
}

TEST_F(UsersDamageTest, NewHashesTake600000RoundsAndStoredCountsAreBounded) {
  core::ResetAllState();
  EXPECT_EQ(core::Users().PasswordHashIterations, 600000);
  const QString hash = core::HashPassword(QStringLiteral("UNO"));
  EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << hash.toStdString();
  EXPECT_TRUE(core::PasswordMatches(hash, QStringLiteral("UNO")));
  struct Case {
    const char* rounds;
    bool sound;
  };
  const Case cases[] = {{"99999", false}, {"100000", true}, {"2000000", true}, {"2000001", false}, {"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounds);
    QString changed = hash;
    changed.replace(QStringLiteral("$600000$"), QLatin1Char('$') + QLatin1String(c.rounds) + QLatin1Char('$'));
    EXPECT_EQ(core::IsSoundPasswordHash(changed), c.sound);
  }
  EXPECT_FALSE(core::IsSoundPasswordHash(hash.left(hash.size() - 4)));  // a cut key
}

}  // namespace
