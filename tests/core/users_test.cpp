#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
// The users' file, password hashes, the login check and the login rounds, and the user numbers.
#include <QFile>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/workstation.h"
#include "support/child_process.h"
#include "support/users_fixture.h"

namespace {

using users_testing::UsersTest;

QStringList ReadLines(const QString& path) {
  QStringList lines;
  EXPECT_TRUE(core::ReadTextLines(path, lines));
  return lines;
}

TEST_F(UsersTest, UsersFileKeepsHashesAndNoPasswordCanBeReadBack) {
  defineUser(1, "MARIO", "SEGRETO", "LNPB");
  core::Users().Users[1].Note = QStringLiteral("Mario Rossi");
  core::Users().Users[1].PartialAccesses = QStringLiteral("P01-P03 DOC");
  defineUser(2, "ANNA", "", "L", false);
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::SaveUsersFile());

  const QStringList lines = ReadLines(core::GetUsersFileName());
  ASSERT_EQ(lines.size(), core::kUsersFileLines);
  EXPECT_TRUE(core::IsPasswordHash(lines[3]));
  EXPECT_TRUE(lines[9].isEmpty());                // an empty password stays empty
  EXPECT_TRUE(core::IsPasswordHash(lines[600]));  // the administrator's password too
  const QByteArray bytes = readFile(QStringLiteral("PelmarPkey.dat"));
  for (const char* secret : {"SEGRETO", "TOLV REK"}) {
    EXPECT_FALSE(bytes.contains(secret));
    EXPECT_FALSE(bytes.contains(core::ScrambleTextWithNumericKey(QString::fromLatin1(secret)).toLatin1()));
  }
  EXPECT_EQ(core::ScrambleTextWithNumericKey(lines[2]), QStringLiteral("MARIO"));

  core::ResetAllState();
  core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  core::LoadUsersFile();
  const core::UsersState& u = core::Users();
  EXPECT_TRUE(u.AccessControlOn);
  EXPECT_EQ(u.Users[1].Note, QStringLiteral("Mario Rossi"));
  EXPECT_EQ(u.Users[1].PartialAccesses, QStringLiteral("P01-P03 DOC"));
  EXPECT_TRUE(core::PasswordMatches(u.Users[1].Password, QStringLiteral("SEGRETO")));
  EXPECT_FALSE(core::PasswordMatches(u.Users[1].Password, QStringLiteral("SEGRETA")));
  EXPECT_FALSE(u.Users[2].Active);
  EXPECT_TRUE(u.Users[3].Active);
  EXPECT_TRUE(core::IsAdministratorPassword(QStringLiteral("TOLV REK")));
  EXPECT_FALSE(u.UsersFileHasPlainPasswords);
}

// Users' files on disk hold their lines scrambled with the fixed numeric key: these values are
// what stored files have, so the routine must go on giving them and reading them back.
TEST_F(UsersTest, UsersFileScramblingStaysAsStoredFilesHaveIt) {
  struct Case {
    const char* plain;
    const char* stored;
  };
  const Case cases[] = {
      {"MARIO", "yy`~~"}, {"Mario Rossi", "yY@^^ aYFC^"}, {"Si Bool", "gQ u^V_"}, {"No Bool", "zW u^V_"},
      {"12,50", "12,50"},  // a character whose result falls below 32 stays, as every digit does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(core::ScrambleTextWithNumericKey(QString::fromLatin1(c.plain)), QString::fromLatin1(c.stored));
    EXPECT_EQ(core::ScrambleTextWithNumericKey(QString::fromLatin1(c.stored)), QString::fromLatin1(c.plain));
  }
  defineUser(1, "MARIO", "SEGRETO", "LNPB");
  core::Users().Users[1].Note = QStringLiteral("Mario Rossi");
  ASSERT_TRUE(core::SaveUsersFile());
  const QStringList lines = ReadLines(core::GetUsersFileName());
  ASSERT_EQ(lines.size(), core::kUsersFileLines);
  EXPECT_EQ(lines[1], QStringLiteral("yY@^^ aYFC^"));
  EXPECT_EQ(lines[2], QStringLiteral("yy`~~"));
  EXPECT_EQ(lines[5], QStringLiteral("gQ u^V_"));
}

