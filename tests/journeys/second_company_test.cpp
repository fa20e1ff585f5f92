// Journey: a new installation's first start with the company typed in its window, a second
// company made from the company list in the same session and switched to (its own data typed at
// its first opening), then the program closed and started again: neither company is asked for
// its data again, at the start nor on switching back.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/command_routines.h"
#include "core/globals.h"
#include "core/working_folders.h"
#include "journey_fixture.h"
#include "setup/company_list.h"
#include "setup/company_list_chooser.h"
#include "setup/company_setup_state.h"
#include "shell/company_switch.h"

namespace second_company_journey {

using journeys::ModalScript;

// "Crea una nuova Azienda": the new company's name typed, its folder the default.
struct NamedEntry : setup::CompanyEntryDialog {
  bool run(setup::CompanyEntryValues& values) override {
    values.name = QStringLiteral("Sala");
    return true;
  }
};

class SecondCompanyJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    setup::InstallCompanyEntryDialog(nullptr);
    stopRun(view);
    JourneyTest::TearDown();
  }
  // "Seleziona Azienda" with the company of the list's folder picked.
  static void choose(const QString& folder, int index, const QString& name) {
    core::CommandRoutines().Routines[QStringLiteral("ShowCompanyChooser")] = [folder, index, name](const QStringList&) {
      setup::CompanyList().ChosenCompanyFolder = folder;
      setup::CompanyList().LastCompanyIndex = index;
      setup::CompanyList().LastCompanyName = name;
      return true;
    };
  }
  // The company window, counted each time it opens, closed as the user leaves it.
  void countCompanyWindow() {
    core::CommandRoutines().Routines[QStringLiteral("ShowCompanySetupDialog")] = [this](const QStringList&) {
      ++companyWindows;
      return false;
    };
  }
  int companyWindows = 0;
};

TEST_F(SecondCompanyJourney, ASecondCompanyMadeInTheFirstSessionLeavesNoQuestionForTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany({}));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const QString firstFolder = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  const QString dataMark = core::WorkingFolders().OthersFolder + QStringLiteral("DatiUtente.txt");
  EXPECT_FALSE(QFileInfo::exists(dataMark)) << "the first start took its mark";

  // "Dati Azienda" › "Aziende" › "Crea una nuova Azienda", then the switch to it: its window
  // opens at its first opening and its data are typed there.
  NamedEntry entry;
  setup::InstallCompanyEntryDialog(&entry);
  setup::CompanyListPage list;
  list.LoadCompanyGrid();
  ASSERT_TRUE(list.AddCompany());
  ASSERT_TRUE(list.SaveCompanyList());
  journeys::Company second;
  second.name = QStringLiteral("Sala Costruzioni S.n.c.");
  second.vat = QStringLiteral("01234560165");
  choose(setup::DefaultCompanyFolderName(1), 1, QStringLiteral("Sala"));
  {
    ModalScript script({journeys::FillCompanyWindow(second)});
    script.start();
    ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
    ASSERT_EQ(script.done(), 1u) << "the company window did not open at the company's first opening";
  }
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dataMark)) << "a mark left for the next start";

  // The next start, on the second company: its window is not opened again.
  stopRun(view);
  newRun();
  countCompanyWindow();
  ASSERT_TRUE(startProgram());
  EXPECT_EQ(companyWindows, 0) << "the next start asked for the company's data again";
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();

  // Back to the first company: its data as typed at the first start, nothing asked.
  choose(firstFolder, 0, testing_support::Company{}.name);
  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  EXPECT_EQ(companyWindows, 0) << "the first company was asked for its data again";
  EXPECT_EQ(core::G().SellerCompanyName, testing_support::Company{}.name);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

}  // namespace second_company_journey
