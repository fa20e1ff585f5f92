// The switch to a second company: the core restarts on the other data folder, the settings
// files that follow the company are parked and fetched, and the title shows the company.
#include "shell/company_switch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "company_switch_fixture.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/letterhead.h"
#include "core/login_prompt.h"
#include "core/passwords.h"
#include "core/program_log.h"
#include "core/server_folder_lock.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/company_list.h"
#include "setup/company_list_chooser.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/company_switch_journal.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"
#include "shell/master_archives.h"
#include "storage/archive_types.h"
#include "support/child_process.h"
#include "support/killed_postings.h"
#include "support/users_fixture.h"

namespace {

using testing_support::CompanySwitchTest;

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

// "Mantenere la stessa intestazione per i documenti" and "Mantenere la stessa personalizzazione":
// the letterhead, "wiSys" and "wiultima" stay the station's own across the switch, neither parked
// in the old company's folder nor taken from the new one; the archive options still follow.
TEST_F(CompanySwitchTest, TheKeepOptionsLeaveTheLetterheadAndTheCustomisationWhereTheyAre) {
  ASSERT_TRUE(startRun(view));
  const QString firstFolder = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  const QString sys = core::WorkingFolders().SysFolder;
  setup::CompanyList().SameHeaderForAllCompanies = true;
  core::CompanyNaming().SameCustomisationForAllCompanies = true;
  for (const char* file : {"wiultima.dat", "wiSys.dat"})
    ASSERT_TRUE(core::WriteTextLines(secondCompany.path() + "/" + file, {"marker of the second company"}));
  ASSERT_TRUE(core::WriteTextLines(sys + "CLIENTI_m.dat", {"options of the first company"}));
  chooseSecondCompany("Rossi");

  ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
  const QString suffix = core::GetStationSuffix() + ".dat";
  for (const QString& name : {QStringLiteral("wiSys"), QStringLiteral("wiultima"), core::kCompanyIdentityFile}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(QFileInfo::exists(firstFolder + name + suffix));
  }
  EXPECT_TRUE(QFileInfo::exists(firstFolder + "CLIENTI_m" + suffix));
  for (const char* file : {"wiultima.dat", "wiSys.dat"}) {
    SCOPED_TRACE(file);
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(sys + file, lines));
    EXPECT_FALSE(lines.contains(QStringLiteral("marker of the second company")));
  }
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
  EXPECT_TRUE(core::CopySettingsFileOut(local, "wiSys"));
  EXPECT_EQ(readFile("old/wiSys_02.dat"), "mine\r\n");
  // The new company has a copy for station 2 of wiSys, and only a plain wiultima.
  writeFile("new/wiSys_02.dat", "station two\r\n");
  writeFile("new/wiultima.dat", "plain\r\n");
  EXPECT_TRUE(core::CopySettingsFileIn(local, "wiSys", newData));
  EXPECT_TRUE(core::CopySettingsFileIn(local, "wiultima", newData));
  EXPECT_TRUE(core::CopySettingsFileIn(local, "CLIENTI_m", newData));  // missing: nothing copied
  EXPECT_EQ(readFile("local/wiSys.dat"), "station two\r\n");
  EXPECT_EQ(readFile("local/wiultima.dat"), "plain\r\n");
  EXPECT_FALSE(QFileInfo::exists(local + "CLIENTI_m.dat"));
}

}  // namespace

namespace company_list_switch {

using testing_support::CompanyListSwitchTest;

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

// A company whose folder another station holds in single-user mode is not switched to: the list
// says so and is offered again; taken by the other station while the switch runs, the program
// goes back to the company it ran on without writing anything in the other station's folder.
TEST_F(CompanyListSwitchTest, ACompanyAnotherStationHoldsLeavesTheProgramOnTheOneItRanOn) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  const QString first = runningFolder();
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  const QString verdi = dataFolder() + "Dati/Archivi_01/";
  const QString refusal = "Errore: " + core::ServerFolderInUseText(verdi, core::FolderUse::Alone);
  const auto holdVerdi = [verdi] {
    return core::HoldServerFolder(verdi, core::FolderUse::Alone) == core::FolderTake::Held;
  };
  // The files of the company, less the copies this station parks there on its way back.
  const auto companyFiles = [verdi] {
    QHash<QString, QByteArray> files = testing_support::FolderSnapshot(verdi);
    for (const QString& name : files.keys())
      if (name.endsWith(core::GetStationSuffix() + ".dat")) files.remove(name);
    return files;
  };

