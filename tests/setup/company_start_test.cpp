// The company choice at start and the backups at start and at exit, run as the program runs them.
#include <QDir>
#include <QFileInfo>

#include "core/company_identity.h"
#include "core/custom_parameters_state.h"
#include "core/letterhead.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "setup/company_list_chooser.h"
#include "shell/program_start_fixture.h"

namespace {

class CompanyStartTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  // A first run that installs the program and leaves the marker of an installed program.
  void installedProgram() {
    testing_support::RecordingMainWindowView first;
    ASSERT_TRUE(startRun(first));
    stopRun(first);
    newRun();
  }
  QString sysFolder() const { return dataFolder() + "Dati/Sys/"; }
};

struct ClosingChooser : setup::CompanyChooserDialog {
  bool run(setup::CompanyChooser& chooser) override {
    ++runs;
    offered = chooser.lists.activeNames;
    return false;  // "Chiudi"
  }
  int runs = 0;
  QStringList offered;
};

TEST_F(CompanyStartTest, ClosingTheChooserAtStartKeepsTheCompanyAndStillLogsIn) {
  installedProgram();
  ASSERT_TRUE(QDir().mkpath(sysFolder()));
  writeFile("Dati/Sys/ParamAziende.Dat", "1\r\n");
  ClosingChooser chooser;
  setup::InstallCompanyChooserDialog(&chooser);
  testing_support::RecordingMainWindowView view;
  const bool started = startRun(view);
  setup::InstallCompanyChooserDialog(nullptr);
  ASSERT_TRUE(started);
  EXPECT_EQ(chooser.runs, 1);
  EXPECT_EQ(chooser.offered.size(), 1);
  EXPECT_EQ(core::WorkingFolders().ServerFolder.storedText(), QStringLiteral(".Archivi/"));
  // The ordinary login ran: menus off, then on again after it.
  EXPECT_TRUE(view.calls.contains(QStringLiteral("EnableMainMenus(0)")));
  EXPECT_TRUE(view.calls.contains(QStringLiteral("EnableMainMenus(1)")));
  stopRun(view);
}

TEST_F(CompanyStartTest, TheIdentityIsReadAtStartAndTheBackupRunsAtExit) {
  installedProgram();
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  core::G().SellerVatNumber = QStringLiteral("01234560017");
  core::SetProgramFolders(dataFolder());
  ASSERT_TRUE(core::SaveCompanyIdentity());
  newRun();
  testing_support::RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Ferramenta Bianchi"));
  EXPECT_EQ(core::G().SellerVatNumber, QStringLiteral("01234560017"));

  // At exit the due folder is written.
  core::SystemData().BackupAtExit = true;
  for (int& d : core::Customisation().LastBackupDate) d = core::TodayPacked() - 100;
  const QString others = core::WorkingFolders().OthersFolder;
  stopRun(view);
  EXPECT_TRUE(QFileInfo::exists(others + "Salva3-Dic/0-Data.txt") || QFileInfo::exists(others + "Salva3/0-Data.txt"));
}

}  // namespace
