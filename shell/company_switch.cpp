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
#include "core/program_log.h"
#include "core/server_folder_lock.h"
#include "core/system_data_folders.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "setup/company_list.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/company_switch_journal.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_menu_layout.h"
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

// The settings files that follow the company, in their order: folder, name, condition, and
// whether the station keeps none when the new company has none.
struct FollowingFile {
  QString folder;
  QString name;
  bool follows;
  bool goneWhenNewHasNone = false;
};

std::vector<FollowingFile> FollowingFiles(bool withLetterhead, bool withCustomisation) {
  const WorkingFoldersState& f = WorkingFolders();
  std::vector<FollowingFile> files = {
      {f.DataFolder, kCompanyIdentityFile, withLetterhead},
      {f.SysFolder, QStringLiteral("wiSys"), withCustomisation},
      {f.SysFolder, QStringLiteral("wiultima"), withCustomisation},
      {f.SysFolder, QStringLiteral("CLIENTI_m"), true},
      {f.SysFolder, QStringLiteral("FORNITOR_m"), true},
      {f.SysFolder, QStringLiteral("ARTICOLI_m"), true},
      {f.SysFolder, storage::S().ContactsArchiveName + QStringLiteral("_m"), true},
  };
  // The mail texts of the document kinds are signed with the company's name, address and VAT
  // number: another company's, or their defaults, never this one's.
  for (const QString& name : documents::EveryEmailTextsBaseName())
    files.push_back({f.SysFolder, name, withCustomisation, true});
  return files;
}

// The station's folder a following file lives in.
StationFolder StationFolderOf(const QString& folder) {
  return folder == WorkingFolders().DataFolder ? StationFolder::Data : StationFolder::Sys;
}

// The program's state of the company it runs on, put back when a switch is undone.
struct CompanyInMemory {
  WorkingFoldersState folders = WorkingFolders();
  CompanyNamingState naming = CompanyNaming();
  void restore() const {
    WorkingFolders() = folders;
    CompanyNaming() = naming;
  }
};

// A company whose folder gives no identity: one that holds only its name, and in its folder the
// mark that asks for its data at its first opening.
bool StageIdentityOfItsOwn(CompanySwitchStaging& staging, const QString& companyFolder, const QString& name) {
  CompanySwitchStep(CompanySwitchStepKind::Stage);
  const QString marker = companyFolder + setup::kCompanySetupMarker;
  if (!WriteFileBytes(marker, QByteArray())) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile scrivere "), marker);
    return false;
  }
  return staging.stageBytes(StationFolder::Data, kCompanyIdentityFile + QStringLiteral(".dat"),
                            NewCompanyIdentityBytes(name));
}

enum class StationMove { Moved, Kept, Stopped };

// Parks the files that follow the company in the current data folder, then brings the new
// company's to this station (its folder file last of all, in the same commit): whole, or not at
// all. A company that gives no identity of its own gets one that holds only its name, and its
// folder the mark that asks for its data at the first opening.
StationMove MoveStationTo(const QString& path, const std::vector<FollowingFile>& files, CompanyChange change) {
  for (const auto& file : files) {
    if (!file.follows) continue;
    CompanySwitchStep(CompanySwitchStepKind::Park);
    if (!CopySettingsFileOut(file.folder, file.name)) {
      ShowTranslatedErrorWithDetail(
          kCompanySwitchUndone + QStringLiteral("impossibile salvare nella sua cartella la copia di "),
          file.folder + file.name + QStringLiteral(".dat"));
      return StationMove::Kept;
    }
  }
  const CompanyInMemory running;
  if (change == CompanyChange::TakeChosenCompany) {
    const setup::CompanyListState& chosen = setup::CompanyList();
    CompanyNaming().CompanyIndex = qMax(0, chosen.LastCompanyIndex);
    CompanyNaming().CompanyName = chosen.LastCompanyName;
  }
  SetWorkingFoldersFromServerFolder(path);
  const QString newDataFolder = CurrentDataFolder();
  CompanySwitchStaging staging;
  bool staged = true;
  for (const auto& file : files) {
    if (!file.follows || !staged) continue;
    const QString name = file.name + QStringLiteral(".dat");
    const QString source = StationCopyOrPlainIn(newDataFolder, file.name);
    if (!source.isEmpty()) {
      staged = staging.stageCopy(source, StationFolderOf(file.folder), name);
    } else if (file.name == kCompanyIdentityFile) {
      staged = StageIdentityOfItsOwn(staging, newDataFolder, CompanyNaming().CompanyName);
    } else if (file.goneWhenNewHasNone &&
               (QFileInfo::exists(file.folder + name) || QFileInfo(file.folder + name).isSymLink())) {
      // The station's copy is the old company's, parked above.
      staged = staging.stageRemoval(StationFolderOf(file.folder), name);
    }
  }
  staged = staged && staging.stageBytes(StationFolder::Data, QString::fromLatin1(kFolderFileName),
                                        TextLinesBytes(FolderFileLines()));
  switch (staged ? staging.commit() : CompanySwitchStaging::Commit::NothingChanged) {
    case CompanySwitchStaging::Commit::Done: return StationMove::Moved;
    case CompanySwitchStaging::Commit::FinishAtNextStart: return StationMove::Stopped;
    case CompanySwitchStaging::Commit::NothingChanged: break;
  }
  running.restore();
  return StationMove::Kept;
}

