// The system data dialog does not open for a user without access to the parameters.
#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "setup/setup_services.h"
#include "setup/system_data_session.h"
#include "support/users_fixture.h"

namespace system_data_access_test {

class CountingSystemDataDialog : public setup::SystemDataDialog {
 public:
  bool run(setup::SystemDataSession&) override {
    ++runs;
    return false;
  }
  int runs = 0;
};

class SystemDataAccessTest : public users_testing::UsersTest {};

TEST_F(SystemDataAccessTest, RefusedUserSeesTheRefusalAndNoDialog) {
  defineUser(1, "MARIO", "UNO", "LLLLLLLLLLLLLLLLBLLLLLLLLL");  // module 17 blocked
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::CheckLogin(QStringLiteral("MARIO"), QStringLiteral("UNO"), false));
  core::Customisation().LastLoginName = QStringLiteral("MARIO");
  CountingSystemDataDialog dialog;
  setup::InstallSystemDataDialog(&dialog);
  setup::ShowSystemDataDialog(false, true);
  setup::InstallSystemDataDialog(nullptr);
  EXPECT_EQ(dialog.runs, 0);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("non autorizzato")));
}

}  // namespace system_data_access_test
