#pragma once
// A fresh installation as the program's first start makes it: the program started on the empty
// temporary data folder, the company's window opening by itself with the company typed in it and
// confirmed, every other setting as the program sets it. The money-path tests start here; a test
// that changes a default says why in one line.
#include <functional>
#include <utility>

#include "setup/company_setup_state.h"
#include "setup/forms/setup_forms.h"
#include "setup/setup_windows.h"
#include "shell/program_start_fixture.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "utilities/forms/calculator_forms.h"
#include "utilities/utilities_windows.h"

namespace testing_support {

// The company as its owner types it at the first start.
struct Company {
  QString name = QStringLiteral("Ferramenta Bianchi S.r.l.");
  QString vat = QStringLiteral("02345670125");
  QString street = QStringLiteral("Via Roma");
  QString streetNumber = QStringLiteral("15");
  QString postCode = QStringLiteral("20121");
  QString town = QStringLiteral("Milano");
  QString province = QStringLiteral("MI");
  QString pec = QStringLiteral("amministrazione@pec.ferramentabianchi.it");
  int taxRegime = 0;  // RF01 ordinario
};

// A step acting on the first modal window of type W.
template <class W>
ModalScript::Step On(std::function<void(W&)> act) {
  return [act = std::move(act)](QWidget* w) {
    auto* form = dynamic_cast<W*>(w);
    if (!form) return false;
    act(*form);
    return true;
  };
}

// The company's data typed in its window, and confirmed.
ModalScript::Step FillCompanyWindow(const Company& c);

// "Esempi" from the main menu, the set chosen and "Seleziona"; with a set other than 0 the
// company setup follows on its activity page, confirmed as it opens. The windows that opened.
std::size_t ChooseExampleFromMenu(core::MainWindowView& view, int set);

// The program on the temporary data folder, started by the test when it chooses.
class ProgramOnDataFolderTest : public ProgramStartFixture<FormsTest> {
 protected:
  void TearDown() override {
    setup::SetSetupWindows(nullptr);
    utilities::SetUtilityWindows(nullptr);
    ProgramStartFixture::TearDown();
  }
  // The program's start on the data folder; false when it asked to close.
  bool startProgram() { return startRun(view); }

  // The first start of a new installation: the company's window opens by itself and the
  // company's data are typed in it.
  void startProgramWithCompany(const Company& c) {
    setup::InstallSetupForms();
    utilities::InstallCalculatorForms();
    ModalScript script({FillCompanyWindow(c)});
    script.start();
    ASSERT_TRUE(startProgram());
    ASSERT_EQ(script.done(), 1u) << "the company window did not open at the first start";
    ASSERT_TRUE(setup::CompanySetup().Confirmed);
  }

  RecordingMainWindowView view;
};

// Started in SetUp, with the company of `Company{}`; the boxes of the start are cleared, so a
// test sees only its own. Stopped as the user closes the program in TearDown.
class FreshInstallationTest : public ProgramOnDataFolderTest {
 protected:
  void SetUp() override {
    ProgramOnDataFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(Company{}));
    port.clear();
  }
  void TearDown() override {
    stopRun(view);
    ProgramOnDataFolderTest::TearDown();
  }
};

}  // namespace testing_support
