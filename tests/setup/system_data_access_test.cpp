// The system data dialog does not open for a user without access to the parameters, and opens to
// be read only for a user with "No modifica" on them.
#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "setup/system_data_session.h"
#include "support/folder_bytes.h"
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

// A read-only user's dialog: its title says so, "Modifica" never unlocks the pages, "OK" and
// "Ripristina" are off, and the dialog confirmed anyway (Invio) saves nothing.
TEST_F(SystemDataAccessTest, AReadOnlyUserReadsThePagesAndSavesNothing) {
  defineUser(1, "MARIO", "UNO", "NNNNNNNNNNNNNNNNNNNNNNNNNN");  // every module read only
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::CheckLogin(QStringLiteral("MARIO"), QStringLiteral("UNO"), false));
  core::Customisation().LastLoginName = QStringLiteral("MARIO");
  struct Reading : setup::SystemDataDialog {
    bool run(setup::SystemDataSession& session) override {
      setup::TFormDatSys form(session);
      EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
      EXPECT_FALSE(form.CheckBox_AttPar->isEnabled());
      EXPECT_FALSE(form.BitBtn1->isEnabled());
      ++runs;
      return true;
    }
    int runs = 0;
  } dialog;
  setup::InstallSystemDataDialog(&dialog);
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  setup::ShowSystemDataDialog(false, true);
  setup::InstallSystemDataDialog(nullptr);
  EXPECT_EQ(dialog.runs, 1);
  QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
  changed.removeIf([](const QString& path) { return path.contains(QStringLiteral("wiultima")); });  // the station's
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
}

}  // namespace system_data_access_test
