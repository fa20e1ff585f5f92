// The start of the core and the start-up steps of the main window.
#include "shell/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "accounts/accounts_services.h"
#include "accounts/accounts_state.h"
#include "core/access_rights.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/data_folder.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/globals.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/qt_translations.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/server_folder_lock.h"
#include "core/shipped_files.h"
#include "core/single_instance.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/archive_integrity_run.h"
#include "documents/document_labels.h"
#include "documents/posting_journal.h"
#include "documents/transfer_journal.h"
#include "documents/working_year.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/utility_windows.h"
#include "entry/entry_services.h"
#include "exchange/backup_services.h"
#include "exchange/exchange_services.h"
#include "setup/about_box.h"
#include "setup/company_list.h"
#include "setup/example_data.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/company_switch.h"
#include "shell/company_switch_journal.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_menu_layout.h"
#include "shell/main_timers.h"
#include "shell/master_archives.h"
#include "shell/users_login.h"
#include "storage/archive_maintenance_services.h"
#include "storage/archive_names.h"
#include "utilities/utilities_services.h"

namespace core {

namespace program_start {

bool FileThere(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// The page to open: the setting "Menu da aprire all'avvio del programma" when it names one,
// else the page left at the last exit.
void ChooseStartPage(MainWindowView& view) {
  CustomisationState& c = Customisation();
  const int startMenu = SystemData().StartMenu;
  if (startMenu > 0) {
    c.StartPage = startMenu;
    c.StartPageIndex = startMenu - 1;
  }
  view.activatePage(c.StartPage == SalesPageTag ? SalesPageTag : RegistryPageTag);
}

// Company chosen at start, or the login; false when the window must close.
bool CompanyOrLogin(MainWindowView& view) {
  if (setup::LoadAskCompanyAtStart() && WorkingFolders().InstallationState == 1) {
    const CompanySwitchResult r = SwitchCompany(view, true);
    if (r == CompanySwitchResult::Closing) return false;
    if (r == CompanySwitchResult::Switched) return true;
  }
  view.EnableMainMenus(false);
  if (!LoginUser(false)) {
    view.closeWindow();
    return false;
  }
  // A user who logged in now may change company without the password, when the users' option says so.
  if (Users().AccessControlOn) MainWindowGlobals().SwitchLoginSkipAllowed = true;
  view.EnableMainMenus(true);
  view.ApplyArchiveMaintenanceRight();
  return true;
}

// The first run after installing writes the three settings files with their defaults. The
// reload must not undo the first-run flag just set, or the periodic check would wait a run more.
void WriteFirstRunSettings() {
  LoadCustomisationParameters();
  Customisation().FirstRunDone = true;
  LoadSharedCustomisationParameters();
  LoadSystemData();
  SaveCustomisationParameters();
  SaveSharedCustomisationParameters();
  SaveSystemData();
}

// The change list shown once after the program file changed.
void ShowChangeListOrCompanySetup(MainWindowView& view) {
  const QString marker = FindFileNoCase(WorkingFolders().OthersFolder, QStringLiteral("DatiUtente.txt"));
  const QString programDate = setup::GetExecutableDateText();
  CustomisationState& c = Customisation();
  if (FileThere(marker)) {
    OpenCompanySetup(view, true, false);
    QFile::remove(marker);
  } else if (QFileInfo::exists(WorkingFolders().ServerFolder.file(setup::kCompanySetupMarker))) {
    // A company whose first opening was cut short asks for its data now.
    OpenCompanySetupAtFirstOpening(view);
  } else if (c.StoredProgramDate != programDate) {
    const QString changes = FindProgramFolderFile(QString::fromLatin1(kChangeListFile));
    if (FileThere(changes) && ChangeListDateText(changes) == programDate)
      utilities::ShowRichTextFile(QStringLiteral("Ultimi aggiornamenti"), changes, {.showPrint = true});
  }
  c.StoredProgramDate = programDate;
}

void FirstActivationSteps(MainWindowView& view) {
  ShowWaitMessage(QStringLiteral("Inizio"));
  HideWaitMessage();
  CustomisationState& c = Customisation();
  if (c.PendingBillsOfMaterialsConversion && (!WS().MultiUserMode || WS().IsMainWorkstation)) {
    exchange::ConvertOldBillsOfMaterials();
    c.PendingBillsOfMaterialsConversion = false;
  }
  setup::SetupServicesState& setupState = setup::SetupServices();
  if (WS().MultiUserMode && setupState.NetworkPagesAtStart) {
    setupState.NetworkPagesAtStart = false;
    setup::ShowSystemDataDialog(true, false);
  }
  ShowChangeListOrCompanySetup(view);
  setup::ShowAboutBoxAtStart();
  // The welcome page has no address in this program: the request is only taken away.
  const QString welcome = FindFileNoCase(WorkingFolders().OthersFolder, QStringLiteral("PgBenvenuto.txt"));
  if (FileThere(welcome)) QFile::remove(welcome);
}

// The four menu settings, and the remote-assistance item by its program, as the menus' refresh
// shows it: an item whose program is not installed would only answer that it is missing. The
// window lays its menus out again only when one of them changed.
void ShowMenusBySettings(const CustomisationState& c) {
  const struct {
    const char* menu;
    bool shown;
  } menus[] = {{"Anagrafica_1", c.MenuShowRegistry},
               {"Vendite_2", c.MenuShowSales},
               {"Archivi_9", c.MenuShowArchives},
               {"abelle_10", c.MenuShowTables},
               {"AvviaTeleassistenza", IsRemoteAssistanceAvailable()}};
  bool changed = false;
  for (const auto& m : menus) {
    bool& visible = MenuItem(QString::fromLatin1(m.menu)).visible;
    changed = changed || visible != m.shown;
    visible = m.shown;
  }
  if (changed) NotifyMenusChanged();
}

// The shown window's layout, its menus by the files there and the status line. No box comes
// up here, so their changes reach the window once.
void LayOutShownWindow(MainWindowView& view) {
  const MenuChangesBatch batch;
  view.rememberTableFontSize();
  view.LoadMainWindowBounds();
  view.LayoutMainWindow();
  view.setMenuItemVisible(QStringLiteral("ManualeinPDF1"), FileThere(setup::GetManualPdfFile()));
  view.setMenuItemVisible(QStringLiteral("CercaParametro1"), FileThere(GetSettingsSearchFile(3)));
  view.setMenuItemVisible(QStringLiteral("Caratteristichedelprogramma1"), FileThere(setup::GetFeaturesPdfFile()));
  view.LayoutPicturePanel();
  view.RefreshMenus();
  // The commands that follow the system data (committed quantity, e-invoice steps, PEC download)
  // are shown by the same rules at start as after "Dati Sistema".
  RefreshNetworkMenus();
  view.RefreshModeLabels();
  view.RefreshStatusBar();
}

// The part of the state refresh that shows no box: title, pages, menus, status, picture, colours.
void RefreshShownState(MainWindowView& view) {
  const MenuChangesBatch batch;
  view.RefreshWindowTitle();
  MainWindowState& w = MainWindowGlobals();
  // This program keeps neither module: their commands stay hidden whatever was set before.
  Tables().CashBookModuleEnabled = false;
  Tables().WarehouseModuleEnabled = false;
  accounts::AccountsServices().LongPartyWordsInCollections = false;
  const CustomisationState& c = Customisation();
  view.setPagesVisible(c.MenuShowRegistry, c.MenuShowSales);
  ApplyMainMenuLayout(view);
  ShowMenusBySettings(c);
  view.RefreshStatusBar();
  view.RefreshMainPicture();
  view.ApplyMainWindowColours();
  if (WS().MultiUserMode) {
    w.TaskBarTitle = G().ApplicationTitle + QLatin1Char(' ') + WS().WorkstationUserName;
    view.setApplicationTitle(w.TaskBarTitle);
  }
}

}  // namespace program_start

ProgramStartState& ProgramStart() { return StateOf<ProgramStartState>(); }

void StartProgram() {
  G().ProgramClosing = false;
  // The access captions follow the archives' and the documents' names, which core cannot see.
  SetModuleCaptionNamesSource([] {
    return ModuleCaptionNames{storage::GetClientNamePlural(),    storage::GetSupplierNamePlural(),
                              storage::GetArticleNamePlural(),   documents::GetQuotesLabel(),
                              documents::GetClientOrdersLabel(), documents::GetDdtKindLabel(),
                              documents::GetInvoiceKindLabel()};
  });
  SetProgramFolders(ProgramStart().BaseFolder);
  // First of all, as soon as the station's folders are known: a restore killed while moving its
  // files in (or an activity set's load) is finished, and so is a company switch killed after its
  // point of no return, before anything reads the folder file, the company's identity, a settings
  // file or an archive, so that the start never runs on one company's folder with another's identity.
  // One still running on another station is left to it: the program closes, writing nothing there.
  if (exchange::FinishInterruptedRestore() == exchange::RestoreAtStart::RunningElsewhere) {
    RefuseServerFolder();
    G().ProgramClosing = true;
  }
  // A switch that cannot be finished leaves no company whole to run on.
  if (!FinishInterruptedCompanySwitch()) G().ProgramClosing = true;
  SetSystemDataDefaults();
  SetCustomisationDefaults();
  SetSharedCustomisationDefaults();
  QDir().mkpath(WorkingFolders().TempFolder);
  // Translation is off: the interface language needs no loading.
  OpenMasterArchives();
  // The letterhead and the e-invoice sender data; the shared copy needs the system data read. A
  // store that is there and cannot be read is told, naming it; the program runs on without its
  // data, and writes nothing over it.
  if (!G().ProgramClosing && !LoadCompanyIdentity(IdentityRead::WithSharedCopy))
    ReportUnreadableCompanyIdentity(IdentityRead::WithSharedCopy);
}

void MainWindowCreate(MainWindowView& view, const QStringList& arguments) {
  // The window is not shown yet: the menus' changes of its creation reach it once.
  const MenuChangesBatch batch;
  // Qt's own dialogs and standard buttons speak Italian, as the program's boxes do.
  InstallQtItalianTranslations();
  ReadProgramArguments(arguments);
  MainWindowState& w = MainWindowGlobals();
  if (!w.ExternalStartFlag) {
    // One copy per data folder: another user's copy on a data folder of their own is no bar.
    const QString base = ProgramStart().BaseFolder;
    if (!AcquireSingleInstance(base.isEmpty() ? DefaultDataFolder() : base, ProgramStart().SingleInstanceLockFolder)) {
      ShowTranslatedMessage(QStringLiteral("Esiste già una copia in esecuzione"));
      G().ProgramClosing = true;
      return;
    }
  }
  // The marker is looked for in the data folder, so the folders are laid out first.
  SetProgramFolders(ProgramStart().BaseFolder);
  EnsureInstallationState();
  // An example set whose lay-out the program was killed in is taken away whole.
  setup::RemovePartialExampleSets();
  view.ApplyMainWindowColours();
  ShowWaitMessage(QStringLiteral("Avvio programma"));
  StartProgram();
  if (G().ProgramClosing) return;
  view.RefreshCategoryCaptions();
  ArmTimedBackup(TimedBackupStillAhead());
  const CustomisationState& c = Customisation();
  ArmSchedule(c.ScheduleEnabled && (c.ScheduleDailyTimes || c.ScheduleInterval));
  program_start::ChooseStartPage(view);
  view.RefreshMenus();
}

void MainWindowShow(MainWindowView& view) {
  using program_start::FileThere;
  if (G().ProgramClosing || RefreshMainState(view, true) || !CheckWorkingFolders()) {
    HideWaitMessage();
    view.closeWindow();
    return;
  }
  AddOptionsLog(QStringLiteral("Avvio programma"), 1);
  program_start::LayOutShownWindow(view);
  HideWaitMessage();

  if (!program_start::CompanyOrLogin(view)) return;
  // A transfer stopped half-way is put back before anything else touches the documents.
  documents::RecoverInterruptedTransferBeforeUse();
  // So is a posting run (a stock update, a collection) stopped half-way.
  documents::RecoverInterruptedPosting();

  CustomisationState& c = Customisation();
  if (c.FirstRunDone)
    documents::RunArchiveIntegrityCheck(false);
  else
    c.FirstRunDone = true;
  if (SystemData().BackupAtStart) exchange::RunPeriodicBackup(false);
  if (WorkingFolders().InstallationState == 2) program_start::WriteFirstRunSettings();
  if (Customisation().CheckUnsentAtStart) einvoice::RunUnsentInvoicesCheck(true);
  accounts::ShowDueDeadlinesAtStart();
  entry::RotateLogsAtStart();
  view.RefreshRetailUserMenu();
  view.ApplyMainWindowLanguage();
  view.ShowStandardHelpMenus();
  exchange::ImportOffLineData(false);
  if (setup::CheckForUpdates(true)) view.runOnlineUpdate();
}

void MainWindowActivate(MainWindowView& view) {
  // A box left marked as open would refuse every later question.
  QuestionBoxGlobals().QuestionBoxShowing = false;
  view.RefreshCategoryCaptions();
  if (G().ProgramClosing || RefreshMainState(view, true)) return;
  MainWindowState& w = MainWindowGlobals();
  if (!w.FirstActivation) return;
  w.FirstActivation = false;
  program_start::FirstActivationSteps(view);
}

void MainWindowResize(MainWindowView& view) {
  if (G().ProgramClosing) return;
  view.LayoutMainWindow();
  view.LayoutPicturePanel();
  view.RefreshMainPicture();
}

void MainWindowPageShown(MainWindowView& view) {
  view.LayoutToolbarHeaders();
  RefreshMainState(view, false);
}

bool RefreshMainState(MainWindowView& view, bool) {
  if (G().ProgramClosing) {
    view.closeWindow();
    return true;
  }
  if (CheckDuplicateUserCode(view)) return true;
  LoadReferenceDate();
  documents::FollowWorkingYear();
  program_start::RefreshShownState(view);
  MainWindowState& w = MainWindowGlobals();
  if (!w.SharedCustomisationRead) {
    LoadSharedCustomisationParameters();
    w.SharedCustomisationRead = true;
  }
  return false;
}

bool CheckDuplicateUserCode(MainWindowView& view) {
  if (!WS().MultiUserMode) return false;
  ProgramStartState& p = ProgramStart();
  if (CheckStationPresence(p.PresenceClaim) != 1) return false;
  if (G().ProgramClosing) {
    view.closeWindow();
    return true;
  }
  ShowTranslatedError(QStringLiteral("Codice identificativo utente duplicato"));
  setup::ShowSystemDataDialog(true, false);
  MainWindowState& w = MainWindowGlobals();
  ++w.DuplicateCodeWarnings;
  view.RefreshStatusBar();
  WS().NextPresenceCheck = -1;  // test again at once
  if (CheckStationPresence(p.PresenceClaim) == 1 || w.DuplicateCodeWarnings >= 2) {
    view.closeWindow();
    return true;
  }
  return false;
}

}  // namespace core