  {
    testing_support::LingeringChild otherStation(holdVerdi);
    ASSERT_TRUE(otherStation.answered());
    port.clear();
    chooser.shown = 0;
    chooser.picks = {QStringLiteral("Bottega Verdi"), QString()};  // then "Chiudi"
    EXPECT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::NotSwitched);
    EXPECT_EQ(chooser.shown, 2);
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes().first().text.toStdString(), refusal.toStdString());
    EXPECT_EQ(runningFolder(), first);
  }

  // Later (the same message twice within 3 seconds would be shown once), the other station takes
  // the folder when the switch has passed the list.
  core::AdvanceClock(60 * 1000);
  const QHash<QString, QByteArray> before = companyFiles();
  std::optional<testing_support::LingeringChild> otherStation;
  core::SetCompanySwitchStepHook([&](core::CompanySwitchStepKind kind) {
    if (kind == core::CompanySwitchStepKind::End && !otherStation) otherStation.emplace(holdVerdi);
  });
  port.clear();
  EXPECT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::NotSwitched);
  core::SetCompanySwitchStepHook({});
  ASSERT_TRUE(otherStation && otherStation->answered());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text.toStdString(), refusal.toStdString());
  EXPECT_EQ(runningFolder(), first);
  EXPECT_FALSE(core::G().ProgramClosing);
  EXPECT_EQ(view.closeRequests, 0);
  EXPECT_EQ(companyFiles(), before);
  EXPECT_TRUE(QFileInfo::exists(verdi + setup::kCompanySetupMarker)) << "its first opening is still to come";
  otherStation.reset();
  ASSERT_TRUE(restart());
  EXPECT_EQ(runningFolder(), first);
}

// A company with no identity of its own (made from the list, or a folder that holds none) starts
// with an identity that holds only its name, never the data of the company it was made from, and
// its first opening shows the company window as a first start does; the next ones do not.
struct NoIdentityCase {
  const char* what;
  bool identityRemoved;  // the folder holds no identity at all (nor the list's mark)
};
void PrintTo(const NoIdentityCase& c, std::ostream* out) { *out << c.what; }
class CompanyWithNoIdentityTest : public CompanyListSwitchTest, public testing::WithParamInterface<NoIdentityCase> {};

