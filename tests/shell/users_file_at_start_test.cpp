// The users' file as the start meets it: any station can delete a file of the shared folder, and
// a start that finds the users' file gone where its users logged in lets nobody in, and opens no
// administrator with the default password; a new installation starts free.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters.h"
#include "core/login_prompt.h"
#include "core/passwords.h"
#include "core/users.h"
#include "program_start_fixture.h"
#include "support/users_fixture.h"

namespace users_file_at_start_test {

class UsersFileAtStartTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  void SetUp() override {
    ProgramStartFixture::SetUp();
    core::SetLoginPromptHandler([this](core::LoginPrompt& prompt) {
      ++prompts;
      prompt.name = name;
      prompt.password = password;
      prompt.administratorTicked = name == QLatin1String(core::kAdministratorLoginName);
      return true;
    });
    // Whoever gets in with the default password is asked for a new one, and gives it.
    core::SetNewPasswordPromptHandler([](core::NewPasswordPrompt& prompt) {
      prompt.password = prompt.repeated = QStringLiteral("MIA");
      return true;
    });
  }
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    core::SetNewPasswordPromptHandler(nullptr);
    ProgramStartFixture::TearDown();
  }
  // The program started on the installation as the next day; false when it closed.
  bool startAgain() {
    newRun();
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
    testing_support::RecordingMainWindowView view;
    const bool started = startRun(view);
    if (started) stopRun(view);
    return started;
  }
  int prompts = 0;
  QString name = QStringLiteral("MARIO");  // what the login prompt is answered
  QString password = QStringLiteral("UNO");
};

TEST_F(UsersFileAtStartTest, AStartWithoutTheUsersFileWhereUsersLoggedInLetsNobodyIn) {
  {
    testing_support::RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("MARIO"), QStringLiteral("UNO")));
    stopRun(view);
  }
  EXPECT_EQ(prompts, 0);
  ASSERT_TRUE(startAgain());
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);

  // Another station deletes the file and its good copy, the shared choice left, and tries the
  // administrator's default password.
  ASSERT_TRUE(QFile::remove(core::GetUsersFileName()));
  ASSERT_TRUE(QFile::remove(core::GetUsersFileCopyName()));
  name = QString::fromLatin1(core::kAdministratorLoginName);
  password = QString::fromLatin1(core::kDefaultAdministratorPassword);
  port.clear();
  EXPECT_FALSE(startAgain());
  EXPECT_EQ(prompts, 1);  // no login is offered
  const QString said = port.messageTexts().join(u'|');
  EXPECT_TRUE(
      said.contains(QStringLiteral("Il file degli utenti ") + core::GetUsersFileName() + QStringLiteral(" manca")))
      << said.toStdString();
  EXPECT_FALSE(QFileInfo::exists(core::GetUsersFileName()));  // no fresh file with full rights
  EXPECT_EQ(core::Users().LoggedUserNumber, 0);
}

}  // namespace users_file_at_start_test