TEST_F(UsersTest, HashesAreSaltedAndMissingFileGivesDefaults) {
  const QString h1 = core::HashPassword(QStringLiteral("UNO"));
  const QString h2 = core::HashPassword(QStringLiteral("UNO"));
  EXPECT_NE(h1, h2);
  EXPECT_TRUE(core::PasswordMatches(h1, QStringLiteral("UNO")));
  EXPECT_TRUE(core::PasswordMatches(h2, QStringLiteral("UNO")));
  EXPECT_FALSE(core::PasswordMatches(QStringLiteral("pbkdf2-sha256$x$y$z"), QStringLiteral("UNO")));
  core::Users().AccessControlOn = true;
  core::LoadUsersFile();
  EXPECT_FALSE(core::Users().AccessControlOn);
  EXPECT_EQ(core::Users().AdministratorPassword, QStringLiteral("TOLV REK"));
}

TEST_F(UsersTest, AnUnreadableUsersFileIsReportedAndNeverOverwritten) {
  // A folder in the place of the file: it is there, but it cannot be read.
  ASSERT_TRUE(QDir(dataFolder()).mkdir(QStringLiteral("PelmarPkey.dat")));
  core::LoadUsersFile();
  EXPECT_TRUE(core::Users().UsersFileUnreadable);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().at(0).contains(QStringLiteral("PelmarPkey.dat")));
  core::Users().Users[1].LoginName = QStringLiteral("MARIO");
  EXPECT_FALSE(core::SaveUsersFile());
  EXPECT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("PelmarPkey.dat"))).isDir());
}

// A users' file that is no plain file of a users' file's size is the damaged file, told at once:
// a pipe would hold the start, a link to an endless device would read until memory runs out.
TEST_F(UsersTest, AUsersFileThatIsNoPlainFileOfItsSizeIsTheDamagedFile) {
  const QString path = core::GetUsersFileName();
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
      {"a link to an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
      {"a plain file far beyond a users' file's size",
       [&] {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(qint64(8) << 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);
    ASSERT_TRUE(c.make());
    port.clear();
    const int answer = testing_support::InChildProcess([this] {
      ::alarm(20);  // held by the file: the child ends, and the case fails
      core::LoadUsersFile();
      const QStringList texts = port.messageTexts();
      return core::Users().UsersFileUnreadable && texts.size() == 1 &&
                     texts[0].endsWith(QStringLiteral(" è danneggiato o non può essere letto per intero"))
                 ? 0
                 : 1;
    });
    EXPECT_EQ(answer, 0);
  }
}

TEST_F(UsersTest, OlderFileIsAcceptedOnceAndRewrittenWithHashes) {
  // A file of the older format: every line scrambled, passwords included.
  QStringList lines;
  for (int n = 1; n <= core::kUserCount; ++n) {
    const bool mario = n == 1;
    for (const char* value :
         {mario ? "LLL" : "", mario ? "Mario" : "", mario ? "MARIO" : "", mario ? "VECCHIA" : "", "", "Si Bool"})
      lines << core::ScrambleTextWithNumericKey(QString::fromLatin1(value));
  }
  lines << core::ScrambleTextWithNumericKey(QStringLiteral("ADMIN"))
        << core::ScrambleTextWithNumericKey(QStringLiteral("Si Bool"))
        << core::ScrambleTextWithNumericKey(QStringLiteral("No Bool"))
        << core::ScrambleTextWithNumericKey(QStringLiteral("No Bool"));
  ASSERT_TRUE(core::WriteTextLines(core::GetUsersFileName(), lines));

  answer("mario", "vecchia");
  ASSERT_TRUE(core::LoginUser(false));
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);
  const QStringList rewritten = ReadLines(core::GetUsersFileName());
  ASSERT_EQ(rewritten.size(), core::kUsersFileLines);
  EXPECT_TRUE(core::IsPasswordHash(rewritten[3]));
  EXPECT_TRUE(core::IsPasswordHash(rewritten[600]));
  EXPECT_EQ(rewritten[2], lines[2]);

  answer("MARIO", "VECCHIA");
  EXPECT_TRUE(core::LoginUser(true));
  answer("AMMINISTRATORE", "ADMIN");
  EXPECT_TRUE(core::LoginUser(true));
}

// Where the shared choice says access control is on, a users' file that says it is off is an
// older copy put back, and a good copy that says so too is no better: neither is used, and the
// refusal says why.
TEST_F(UsersTest, ACopyThatSaysControlIsOffIsNotPutBackWhereControlIsShared) {
  ASSERT_TRUE(core::SaveUsersFile());  // the file and its good copy, access control off
  core::SharedCustomisation().SharedAccessControl = true;
  core::LoadUsersFile();
  EXPECT_TRUE(core::Users().UsersFileUnreadable);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("è una copia più vecchia e non viene usato")));
  port.clear();
  core::AdvanceClock(60000);
  port.answerNext(1);  // "Sì": restore the good copy
  EXPECT_FALSE(core::UsersFileUsable(QStringLiteral("Il programma non può partire senza il file degli utenti ")));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Anche la copia del file degli utenti ha il controllo degli accessi "
                                       "spento: ") +
                        core::GetUsersFileCopyName()});
  EXPECT_TRUE(core::Users().UsersFileUnreadable);
  EXPECT_FALSE(core::IsAdministratorPassword(QStringLiteral("TOLV REK")));
}

