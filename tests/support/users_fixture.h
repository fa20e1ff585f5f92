#pragma once
// Users tests: the documents folder in the temporary data folder and a scripted login prompt
// that answers from a queue and counts how often it was shown.
#include <deque>

#include "core/passwords.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "shell/users_grid.h"
#include "shell/users_login.h"
#include "support/data_folder_test.h"

namespace users_testing {

// The administrator turns access control on with user 1, `name` and `password`, as the users
// form's OK does (the users' file, its good copy and the shared choice written); false when it
// was not saved. The user's access letters ("Tipo Accesso") and partial accesses when given.
inline bool TurnAccessControlOnWithUser(const QString& name, const QString& password, const QString& letters = {},
                                        const QString& partialAccesses = {}) {
  core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;  // quick hashes
  core::UsersFormData data = core::LoadUsersFormData();
  data.cells[1][core::ColLoginName] = name;
  data.cells[1][core::ColPassword] = password;
  data.cells[1][core::ColActive] = QStringLiteral("S");
  if (!letters.isEmpty()) data.cells[1][core::ColAccessType] = letters;
  data.cells[1][core::ColPartial] = partialAccesses;
  data.accessControlOn = true;
  return core::ApplyUsersFormData(data);
}

struct PromptAnswer {
  QString name;
  QString password;
  bool accept = true;
  bool administrator = false;
};

class UsersTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    // The lowest round count a file may hold keeps the hashes of the tests quick.
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
    core::SetLoginPromptHandler([this](core::LoginPrompt& prompt) {
      ++promptsShown;
      lastPrompt = prompt;
      if (answers.empty()) {
        ADD_FAILURE() << "login prompt with no answer queued";
        return false;
      }
      const PromptAnswer a = answers.front();
      answers.pop_front();
      prompt.name = a.name;
      prompt.password = a.password;
      prompt.administratorTicked = a.administrator;
      return a.accept;
    });
  }
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    core::SetNewPasswordPromptHandler(nullptr);
    EXPECT_TRUE(answers.empty()) << "login answers never used";
    DataFolderTest::TearDown();
  }
  void answer(const char* name, const char* password, bool administrator = false) {
    answers.push_back({QString::fromLatin1(name), QString::fromLatin1(password), true, administrator});
  }
  void cancelNext() { answers.push_back({{}, {}, false, false}); }

  // User n with a login name, a password (kept as typed until saved) and access letters.
  static void defineUser(int n, const char* name, const char* password, const char* access, bool active = true) {
    core::UserRecord& u = core::Users().Users[n];
    u.LoginName = QString::fromLatin1(name);
    u.Password = QString::fromLatin1(password);
    u.AccessType = QString::fromLatin1(access);
    u.Active = active;
  }

  std::deque<PromptAnswer> answers;
  int promptsShown = 0;
  core::LoginPrompt lastPrompt;
};

}  // namespace users_testing