TEST_P(CompanyWithNoIdentityTest, StartsEmptyButItsNameAndAsksForItsDataAtItsFirstOpening) {
  using testing_support::kBianchi;
  using testing_support::kVerdi;
  using testing_support::SellerInMemory;
  using testing_support::SellerText;
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  const QString first = runningFolder();
  ASSERT_TRUE(testing_support::TypeSeller(kBianchi));
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  const QString verdiFolder = dataFolder() + "Dati/Archivi_01/";
  if (GetParam().identityRemoved)
    for (const QString& name : {core::kCompanyIdentityFile + ".dat", setup::kCompanySetupMarker})
      ASSERT_TRUE(QFile::remove(verdiFolder + name)) << name.toStdString();
  // The company window, as its owner fills it at the first opening: what it shows, then the
  // second company's data typed and confirmed.
  QStringList setupCalls, shownSellers;
  core::CommandRoutines().Routines["ShowCompanySetupDialog"] = [&](const QStringList& args) {
    setupCalls << args.join(u',');
    shownSellers << SellerInMemory();
    EXPECT_TRUE(testing_support::TypeSeller(kVerdi));
    return false;
  };
  port.clear();

  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
  EXPECT_EQ(runningFolder(), QDir(verdiFolder).absolutePath());
  EXPECT_EQ(setupCalls, QStringList{QStringLiteral("1,0,0")}) << "the company window as at a first start";
  EXPECT_EQ(shownSellers, QStringList{SellerText({{QStringLiteral("Bottega Verdi")}, {}, {}, {}})});
  EXPECT_FALSE(QFileInfo::exists(verdiFolder + setup::kCompanySetupMarker));
  EXPECT_EQ(SellerInMemory(), SellerText(kVerdi));
  // The first company's identity was parked in its own folder as it was.
  EXPECT_EQ(
      testing_support::SellerInStore(first + "/" + core::kCompanyIdentityFile + core::GetStationSuffix() + ".dat"),
      SellerText(kBianchi));

  // Back and forth: each company with its own seller, the window not shown again.
  ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  EXPECT_EQ(SellerInMemory(), SellerText(kBianchi));
  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  EXPECT_EQ(SellerInMemory(), SellerText(kVerdi));
  EXPECT_EQ(setupCalls.size(), 1);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Companies, CompanyWithNoIdentityTest,
                         testing::Values(NoIdentityCase{"MadeFromTheList", false},
                                         NoIdentityCase{"FolderHoldingNoIdentity", true}),
                         [](const testing::TestParamInfo<NoIdentityCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace company_list_switch

namespace company_switch_users {

using testing_support::CompanyListSwitchTest;

// A company whose users log in, whose users' file (and its good copy) another station deleted:
// the switch to it reads the file as missing, keeps its shared choice of access control and
// lets nobody in, rather than reading the company as a new installation with free access.
TEST_F(CompanyListSwitchTest, ACompanyWhoseUsersFileWasDeletedLetsNobodyIn) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  // Its administrator turns access control on with one user.
  ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("MARIO"), QStringLiteral("UNO")));
  const QString verdi = dataFolder() + "Dati/Archivi_01/";
  ASSERT_TRUE(QFileInfo::exists(verdi + "PelmarPkey.dat"));
  // Back to the first company, whose access is free; then another station deletes the files.
  ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  ASSERT_TRUE(QFile::remove(verdi + "PelmarPkey.dat"));
  ASSERT_TRUE(QFile::remove(verdi + "PelmarPkey.Old"));
  port.clear();
  core::AdvanceClock(10000);

  EXPECT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Closing);
  EXPECT_GT(view.closeRequests, 0);
  const QString said = port.messageTexts().join(u'|');
  EXPECT_TRUE(said.contains(QStringLiteral(" manca"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Il programma non può partire senza il file degli utenti")))
      << said.toStdString();
  EXPECT_TRUE(core::SharedCustomisation().SharedAccessControl);
  EXPECT_FALSE(QFileInfo::exists(verdi + "PelmarPkey.dat"));
}

// A company whose users log in, where an older users' file that says access control is off is put
// back (a copy from before the control was turned on): the switch to it keeps the shared choice
// on and reads the file as a missing one, so its good copy is offered; "Sì" puts the copy back and
// the user logs in.
TEST_F(CompanyListSwitchTest, AnOlderUsersFileThatSaysControlIsOffDoesNotSwitchItOff) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  const QString verdi = dataFolder() + "Dati/Archivi_01/";
  // The users' file as it was before access control was turned on.
  ASSERT_TRUE(core::SaveUsersFile());
  QByteArray older;
  ASSERT_TRUE(core::ReadFileBytes(verdi + "PelmarPkey.dat", older));
  ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("MARIO"), QStringLiteral("UNO")));
  QByteArray good;
  ASSERT_TRUE(core::ReadFileBytes(verdi + "PelmarPkey.Old", good));
  ASSERT_NE(good, older);
  ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  // The older copy put back.
  ASSERT_TRUE(core::WriteFileBytes(verdi + "PelmarPkey.dat", older));
  int prompts = 0;
  core::SetLoginPromptHandler([&prompts](core::LoginPrompt& prompt) {
    ++prompts;
    prompt.name = QStringLiteral("MARIO");
    prompt.password = QStringLiteral("UNO");
    return true;
  });
  port.clear();
  core::AdvanceClock(10000);
  port.answerNext(1);  // "Sì": the good copy put back

  EXPECT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  core::SetLoginPromptHandler(nullptr);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);
  EXPECT_TRUE(core::SharedCustomisation().SharedAccessControl);
  EXPECT_TRUE(core::IsAccessControlOn());
  QByteArray now;
  ASSERT_TRUE(core::ReadFileBytes(verdi + "PelmarPkey.dat", now));
  EXPECT_EQ(now, good);
  QStringList shown;
  for (const core::BoxRequest& box : port.boxes()) shown << box.text;
  ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
  EXPECT_EQ(shown[0], QStringLiteral("Errore: Il file degli utenti ") + core::GetUsersFileName() +
                          QStringLiteral(" ha il controllo degli accessi spento mentre per tutte le postazioni è "
                                         "acceso: è una copia più vecchia e non viene usato"));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Ripristinare l'ultima copia valida"))) << shown[1].toStdString();
}