// A company's folder as the list stores it, read as every working folder is read: relative
// to the data folder, never to the working directory.
QString CompanyFolderPath(const QString& stored) {
  return WithTrailingSlash(ResolveDataRelativeFolder(LocalFolderFromStored(stored)));
}
bool CompanyFolderExists(const QString& stored) { return QFileInfo(CompanyFolderPath(stored)).isDir(); }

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

bool CopySettingsFileOut(const QString& folder, const QString& name) {
  const QString source = folder + name + QStringLiteral(".dat");
  if (!QFileInfo::exists(source)) return true;
  return CopyWholeFile(source, company_switch::CurrentDataFolder() + StationCopyName(name));
}

bool CopySettingsFileIn(const QString& folder, const QString& name, const QString& newDataFolder) {
  const QString source = StationCopyOrPlainIn(newDataFolder, name);
  return source.isEmpty() || CopyWholeFile(source, folder + name + QStringLiteral(".dat"));
}

DataFolderSwitch SwitchDataFolder(MainWindowView& view, const QString& path, bool withLetterhead,
                                  bool withCustomisation, CompanyChange change) {
  if (path.trimmed().isEmpty()) return DataFolderSwitch::KeptCurrent;
  StoreToolbarChoices();
  EndProgram();
  // The archive option file of the fourth archive is named before the archives are freed.
  const auto files = company_switch::FollowingFiles(withLetterhead, withCustomisation);
  const company_switch::StationMove move = company_switch::MoveStationTo(path, files, change);
  if (move == company_switch::StationMove::Stopped) {
    // Half the new company's files are in place: no run may start on them before the next start
    // has finished the switch.
    G().ProgramClosing = true;
    return DataFolderSwitch::Stopped;
  }
  CompanySwitchStep(CompanySwitchStepKind::End);
  StartProgram();
  RefreshCategoryCaptions();
  view.RefreshModeLabels();
  RefreshStatusBar();
  HideWaitMessage();
  for (const QString& name : CompanySwitchTemporaryFiles()) QFile::remove(QDir::current().filePath(name));
  RefreshMenus();
  RefreshNetworkMenus();  // the new company's system data
  return move == company_switch::StationMove::Moved ? DataFolderSwitch::Switched : DataFolderSwitch::KeptCurrent;
}

void OpenCompanySetupAtFirstOpening(MainWindowView& view) {
  const QString marker = WorkingFolders().ServerFolder.file(setup::kCompanySetupMarker);
  if (!QFileInfo::exists(marker)) return;
  OpenCompanySetup(view, true, false);
  QFile::remove(marker);
}

