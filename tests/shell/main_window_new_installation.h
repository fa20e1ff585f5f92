#pragma once
// The program's own main window on a new installation, as its first start makes it: the company
// typed in the window that opens by itself, every other setting as the program sets it. The main
// window binds every subsystem's windows for the process when it is made: a test of it runs in a
// process of its own (`if (!testing_support::InOwnProcess()) return;`, support/own_process.h).
// The windows a test installs in its SetUp are taken out in its TearDown, as this fixture does
// with the company's windows.
#include <QApplication>

#include "program_start_fixture.h"
#include "setup/forms/setup_forms.h"
#include "setup/setup_windows.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "utilities/forms/calculator_forms.h"
#include "utilities/utilities_windows.h"

namespace testing_support {

class MainWindowOnNewInstallationTest : public ProgramStartFixture<FormsTest> {
 protected:
  void SetUp() override {
    ProgramStartFixture::SetUp();
    setup::InstallSetupForms();
    utilities::InstallCalculatorForms();
  }
  void TearDown() override {
    setup::SetSetupWindows(nullptr);
    utilities::SetUtilityWindows(nullptr);
    ProgramStartFixture::TearDown();
  }
  // The first start: the main window shown and active, the company typed in the window it opens;
  // the boxes of the start cleared.
  void startNewInstallation(TForm1& main) {
    ModalScript first({FillCompanyWindow(Company{})});
    first.start();
    main.show();
    QApplication::setActiveWindow(&main);
    for (int round = 0; round < 1000 && first.done() == 0; ++round) QApplication::processEvents();
    ASSERT_EQ(first.done(), 1u) << "the company window did not open at the first start";
    port.clear();
  }
};

// The same with the program's own login prompts, as its start installs them, taken out after.
class MainWindowWithLoginPromptsTest : public MainWindowOnNewInstallationTest {
 protected:
  void SetUp() override {
    MainWindowOnNewInstallationTest::SetUp();
    core::InstallPasswordForm();
  }
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    core::SetNewPasswordPromptHandler(nullptr);
    MainWindowOnNewInstallationTest::TearDown();
  }
};

}  // namespace testing_support