// "Nella versione Multi-Azienda non chiedere la password quando si cambia Azienda": the user who
// logged in at the start changes company from the menu without being asked again; without the
// option the login is asked.
TEST_F(CompanyListSwitchTest, TheOptionNotToAskThePasswordHoldsFromTheStartLogin) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  const QString verdi = runningFolder();
  ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  const QString bianchi = runningFolder();
  // Both companies keep the same users, who log in.
  ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("MARIO"), QStringLiteral("UNO")));
  core::Users().NoPasswordOnCompanyChange = true;
  ASSERT_TRUE(core::SaveUsersFile());
  const auto copyUsersTo = [](const QString& folder) {
    for (const QString& file : {core::GetUsersFileName(), core::GetUsersFileCopyName()}) {
      const QString target = folder + "/" + QFileInfo(file).fileName();
      QFile::remove(target);
      if (!QFile::copy(file, target)) return false;
    }
    return true;
  };
  ASSERT_TRUE(copyUsersTo(verdi));
  stopRun(view);
  newRun();
  int prompts = 0;
  core::SetLoginPromptHandler([&prompts](core::LoginPrompt& prompt) {
    ++prompts;
    prompt.name = QStringLiteral("MARIO");
    prompt.password = QStringLiteral("UNO");
    return true;
  });
  view.closeRequests = 0;
  ASSERT_TRUE(startRun(view));
  ASSERT_EQ(prompts, 1);

  EXPECT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);

  core::Users().NoPasswordOnCompanyChange = false;
  ASSERT_TRUE(core::SaveUsersFile());
  ASSERT_TRUE(copyUsersTo(bianchi));
  EXPECT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  core::SetLoginPromptHandler(nullptr);
  EXPECT_EQ(prompts, 2);
}

// With the option on, a start without login (the company's access is free) does not let the user
// into a company whose users log in: the switch asks the password.
TEST_F(CompanyListSwitchTest, AStartWithoutLoginStillAsksThePasswordOfTheNextCompany) {
  ASSERT_TRUE(startRun(view));
  ASSERT_TRUE(restart());
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  ASSERT_NO_FATAL_FAILURE(createCompany(QStringLiteral("Bottega Verdi")));
  ASSERT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("MARIO"), QStringLiteral("UNO")));
  core::Users().NoPasswordOnCompanyChange = true;
  ASSERT_TRUE(core::SaveUsersFile());
  ASSERT_EQ(switchTo(QStringLiteral("Ferramenta Bianchi")), core::CompanySwitchResult::Switched);
  ASSERT_FALSE(core::Users().AccessControlOn);
  stopRun(view);
  newRun();
  int prompts = 0;
  core::SetLoginPromptHandler([&prompts](core::LoginPrompt& prompt) {
    ++prompts;
    prompt.name = QStringLiteral("MARIO");
    prompt.password = QStringLiteral("UNO");
    return true;
  });
  view.closeRequests = 0;
  ASSERT_TRUE(startRun(view));
  ASSERT_EQ(prompts, 0);

  EXPECT_EQ(switchTo(QStringLiteral("Bottega Verdi")), core::CompanySwitchResult::Switched);
  core::SetLoginPromptHandler(nullptr);
  EXPECT_EQ(prompts, 1);
}

}  // namespace company_switch_users
