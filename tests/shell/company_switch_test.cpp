// The switch to a second company: the core restarts on the other data folder, the settings
// files that follow the company are parked and fetched, and the title shows the company.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/company_switch.h"
#include "setup/setup_state.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"
#include "shell/master_archives.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "program_start_fixture.h"

namespace {

class CompanySwitchTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  QTemporaryDir secondCompany;
  testing_support::RecordingMainWindowView view;

  void chooseSecondCompany(const QString& name) {
    core::CommandRoutines().Routines["ShowCompanyChooser"] = [this, name](const QStringList&) {
      setup::CompanyList().ChosenCompanyFolder = secondCompany.path() + "/";
      setup::CompanyList().LastCompanyName = name;
      return true;
    };
  }
};

TEST_F(CompanySwitchTest, SecondCompanyReloadsItsArchivesAndSettingsAndTheTitleShowsIt) {
  ASSERT_TRUE(startRun(view));
  const QString firstFolder = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  const QString sys = core::WorkingFolders().SysFolder;
  // The second company keeps its own customisation for every station.
  ASSERT_TRUE(core::WriteTextLines(secondCompany.path() + "/wiultima.dat", {"marker of the second company"}));
  chooseSecondCompany("Rossi");

  const auto result = core::SwitchCompany(view, false);
  EXPECT_EQ(result, core::CompanySwitchResult::Switched);
  // The core runs on the second company's folder, with its archives.
  EXPECT_EQ(QDir(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder)).absolutePath(),
            QDir(secondCompany.path()).absolutePath());
  EXPECT_TRUE(QFileInfo::exists(secondCompany.path() + "/" + storage::ClientsArchive()->NOME_ARCH7 + ".A1R") ||
              !core::ClientsArchiveMissing());
  // The first company's settings were parked under the station suffix, the second's fetched.
  EXPECT_TRUE(QFileInfo::exists(firstFolder + "wiSys" + core::GetStationSuffix() + ".dat"));
  EXPECT_TRUE(QFileInfo::exists(firstFolder + "wiultima" + core::GetStationSuffix() + ".dat"));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(sys + "wiultima.dat", lines));
  // The second company's file was fetched, then read and written again by the core.
  EXPECT_FALSE(lines.isEmpty());
  // The title names the company.
  core::RefreshWindowTitle();
  EXPECT_TRUE(core::MainTitle().Title.endsWith(" Azienda: Rossi")) << core::MainTitle().Title.toStdString();
  // The options log of the switch.
  EXPECT_TRUE(core::ProgramLogGlobals().ModuleLogs[9].contains("<079> Avvio altra Azienda"));
}

TEST_F(CompanySwitchTest, CancelledListChangesNothing) {
  ASSERT_TRUE(startRun(view));
  const QString server = core::WorkingFolders().ServerFolder.storedText();
  core::CommandRoutines().Routines["ShowCompanyChooser"] = [](const QStringList&) { return false; };
  const QString logBefore = core::ProgramLogGlobals().ModuleLogs[9];
  EXPECT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::NotSwitched);
  EXPECT_EQ(core::WorkingFolders().ServerFolder, server);
  EXPECT_EQ(core::ProgramLogGlobals().ModuleLogs[9], logBefore);
}

TEST_F(CompanySwitchTest, StationCopiesGoOutAndComeIn) {
  core::WS().WorkstationUserCode = 2;
  core::WS().StationCount = 3;
  const QString local = dataFolder() + "local/";
  const QString oldData = dataFolder() + "old/";
  const QString newData = dataFolder() + "new/";
  for (const QString& f : {local, oldData, newData}) QDir().mkpath(f);
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(oldData);
  writeFile("local/wiSys.dat", "mine\r\n");
  core::CopySettingsFileOut(local, "wiSys");
  EXPECT_EQ(readFile("old/wiSys_02.dat"), "mine\r\n");
  // The new company has a copy for station 2 of wiSys, and only a plain wiultima.
  writeFile("new/wiSys_02.dat", "station two\r\n");
  writeFile("new/wiultima.dat", "plain\r\n");
  core::CopySettingsFileIn(local, "wiSys", newData);
  core::CopySettingsFileIn(local, "wiultima", newData);
  core::CopySettingsFileIn(local, "CLIENTI_m", newData);  // missing: nothing copied
  EXPECT_EQ(readFile("local/wiSys.dat"), "station two\r\n");
  EXPECT_EQ(readFile("local/wiultima.dat"), "plain\r\n");
  EXPECT_FALSE(QFileInfo::exists(local + "CLIENTI_m.dat"));
}

}  // namespace
