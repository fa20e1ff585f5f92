// The main window's own command routines, by name: the shell's services, the core's dialogs,
// and the window's composite commands (PDF copies, the e-invoice summary modes, the archive
// copies, the retail operator, the program logs and the other commands made of several calls).
// Every other subsystem binds its routines in its own <folder>_commands.cpp.
#include <QFileInfo>

#include "core/access_rights.h"
#include "core/command_routines.h"
#include "core/dialog_services.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/globals.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/update_folder_hint.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/working_year.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"
#include "setup/example_data.h"
#include "setup/setup_services.h"
#include "shell/command_rights.h"
#include "shell/company_switch.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_timers.h"
#include "shell/main_title.h"
#include "shell/main_window_state.h"
#include "shell/master_archives.h"
#include "shell/program_start.h"
#include "shell/status_line.h"
#include "shell/users_login.h"
#include "summaries/summaries_services.h"
#include "summaries/summaries_state.h"

namespace core {

namespace main_commands_routines {

int Int(const QStringList& args, int i) { return CommandInt(args, i); }
bool Flag(const QStringList& args, int i) { return CommandFlag(args, i); }
QString Text(const QStringList& args, int i) { return CommandText(args, i); }
QString Optional(const QStringList& args, int i) { return CommandOptional(args, i); }
storage::PArchivio Archive(const QStringList& args, int i) { return storage::CommandArchive(args, i); }
QString ResolveMainArgument(const QString& argument) { return ResolveCommandArgument(argument); }
MainWindowView* View() { return MainRoutines().View; }

// The shell's "open" of the menus' targets, all of the installation: a program that runs here is
// started (no arguments, in the data folder), a file, folder or address goes to its program, and
// one that is missing, a Windows program or that nothing opens is told by name.
bool OpenExternally(const QString& target) {
  if (ProgramFileKindOf(target) == ProgramFileKind::Runnable) return StartOutsideProgram({.program = target});
  return ShellOpenFile(target);
}

// "&Dati Sistema", "Configurazione" and the other commands made of several calls.

bool OpenPdfCopy(const QStringList& args) {
  if (!MayOpenPdfCopies(Text(args, 0))) return false;
  const QString prefix = Text(args, 0) == QStringLiteral("-") ? QString() : Text(args, 0);
  MainRoutines().ChosenFileName.clear();
  if (!CallMainRoutine(QStringLiteral("ChooseConfiguration"),
                       {QStringLiteral("Copie Documenti in PDF"), QStringLiteral("select"),
                        WorkingFolders().PdfFolder.path(), QStringLiteral("pdf"), prefix}))
    return false;
  const QString file = MainRoutines().ChosenFileName;
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  return OpenExternally(file);
}

bool OpenSummaryInMode(const QStringList& args) {
  summaries::SummariesServicesState& s = summaries::SummariesServices();
  s.EInvoiceSummaryAction = Int(args, 0);
  s.EInvoiceSummaryVariant = Int(args, 2);
  CallMainRoutine(QStringLiteral("ShowDocumentSummary"), {Text(args, 1), QStringLiteral("3")});
  RefreshMenus();
  return false;
}

bool RunArchiveCopyCommand(const QStringList& args) {
  const int mode = Int(args, 0);
  if (CallMainRoutine(QStringLiteral("ShowArchiveDuplication"), {QString::number(mode)}) && mode != 3) {
    CallMainRoutine(QStringLiteral("EditArchiveParameters"), {QStringLiteral("P")});
    RefreshMenus();
  }
  return false;
}

bool RunCreateArchiveCommand(const QStringList&) {
  if (CallMainRoutine(QStringLiteral("ShowCreateArchive"))) {
    if (CallMainRoutine(QStringLiteral("EditArchiveParameters"), {QStringLiteral("P")})) {
      CallMainRoutine(QStringLiteral("ShowFieldProperties"), {QStringLiteral("P"), QStringLiteral("1")});
      CallMainRoutine(QStringLiteral("ShowFieldCorrespondence"), {QStringLiteral("P")});
    }
    RefreshMenus();
    CallMainRoutine(QStringLiteral("ReloadContactsArchive"));
  }
  return false;
}

bool ChooseRetailOperatorAndSell(const QStringList& args) {
  // Asked before the operators are listed, as the sale itself asks it.
  if (!CheckModuleAccess(kRetailSaleModule, true, true)) return false;
  if (!CallMainRoutine(QStringLiteral("ChooseOperator"), {Text(args, 0)})) return false;
  const int chosen = retail::RetailServices().SelectedOperator;
  MainMenus().RetailOperatorChosen = chosen;
  CallMainRoutine(QStringLiteral("ShowRetailSale"),
                  {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QString::number(chosen)});
  RefreshRetailUserMenu();
  return true;
}

bool ImportFromOtherProgram(const QStringList& args) {
  MainRoutinesState& r = MainRoutines();
  const int own = r.ProgramNumber;
  r.ProgramNumber = Int(args, 0);
  const bool closeProgram = CallMainRoutine(QStringLiteral("ShowArchiveRestore"), {QString::number(r.ProgramNumber)});
  r.ProgramNumber = own;
  return closeProgram;
}

// The administrator's password, asked once in the run.
bool AdministratorPasswordGiven() {
  MainMenusState& m = MainMenus();
  if (!m.AdministratorPasswordGiven) {
    if (!CallMainRoutine(QStringLiteral("AdministratorPasswordCheck"))) return false;
    m.AdministratorPasswordGiven = true;
  }
  return true;
}

// The reserved commands on and the administrator's password given.
bool ReservedCommandAllowed() { return CompanyNaming().ReservedCommandsEnabled && AdministratorPasswordGiven(); }

// Every user reads the program's logs; with the reserved commands on, only after the
// administrator's password.
bool ShowProgramLog(const QStringList& args) {
  FlushAllModuleLogs();
  if (CompanyNaming().ReservedCommandsEnabled && !AdministratorPasswordGiven()) return false;
  const int kind = Int(args, 1);
  CallMainRoutine(QStringLiteral("ShowLogViewer"),
                  {QStringLiteral("Log ") + QString(Text(args, 0)).remove(QChar('&')), GetModuleLogFileName(kind),
                   QString(), QString(), kind == 2 ? QStringLiteral("1") : QStringLiteral("0")});
  return false;
}

// "Opzioni Selezionate": 0 the working date's year, 1 the year before, 2 the working year.
bool ShowOptionsLog(const QStringList& args) {
  ReferenceDateState& d = ReferenceDateGlobals();
  const int which = Int(args, 1);
  const int year = d.TodayYear;
  if (which == 1) d.TodayYear = year - 1;
  const int workingYear = documents::WorkingYearGlobals().WorkingYear;
  if (which == 2 && workingYear > 0) d.TodayYear = workingYear;
  ShowProgramLog({QStringLiteral("Opzioni Selezionate - ") + Text(args, 0), QStringLiteral("9")});
  if (which == 1) d.TodayYear = year;
  if (which == 2) LoadReferenceDate();
  return false;
}

bool OpenDocumentRecordViewer(const QStringList&) {
  if (ReservedCommandAllowed()) CallMainRoutine(QStringLiteral("ShowDocumentRecordViewer"));
  return false;
}

bool ShowWindowPositionMessage(const QStringList&) {
  const MainRoutinesState& r = MainRoutines();
  if (r.WindowPositionText) ShowMessageText(r.WindowPositionText());
  return false;
}

bool PauseProgram(const QStringList&) {
  EnableMainMenus(false);
  if (CallMainRoutine(QStringLiteral("LoginUser"), {QStringLiteral("1")}))
    EnableMainMenus(true);
  else if (View())
    View()->closeWindow();
  ApplyArchiveMaintenanceRight();
  return false;
}

bool CheckArchivesCommand(const QStringList&) {
  // The check mends the archives it finds damaged.
  if (!DenyIfNotServer() && CheckModuleAccess(kArchivesModule, true, true))
    CallMainRoutine(QStringLiteral("RunArchiveIntegrityCheck"), {QStringLiteral("1")});
  return false;
}

bool ConvertPreviousVersionCommand(const QStringList&) {
  // The conversion rewrites the company's data.
  if (CheckModuleAccess(kParametersModule, true, true) &&
      AskTranslatedYesNo(QStringLiteral("Confermi la trasformazione dei dati della versione precedente del programma "
                                        "per poterli utilizzare in questa versione"),
                         DefaultButton::No))
    CallMainRoutine(QStringLiteral("RunConversion"), {QStringLiteral("0")});
  return false;
}

bool InitialConfigurationCommand(const QStringList&) {
  if (AskTranslatedYesNo(QStringLiteral("Attenzione! Confermi una nuova configurazione iniziale del programma con la "
                                        "cancellazione di eventuali dati già inseriti"),
                         DefaultButton::No))
    CallMainRoutine(QStringLiteral("OpenCompanySetup"), {QStringLiteral("1"), QStringLiteral("0")});
  return false;
}

bool OpenSystemData(const QStringList& args) {
  StoreToolbarChoices();
  CallMainRoutine(QStringLiteral("ShowSystemDataDialog"), {Text(args, 0), Text(args, 1)});
  RefreshStatusBar();
  if (View()) View()->RefreshModeLabels();
  RefreshMenus();
  return false;
}

bool RunSystemDataCommand(const QStringList&) {
  OpenSystemData({QStringLiteral("0"), QStringLiteral("1")});
  MainWindowView* view = View();
  if (view && RefreshMainState(*view, false)) return false;
  RefreshNetworkMenus();
  ArmTimedBackup(SystemData().TimedBackupEnabled);
  if (view) view->LayoutToolbarHeaders();
  RefreshStatusBar();
  if (view) view->ApplyMainWindowColours();
  return false;
}

bool ApplyReferenceDateChoice(const QStringList&) {
  if (!CallMainRoutine(QStringLiteral("ChooseReferenceDate"))) return false;
  LoadReferenceDate();
  if (View()) View()->RefreshModeLabels();
  documents::TakeWorkingYear();
  return true;
}

// The program closes only toward a download page that was handed to the browser: without one
// (the installation has none, or nothing opened it) it stays open.
bool OnlineUpdateCommand(const QStringList&) {
  const QString page = ResolveMainArgument(QStringLiteral("@Web:aggiornamenti"));
  if (page.isEmpty()) {
    ShowTranslatedMessage(QStringLiteral("Non è impostata la pagina da cui scaricare gli aggiornamenti"));
    return false;
  }
  const bool close = AskTranslatedYesNo(QStringLiteral("Chiudo il programma per poter effettuare gli aggiornamenti"));
  CallMainRoutine(QStringLiteral("ShowUpdateFolderHint"), {DefaultProgramFolder()});
  const bool opened = OpenExternally(page + QStringLiteral("Brisoval") + GetExecutableSuffix());
  if (!close || !opened) return false;
  if (View()) View()->closeWindow();
  return true;
}

bool CheckForUpdatesCommand(const QStringList&) {
  if (CallMainRoutine(QStringLiteral("CheckForUpdates"), {QStringLiteral("0")}))
    return CallMainRoutine(QStringLiteral("OnlineUpdateCommand"));
  return false;
}

bool SwitchCompanyRoutine(const QStringList& args) {
  if (!View()) return false;
  return SwitchCompany(*View(), Flag(args, 0)) == CompanySwitchResult::Switched;
}

// "Esempi": the chosen example set laid out from the shipped copy and switched to, identity and
// settings with it, then the company setup on its activity page; set 0 ("Archivio Vuoto") goes
// back to the user's own company, the one left for the examples. A set that cannot be opened
// sends the program back to the folder it ran on.
bool ApplyExampleDataChoice(const QStringList&) {
  MainWindowView* view = View();
  // The choice moves the program to another data folder.
  if (view == nullptr || !CheckModuleAccess(kParametersModule, true, true) ||
      !CallMainRoutine(QStringLiteral("ChooseExampleDataSet")))
    return false;
  const QString running =
      WorkingFolders().ServerFolder.isBlank() ? QStringLiteral(".") : WorkingFolders().ServerFolder.storedText();
  QString folder = setup::ExampleData().ChosenExampleFolder;
  if (folder.trimmed().isEmpty() || !setup::InstallExampleSet(folder)) return false;
  const bool back = folder == setup::ExampleSetFolder(0);
  if (back) {
    folder = setup::FolderBackFromExamples(running);
    if (folder == running) return false;  // the user's own data are already open
  } else {
    setup::NoteFolderLeftForExamples(running);
  }
  SwitchDataFolder(*view, folder, true, true);
  if (G().ProgramClosing) {
    SwitchDataFolder(*view, running, true, true);
    if (G().ProgramClosing) view->closeWindow();
    return false;
  }
  // The title names the company of the folder now in use (an example's by its letterhead).
  setup::NameRunningCompany();
  if (!back) OpenCompanySetup(*view, true, true);
  view->RefreshModeLabels();
  RefreshWindowTitle();
  RefreshMenus();
  return true;
}

bool OpenCompanySetupRoutine(const QStringList& args) {
  if (View()) OpenCompanySetup(*View(), Flag(args, 0), Flag(args, 1));
  return false;
}

}  // namespace main_commands_routines

void RegisterMainWindowRoutines(CommandRoutineTable& t) {
  using namespace main_commands_routines;
  auto put = [&t](const char* name, MainRoutine f) { t.put(name, std::move(f)); };
  auto plain = [&t](const char* name, std::function<void()> f) { t.plain(name, std::move(f)); };
  plain("UnlockMultiUserArchives", [] { UnlockMultiUserArchives(); });
  plain("ReloadContactsArchive", [] { ReloadContactsArchive(); });
  put("AdministratorPasswordCheck", [](const QStringList&) { return AdministratorPasswordCheck(); });
  put("LoginUser", [](const QStringList& a) { return LoginUser(Flag(a, 0)); });
  put("ShellOpenFile", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  put("ExploreFolder", [](const QStringList& a) {
    return MayExploreFolder(Text(a, 0)) && OpenExternally(ResolveMainArgument(Text(a, 0)));
  });
  put("OpenWebPage", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  // The core's own windows.
  // Arguments: title, "store" or "select", folder, extension, name prefix; the chosen file is
  // left in ChosenFileName.
  put("ChooseConfiguration", [](const QStringList& a) {
    QString file;
    ChooseConfiguration(Text(a, 0), QString(), Text(a, 2), Text(a, 3), QString(), Optional(a, 4), QString(),
                        {.storeMode = Text(a, 1) == QStringLiteral("store")}, file);
    MainRoutines().ChosenFileName = file;
    return !file.isEmpty();
  });
  put("ImportParametersFile", [](const QStringList& a) {
    ImportParametersFile(Flag(a, 0));
    return false;
  });
  // The language and its dictionary are the program's settings.
  put("ShowLanguageForm", [](const QStringList& a) {
    return CheckModuleAccess(kParametersModule, false, true) && ShowLanguageForm(Flag(a, 0));
  });
  put("ShowUpdateFolderHint", [](const QStringList& a) {
    ShowUpdateFolderHint(Text(a, 0));
    return false;
  });
  plain("ShowHelpManual", [] { ShowHelpManual(); });
  plain("ReloadMasterArchives", [] { ReloadMasterArchives(); });
  // The window's own commands.
  put("OpenPdfCopy", OpenPdfCopy);
  put("OpenSummaryInMode", OpenSummaryInMode);
  put("RunArchiveCopyCommand", RunArchiveCopyCommand);
  put("RunCreateArchiveCommand", RunCreateArchiveCommand);
  put("ChooseRetailOperatorAndSell", ChooseRetailOperatorAndSell);
  put("ImportFromOtherProgram", ImportFromOtherProgram);
  put("ShowProgramLog", ShowProgramLog);
  put("ShowOptionsLog", ShowOptionsLog);
  put("OpenDocumentRecordViewer", OpenDocumentRecordViewer);
  put("ShowWindowPositionMessage", ShowWindowPositionMessage);
  put("PauseProgram", PauseProgram);
  put("CheckArchivesCommand", CheckArchivesCommand);
  put("ConvertPreviousVersionCommand", ConvertPreviousVersionCommand);
  put("InitialConfigurationCommand", InitialConfigurationCommand);
  put("OpenSystemData", OpenSystemData);
  put("RunSystemDataCommand", RunSystemDataCommand);
  put("ApplyReferenceDateChoice", ApplyReferenceDateChoice);
  put("OnlineUpdateCommand", OnlineUpdateCommand);
  put("CheckForUpdatesCommand", CheckForUpdatesCommand);
  put("SwitchCompany", SwitchCompanyRoutine);
  put("OpenCompanySetup", OpenCompanySetupRoutine);
  put("ApplyExampleDataChoice", ApplyExampleDataChoice);
}

MainRoutinesState& MainRoutines() { return StateOf<MainRoutinesState>(); }

}  // namespace core
