// The switch to another company's data folder and the company data command.
#include "shell/company_switch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/parameter_file.h"
#include "core/program_log.h"
#include "core/system_data_folders.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "setup/setup_state.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_title.h"
#include "shell/main_window_state.h"
#include "shell/master_archives.h"
#include "shell/program_start.h"
#include "shell/program_stop.h"
#include "shell/status_line.h"
#include "storage/archive_types.h"

namespace core {

namespace company_switch {

QString CurrentDataFolder() { return WorkingFolders().ServerFolder.path(); }

// The settings files that follow the company, in their order: folder, name, condition.
struct FollowingFile {
  QString folder;
  QString name;
  bool follows;
};

std::vector<FollowingFile> FollowingFiles(bool withLetterhead, bool withCustomisation) {
  const WorkingFoldersState& f = WorkingFolders();
  return {
      {f.DataFolder, kCompanyIdentityFile, withLetterhead},
      {f.SysFolder, QStringLiteral("wiSys"), withCustomisation},
      {f.SysFolder, QStringLiteral("wiultima"), withCustomisation},
      {f.SysFolder, QStringLiteral("CLIENTI_m"), true},
      {f.SysFolder, QStringLiteral("FORNITOR_m"), true},
      {f.SysFolder, QStringLiteral("ARTICOLI_m"), true},
      {f.SysFolder, storage::S().ContactsArchiveName + QStringLiteral("_m"), true},
  };
}

// A company's folder as the list stores it, read as every working folder is read: relative
// to the data folder, never to the working directory.
bool CompanyFolderExists(const QString& stored) {
  return QFileInfo(ResolveDataRelativeFolder(LocalFolderFromStored(stored))).isDir();
}

// The company the program runs on, to go back to when the chosen one cannot be opened.
struct RunningCompany {
  // A blank folder is the data folder itself: "." names it so.
  QString folder =
      WorkingFolders().ServerFolder.isBlank() ? QStringLiteral(".") : WorkingFolders().ServerFolder.storedText();
  int index = CompanyNaming().CompanyIndex;
  QString name = CompanyNaming().CompanyName;
};

}  // namespace company_switch

QStringList CompanySwitchTemporaryFiles() {
  return {QStringLiteral("AppUscVd.tmp"), QStringLiteral("AppUscSm.tmp"), QStringLiteral("AppUscCp.tmp"),
          QStringLiteral("AppUscIv.tmp"), QStringLiteral("AppUscSM.tmp")};
}

void CopySettingsFileOut(const QString& folder, const QString& name) {
  const QString source = folder + name + QStringLiteral(".dat");
  if (!QFileInfo::exists(source)) return;
  CopyFileOverwriting(source, company_switch::CurrentDataFolder() + name + GetStationSuffix() + QStringLiteral(".dat"));
}

void CopySettingsFileIn(const QString& folder, const QString& name, const QString& newDataFolder) {
  const QString base = newDataFolder.endsWith(QChar('/')) ? newDataFolder : newDataFolder + QChar('/');
  QString source = base + name + GetStationSuffix() + QStringLiteral(".dat");
  if (!QFileInfo::exists(source)) source = base + name + QStringLiteral(".dat");
  if (!QFileInfo::exists(source)) return;
  CopyFileOverwriting(source, folder + name + QStringLiteral(".dat"));
}

void SwitchDataFolder(MainWindowView& view, const QString& path, bool withLetterhead, bool withCustomisation,
                      CompanyChange change) {
  if (path.trimmed().isEmpty()) return;
  StoreToolbarChoices();
  EndProgram();
  // The archive option file of the fourth archive is named before the archives are freed.
  const auto files = company_switch::FollowingFiles(withLetterhead, withCustomisation);
  for (const auto& file : files)
    if (file.follows) CopySettingsFileOut(file.folder, file.name);
  if (change == CompanyChange::TakeChosenCompany) {
    const setup::CompanyListState& chosen = setup::CompanyList();
    CompanyNaming().CompanyIndex = qMax(0, chosen.LastCompanyIndex);
    CompanyNaming().CompanyName = chosen.LastCompanyName;
  }
  SetWorkingFoldersFromServerFolder(path);
  Save3DirSys();
  const QString newDataFolder = company_switch::CurrentDataFolder();
  for (const auto& file : files)
    if (file.follows) CopySettingsFileIn(file.folder, file.name, newDataFolder);
  StartProgram();
  RefreshCategoryCaptions();
  view.RefreshModeLabels();
  RefreshStatusBar();
  HideWaitMessage();
  for (const QString& name : CompanySwitchTemporaryFiles()) QFile::remove(QDir::current().filePath(name));
  RefreshMenus();
}

CompanySwitchResult SwitchCompany(MainWindowView& view, bool atStart) {
  setup::CompanyListState& c = setup::CompanyList();
  if (!MenuItem(QStringLiteral("SelezionaAzienda")).visible) return CompanySwitchResult::NotSwitched;
  for (;;) {
    c.ChosenCompanyFolder.clear();
    if (!CallMainRoutine(QStringLiteral("ShowCompanyChooser")) || c.ChosenCompanyFolder.trimmed().isEmpty())
      return CompanySwitchResult::NotSwitched;
    if (company_switch::CompanyFolderExists(c.ChosenCompanyFolder)) break;
    // A company whose folder is gone is not switched to: the list is offered again.
    ShowTranslatedErrorWithDetail(QStringLiteral("Cartella dell'Azienda non trovata: "), c.ChosenCompanyFolder);
  }
  const company_switch::RunningCompany running;
  AddOptionsLog(QStringLiteral("Fine Cambio Azienda"), 998);
  FlushAllModuleLogs();
  SwitchDataFolder(view, c.ChosenCompanyFolder, !c.SameHeaderForAllCompanies,
                   !CompanyNaming().SameCustomisationForAllCompanies, CompanyChange::TakeChosenCompany);
  if (G().ProgramClosing) {
    // The chosen company's archives could not be opened: the program goes back to the company
    // it ran on, and its folder file with it, so that no later start stops on the same folder.
    c.LastCompanyIndex = running.index;
    c.LastCompanyName = running.name;
    SwitchDataFolder(view, running.folder, !c.SameHeaderForAllCompanies,
                     !CompanyNaming().SameCustomisationForAllCompanies, CompanyChange::TakeChosenCompany);
    if (G().ProgramClosing) {
      view.closeWindow();
      return CompanySwitchResult::Closing;
    }
    return CompanySwitchResult::NotSwitched;
  }
  RefreshMainState(view, false);
  LoadUsersFile();
  UsersState& users = Users();
  SharedCustomisation().SharedAccessControl = users.AccessControlOn;
  view.ApplyMainWindowColours();

  MainWindowState& w = MainWindowGlobals();
  const bool skipLogin = !atStart && w.SwitchLoginSkipAllowed && users.NoPasswordOnCompanyChange;
  if (!skipLogin && !CallMainRoutine(QStringLiteral("LoginUser"), {QStringLiteral("0")})) {
    view.closeWindow();
    return CompanySwitchResult::Closing;
  }
  AddOptionsLog(QStringLiteral("Avvio altra Azienda"), 79);
  if (users.AccessControlOn) w.SwitchLoginSkipAllowed = true;
  ApplyArchiveMaintenanceRight();
  return CompanySwitchResult::Switched;
}

void OpenCompanySetup(MainWindowView& view, bool firstStart, bool activityOnly) {
  setup::CompanyListState& c = setup::CompanyList();
  c.ActivityApplied = false;
  CallMainRoutine(QStringLiteral("ShowCompanySetupDialog"),
                  {firstStart ? QStringLiteral("1") : QStringLiteral("0"),
                   activityOnly ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0")});
  view.LayoutToolbarHeaders();
  RefreshWindowTitle();
  if (!c.ActivityApplied) return;
  LoadToolbarChoices();
  view.RefreshModeLabels();
  // The business activity may have replaced the archives: they are loaded again.
  CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  RefreshMenus();
}

}  // namespace core