TEST_F(UsersTest, ExpandAccessStringFillsLaterModules) {
  // Modules 1 L, 4 P, 9 N, 17 B, 18 X; 19..26 blank.
  const QString older = QStringLiteral("LLLPLLLLNLLLLLLLBX");
  EXPECT_EQ(core::ExpandAccessString(older), older + QStringLiteral("PNNBLNXL"));
  EXPECT_EQ(core::ExpandAccessString(older + QStringLiteral("LLLLLLLL")), older + QStringLiteral("LLLLLLLL"));
  EXPECT_EQ(core::ExpandAccessString(QString()), QString());
}

// A blank letter is a module with no access: a file whose first letter is a blank keeps every
// right on its own module, read, saved and read again (trimming the front would hand module 1
// the letter of module 2, and so on).
TEST_F(UsersTest, BlankFirstLetterKeepsEveryRightOnItsModule) {
  defineUser(1, "MARIO", "UNO", "L");
  ASSERT_TRUE(core::SaveUsersFile());
  QStringList lines = ReadLines(core::GetUsersFileName());
  lines[0] = core::ScrambleTextWithNumericKey(QStringLiteral(" LNB"));
  ASSERT_TRUE(core::WriteTextLines(core::GetUsersFileName(), lines));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    core::LoadUsersFile();
    core::Users().AccessControlOn = true;
    ASSERT_TRUE(core::CheckLogin(QStringLiteral("MARIO"), QStringLiteral("UNO"), false));
    EXPECT_EQ(core::Users().Users[1].AccessType.left(4), QStringLiteral(" LNB"));
    EXPECT_FALSE(core::CheckModuleAccess(1, false, false));
    EXPECT_TRUE(core::CheckModuleAccess(2, true, false));
    EXPECT_FALSE(core::CheckModuleAccess(3, true, false));
    EXPECT_TRUE(core::CheckModuleAccess(3, false, false));
    EXPECT_FALSE(core::CheckModuleAccess(4, false, false));
    EXPECT_FALSE(core::CheckModuleAccess(23, false, false));  // taken from module 1: no access either
    ASSERT_TRUE(core::SaveUsersFile());
  }
}

TEST_F(UsersTest, CheckLoginCases) {
  defineUser(1, "MARIO", core::HashPassword(QStringLiteral("UNO")).toLatin1().constData(), "L");
  defineUser(2, "ANNA", "DUE", "L", false);
  struct Case {
    const char* name;
    const char* password;
    bool user100Active;
    bool result;
    int user;
    const char* message;
  };
  const Case cases[] = {
      {"", "", true, false, 0, "Nome inesistente"},
      {"MARIO", "UNO", false, true, 1, nullptr},
      {"MARIO", "TRE", false, false, 0, "Password non corretta"},
      {"ANNA", "DUE", false, false, 0, "Utente non autorizzato"},
      {"PIPPO", "UNO", false, false, 0, "Utente non autorizzato"},  // user 100 inactive
      {"PIPPO", "UNO", true, false, 0, "Password non corretta"},    // user 100 active
      {"AMMINISTRATORE", "TOLV REK", false, true, 99, nullptr},
      {"AMMINISTRATORE", "12345", false, false, 0, "Password non corretta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    core::AdvanceClock(10000);  // the same error again is shown only after three seconds
    core::Users().Users[100].Active = c.user100Active;
    core::Users().Users[100].Password = QStringLiteral("CENTO");
    EXPECT_EQ(core::CheckLogin(QString::fromLatin1(c.name), QString::fromLatin1(c.password), true), c.result);
    EXPECT_EQ(core::Users().LoggedUserNumber, c.user);
    if (c.message == nullptr) {
      EXPECT_TRUE(port.messageTexts().isEmpty());
    } else {
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].contains(QString::fromLatin1(c.message)));
    }
  }
}