CompanySwitchResult SwitchCompany(MainWindowView& view, bool atStart) {
  setup::CompanyListState& c = setup::CompanyList();
  if (!MenuItem(QStringLiteral("SelezionaAzienda")).visible) return CompanySwitchResult::NotSwitched;
  for (;;) {
    c.ChosenCompanyFolder.clear();
    if (!CallMainRoutine(QStringLiteral("ShowCompanyChooser")) || c.ChosenCompanyFolder.trimmed().isEmpty())
      return CompanySwitchResult::NotSwitched;
    // A company whose folder is gone, or that another station holds as this one would (alone in
    // single-user mode), is not switched to: the list is offered again.
    if (!company_switch::CompanyFolderExists(c.ChosenCompanyFolder)) {
      ShowTranslatedErrorWithDetail(QStringLiteral("Cartella dell'Azienda non trovata: "), c.ChosenCompanyFolder);
      continue;
    }
    const QString folder = company_switch::CompanyFolderPath(c.ChosenCompanyFolder);
    if (ServerFolderFree(folder, FolderUseOfThisStation())) break;
    ShowError(ServerFolderInUseText(folder, FolderUseOfThisStation()));
  }
  const company_switch::RunningCompany running;
  AddOptionsLog(QStringLiteral("Fine Cambio Azienda"), 998);
  FlushAllModuleLogs();
  const DataFolderSwitch moved =
      SwitchDataFolder(view, c.ChosenCompanyFolder, !c.SameHeaderForAllCompanies,
                       !CompanyNaming().SameCustomisationForAllCompanies, CompanyChange::TakeChosenCompany);
  if (moved != DataFolderSwitch::Switched) {
    // Undone (and said): the program runs again on the company it ran on, or stops.
    c.LastCompanyIndex = running.index;
    c.LastCompanyName = running.name;
    if (!G().ProgramClosing) return CompanySwitchResult::NotSwitched;
    view.closeWindow();
    return CompanySwitchResult::Closing;
  }
  if (G().ProgramClosing) {
    // The chosen company's archives could not be opened: the program goes back to the company
    // it ran on, and its folder file with it, so that no later start stops on the same folder.
    c.LastCompanyIndex = running.index;
    c.LastCompanyName = running.name;
    const DataFolderSwitch back =
        SwitchDataFolder(view, running.folder, !c.SameHeaderForAllCompanies,
                         !CompanyNaming().SameCustomisationForAllCompanies, CompanyChange::TakeChosenCompany);
    if (G().ProgramClosing || back != DataFolderSwitch::Switched) {
      view.closeWindow();
      return CompanySwitchResult::Closing;
    }
    return CompanySwitchResult::NotSwitched;
  }
  RefreshMainState(view, false);
  LoadUsersFile();
  UsersState& users = Users();
  // A users' file that could not be read, or that says access control is off where the shared
  // choice says on (an older copy put back), leaves only defaults: the shared choice stays, so the
  // login that follows finds the file unusable and offers its good copy, or refuses.
  if (!users.UsersFileUnreadable) SharedCustomisation().SharedAccessControl = users.AccessControlOn;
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
  OpenCompanySetupAtFirstOpening(view);
  return CompanySwitchResult::Switched;
}

void OpenCompanySetup(MainWindowView& view, bool firstStart, bool activityOnly) {
  setup::CompanyListState& c = setup::CompanyList();
  c.ActivityApplied = false;
  CallMainRoutine(QStringLiteral("ShowCompanySetupDialog"),
                  {firstStart ? QStringLiteral("1") : QStringLiteral("0"),
                   activityOnly ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0")});
  // Its page "Menu" chooses the horizontal and vertical menus.
  ApplyMainMenuLayout(view);
  // The title names the company as the window left it: the first start's company by the name
  // just typed, a renamed one by its new name.
  setup::NameRunningCompany();
  RefreshWindowTitle();
  if (c.ActivityApplied) {
    LoadToolbarChoices();
    view.RefreshModeLabels();
    // The business activity may have replaced the archives: they are loaded again.
    CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  }
  // Its settings act at once: the fourth archive's menus and buttons come or go with "Gli archivi
  // aggiuntivi personalizzabili", and the toolbar's headers follow the groups shown.
  RefreshMenus();
  view.LayoutToolbarHeaders();
}

}  // namespace core
