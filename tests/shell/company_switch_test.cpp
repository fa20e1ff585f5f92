// The switch to a second company: the core restarts on the other data folder, the settings
// files that follow the company are parked and fetched, and the title shows the company.
#include "shell/company_switch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/letterhead.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "program_start_fixture.h"
#include "setup/company_list.h"
#include "setup/company_list_chooser.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"
#include "shell/master_archives.h"
#include "storage/archive_types.h"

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

namespace company_list_switch {

// The entry dialog of the company list: the new company's name typed, its folder the default.
struct NewCompanyDialog : setup::CompanyEntryDialog {
  QString name;
  bool run(setup::CompanyEntryValues& values) override {
    values.name = name;
    return true;
  }
};

// The chooser "Elenco Aziende": the company picked by its name, "Seleziona"; an empty name
// stands for "Chiudi".
struct PickingChooser : setup::CompanyChooserDialog {
  QStringList picks;
  int shown = 0;
  bool run(setup::CompanyChooser& chooser) override {
    const QString name = shown < picks.size() ? picks[shown] : QString();
    ++shown;
    chooser.selected = int(chooser.lists.activeNames.indexOf(name));
    return !name.isEmpty();
  }
};

class CompanyListSwitchTest : public CompanySwitchTest {
 protected:
  void SetUp() override {
    CompanySwitchTest::SetUp();
    core::CommandRoutines().Routines["ShowCompanyChooser"] = [](const QStringList&) {
      return setup::ShowCompanyChooser();
    };
    setup::InstallCompanyChooserDialog(&chooser);
    setup::InstallCompanyEntryDialog(&entry);
  }
  void TearDown() override {
    setup::InstallCompanyChooserDialog(nullptr);
    setup::InstallCompanyEntryDialog(nullptr);
    CompanySwitchTest::TearDown();
  }
  // The program closed and started again, as the next day.
  bool restart() {
    stopRun(view);
    newRun();
    view.closeRequests = 0;
    return startRun(view);
  }
  // "Dati Azienda" › "Aziende" › "Crea una nuova Azienda", then OK.
  void createCompany(const QString& name) {
    entry.name = name;
    setup::CompanyListPage page;
    page.LoadCompanyGrid();
    ASSERT_TRUE(page.AddCompany());
    ASSERT_TRUE(page.SaveCompanyList());
  }
  QString runningFolder() const {
    return QDir(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder)).absolutePath();
  }

  NewCompanyDialog entry;
  PickingChooser chooser;
};

TEST_F(CompanyListSwitchTest, ACompanyMadeFromTheListIsSwitchedToAndBackAcrossRestarts) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());  // a known installation: its archives are never made silently
  const QString first = runningFolder();
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  port.clear();

  chooser.picks = {QStringLiteral("Bottega Verdi")};
  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
  EXPECT_EQ(runningFolder(), QDir(dataFolder() + "Dati/Archivi_01").absolutePath());
  EXPECT_FALSE(core::ClientsArchiveMissing());
  EXPECT_FALSE(QFileInfo::exists(runningFolder() + "/" + setup::kNewCompanyMarker));
  EXPECT_EQ(core::CompanyNaming().CompanyName, QStringLiteral("Bottega Verdi"));

  // The next start opens on the new company, with no question.
  ASSERT_TRUE(restart());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
  EXPECT_EQ(runningFolder(), QDir(dataFolder() + "Dati/Archivi_01").absolutePath());
  EXPECT_EQ(core::CompanyNaming().CompanyName, QStringLiteral("Bottega Verdi"));

  // Back to the first company, which the list names after its heading.
  chooser.shown = 0;
  chooser.picks = {QStringLiteral("Ferramenta Bianchi")};
  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  EXPECT_EQ(runningFolder(), first);
  ASSERT_TRUE(restart());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
  EXPECT_EQ(runningFolder(), first);
  EXPECT_EQ(core::CompanyNaming().CompanyIndex, 0);
}

TEST_F(CompanyListSwitchTest, ACompanyWhoseFolderIsGoneOffersTheListAgain) {
  ASSERT_TRUE(startRun(view));
  const QString first = runningFolder();
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_TRUE(QDir(dataFolder() + "Dati/Archivi_01").removeRecursively());
  port.clear();
  chooser.picks = {QStringLiteral("Bottega Verdi"), QString()};  // then "Chiudi"
  EXPECT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::NotSwitched);
  EXPECT_EQ(chooser.shown, 2);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains("Cartella dell'Azienda non trovata: .Archivi_01"))
      << port.messageTexts().first().toStdString();
  EXPECT_EQ(runningFolder(), first);
  EXPECT_FALSE(core::G().ProgramClosing);
}

// A company folder without archives that is no new company (a share not mounted, archives
// taken away): "No" to changing the path keeps the program on the company it ran on, and the
// next start opens there.
TEST_F(CompanyListSwitchTest, ACompanyThatCannotOpenLeavesTheProgramOnTheOneItRanOn) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  const QString first = runningFolder();
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_TRUE(QFile::remove(dataFolder() + "Dati/Archivi_01/" + setup::kNewCompanyMarker));
  port.clear();
  chooser.picks = {QStringLiteral("Bottega Verdi")};
  port.answerNext(2);  // "Percorso ... non trovato. Vuoi modificare il percorso": No
  EXPECT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::NotSwitched);
  EXPECT_EQ(runningFolder(), first);
  EXPECT_FALSE(core::G().ProgramClosing);
  EXPECT_EQ(view.closeRequests, 0);
  ASSERT_TRUE(restart());
  EXPECT_TRUE(port.boxes().size() == 1) << "only the question of the switch";
  EXPECT_EQ(runningFolder(), first);
}

}  // namespace company_list_switch