class LoginRoundsTest : public UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    defineUser(1, "MARIO", "UNO", "L");
    core::Users().AccessControlOn = true;
    ASSERT_TRUE(core::SaveUsersFile());
    core::WS().WorkstationUserCode = 1;
  }
  QStringList logLines() { return ReadLines(core::GetAccessLogFileName()); }
};

TEST_F(LoginRoundsTest, FiveFailuresEndTheLoginWithFalse) {
  for (int i = 0; i < core::kMaxLoginAttempts; ++i) answer("MARIO", "SBAGLIATA");
  EXPECT_FALSE(core::LoginUser(false));
  EXPECT_EQ(promptsShown, 5);
  const QStringList log = logLines();
  ASSERT_EQ(log.size(), 5);
  for (const QString& line : log) EXPECT_EQ(line, QStringLiteral("12/12/2026 10:00:00 - [1] ERRORE: MARIO"));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  for (const QString& text : port.messageTexts()) EXPECT_TRUE(text.contains(QStringLiteral("Password non corretta")));
  EXPECT_EQ(core::Users().LoggedUserNumber, 0);
}

TEST_F(LoginRoundsTest, SuccessAfterFailuresAndCancel) {
  answer("MARIO", "X");
  answer("mario ", " uno");
  EXPECT_TRUE(core::LoginUser(false));
  EXPECT_EQ(promptsShown, 2);
  EXPECT_EQ(core::Customisation().LastLoginName, QStringLiteral("MARIO"));
  EXPECT_EQ(logLines().last(), QStringLiteral("12/12/2026 10:00:00 - [1] Inizio: MARIO"));

  core::Customisation().RememberLoginName = true;
  answer("MARIO", "UNO");
  EXPECT_TRUE(core::LoginUser(true));
  EXPECT_EQ(lastPrompt.proposedName, QStringLiteral("MARIO"));
  EXPECT_EQ(logLines().last(), QStringLiteral("12/12/2026 10:00:00 - [1] Pausa: MARIO"));

  cancelNext();
  EXPECT_FALSE(core::LoginUser(false));
}

TEST_F(LoginRoundsTest, AccessControlOffOnlyLogsTheStart) {
  core::Users().AccessControlOn = false;
  ASSERT_TRUE(core::SaveUsersFile());
  EXPECT_TRUE(core::LoginUser(false));
  EXPECT_EQ(promptsShown, 0);
  EXPECT_EQ(logLines().last(), QStringLiteral("12/12/2026 10:00:00 - [1] Inizio:  P.1"));
  answer("MARIO", "UNO");
  EXPECT_TRUE(core::LoginUser(true));  // a pause asks even with access control off
}

TEST_F(UsersTest, UserNumbersAndNames) {
  defineUser(3, "LUCA", "", "L");
  core::Users().Users[3].Note = QStringLiteral("Luca Bianchi");
  EXPECT_EQ(core::GetUserNameByNumber(99), QStringLiteral("Amministratore"));
  EXPECT_EQ(core::GetUserNameByNumber(3), QStringLiteral("LUCA"));
  EXPECT_EQ(core::GetUserNoteByNumber(3), QStringLiteral("Luca Bianchi"));
  EXPECT_EQ(core::GetUserNameByNumber(203), QString());
  EXPECT_EQ(core::GetCurrentUserNumber(), 0);

  core::WS().MultiUserMode = true;
  core::WS().StationCount = 4;
  core::WS().WorkstationUserCode = 4;
  EXPECT_EQ(core::GetUserNameByNumber(203), QStringLiteral("P.3"));
  EXPECT_EQ(core::GetUserNameByNumber(205), QString());
  EXPECT_EQ(core::GetCurrentUserNumber(), 204);
  EXPECT_EQ(core::GetCurrentUserOrStationNumber(), 4);
  core::WS().WorkstationUserCode = 56;
  EXPECT_EQ(core::GetCurrentUserNumber(), 0);

  core::Users().AccessControlOn = true;
  core::Users().LoggedUserNumber = 3;
  EXPECT_EQ(core::GetCurrentUserNumber(), 3);
  EXPECT_EQ(core::MakePerUserFileName(QStringLiteral("Griglia.dat")), QStringLiteral("Griglia_3.dat"));
}

}  // namespace
