// The command routines of the main window, by name: the services of the other parts of the
// program, and the window's own composite commands (document parameters, PDF copies, the
// e-invoice summary modes, the archive copies, the retail operator, the program logs and the
// other commands made of several calls).
#include <QDir>
#include <QFileInfo>

#include "accounts/accounts_services.h"
#include "core/company_switch.h"
#include "core/program_start_services.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/main_commands.h"
#include "core/main_commands_rules.h"
#include "core/main_timers.h"
#include "core/main_window_state.h"
#include "core/master_archives.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/program_start.h"
#include "core/reference_date.h"
#include "core/status_line.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "core/users_login.h"
#include "core/workstation.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "einvoice/einvoice_services.h"
#include "exchange/exchange_services.h"
#include "printing/printing_services.h"
#include "retail/retail_services.h"
#include "setup/setup_services.h"
#include "summaries/summaries_services.h"

namespace core {

namespace main_commands_routines {

// A missing argument counts as 0, and so does text that is not a number, because toInt gives 0 on
// failure. Routines can therefore be called with fewer arguments than they read.
int Int(const QStringList& args, int i) { return i < args.size() ? args[i].toInt() : 0; }
// Any number other than zero is true, so "1" and "2" both switch the flag on, while a missing
// argument or a word such as "true" leaves it off.
bool Flag(const QStringList& args, int i) { return Int(args, i) != 0; }
QString Text(const QStringList& args, int i) { return i < args.size() ? args[i] : QString(); }
// A missing argument reaches ArchiveOfLetter as an empty text, not as a default letter.
storage::PArchivio Archive(const QStringList& args, int i) { return ArchiveOfLetter(Text(args, i)); }
MainWindowView* View() { return MainRoutines().View; }

// The services whose parts are not built yet: the placeholder under the owner's name.
const char* const kPendingServices[] = {
    "InsertMasterRecord", "EditMasterRecords", "MasterListPrint", "OpenQuickModification", "ShowArchiveSortDialog",
    "SendEmailToArchiveRecords", "ShowLettersDocuments", "EditArchiveParameters", "ImportArticles",
    "OpenArchiveDialog", "OpenDocumentEditor", "RunDocumentImport", "OpenDocumentTransfer",
    "ShowDocumentsMaintenance", "ShowDeleteTransportDocument", "ShowDeleteInvoice", "ShowPartialFulfilment",
    "OpenEInvoiceLink", "OpenPreservationWindow", "ShowFieldProperties", "EditFieldActivation",
    "ShowArchiveStructureEditor", "ShowFieldCorrespondence", "ImportMasterData", "ShowCreateArchive",
    "DeleteArchiveDialog", "ShowArchiveDuplication", "ShowFieldTable", "ShowDeadlineCodeTable",
    "ChooseCollectionPaymentType", "ChooseFieldAndEditTable", "ShowPriceTable", "ImportParametersFile",
    "ShowEmailAccountSettings", "ConfigureFilconadLayouts", "ShowEdiSenderData", "ChooseReferenceDate",
    "ShowSettingsSearch", "ShowLanguageForm", "ShowCalculator", "ShowWordProcessor", "ShowDeadlineCodeBuilder",
    "ShowLogViewer", "ShowDocumentRecordViewer", "ShowDataSaveWindow", "ShowArchiveExport", "ShowArchiveRestore",
    "RunConversion", "ShowCompanyChooser", "ShowCompanySetupDialog", "ShowUpdateFolderHint", "ShowInfoTopic",
    "ShowSupportDataWindow", "ShowHelpManual", "ChooseConfiguration", "ShowDocumentParametersForm",
    "ChooseDocumentSeries", "ShowUserAccessForm", "ReloadMasterArchives"};

// Pairs of key and address, searched by ResolveMainArgument for "@Web:" arguments. The match is
// exact and case-sensitive, so a key changed here must change in the commands that use it too.
const QString kWebPages[][2] = {
    {QStringLiteral("teleassistenza"), QStringLiteral("https://www.teamviewer.com/it/download/")},
    {QStringLiteral("aggiornamenti"), QStringLiteral("https://brisoval.example/download/")},
    {QStringLiteral("videocorsi"), QStringLiteral("https://www.youtube.com/results?search_query=Brisoval")},
};

// An empty target is refused before the desktop is asked to open anything. ResolveMainArgument
// returns an empty text for a key it does not know, so such an argument ends here with false.
bool OpenExternally(const QString& target) {
  if (target.isEmpty()) return false;
  return Ui().openExternally(target);
}

// "&Dati Sistema", "Configurazione" and the other commands made of several calls.

bool OpenDocumentParameters(const QStringList& args) {
  // Arguments: the document kind, then whether the book is to be chosen. Kind 2 with the flag on
  // calls ChooseDocumentSeries with "2", "1", "1", "0"; with the flag off, with "2", "0", "0",
  // "1".
  const int kind = Int(args, 0);
  const bool chooseBook = Flag(args, 1);
  const QString k = QString::number(kind);
  const QString b = chooseBook ? QStringLiteral("1") : QStringLiteral("0");
  const QString notB = chooseBook ? QStringLiteral("0") : QStringLiteral("1");
  do {
    // Cleared at the start of each pass, so the loop goes round again only if something called
    // during this pass sets it. Without the reset, one request for another round would repeat for
    // ever.
    documents::Series().EditParametersInSuccession = false;
    if (CallMainRoutine(QStringLiteral("ChooseDocumentSeries"), {k, b, b, notB}))
      CallMainRoutine(QStringLiteral("ShowDocumentParametersForm"), {k});
  } while (documents::Series().EditParametersInSuccession);
  return false;
}

bool OpenPdfCopy(const QStringList& args) {
  // A lone "-" stands for no prefix, which lets the argument hold its place while the chooser gets
  // an empty text.
  const QString prefix = Text(args, 0) == QStringLiteral("-") ? QString() : Text(args, 0);
  // ChosenFileName is shared state through which the chooser hands back its file. Emptying it
  // first keeps the choice of an earlier command from being opened here.
  MainRoutines().ChosenFileName.clear();
  if (!CallMainRoutine(QStringLiteral("ChooseConfiguration"),
                       {QStringLiteral("Copie Documenti in PDF"), QStringLiteral("select"), WorkingFolders().PdfFolder,
                        QStringLiteral("pdf"), prefix}))
    return false;
  const QString file = MainRoutines().ChosenFileName;
  // Covers a chooser that answers true without naming a file, and a file that has gone from the
  // disk in the meantime.
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  return OpenExternally(file);
}

bool OpenSummaryInMode(const QStringList& args) {
  summaries::SummariesServicesState& s = summaries::SummariesServices();
  // Action and variant travel through the shared summaries state because ShowDocumentSummary takes
  // just two numbers, so both must be set before the call. The arguments are not in call order:
  // "4", "1", "2" means action 4, summary 1, variant 2. The two values stay set after the command
  // ends.
  s.EInvoiceSummaryAction = Int(args, 0);
  s.EInvoiceSummaryVariant = Int(args, 2);
  CallMainRoutine(QStringLiteral("ShowDocumentSummary"), {Text(args, 1), QStringLiteral("3")});
  RefreshMenus();
  return false;
}

bool RunArchiveCopyCommand(const QStringList& args) {
  const int mode = Int(args, 0);
  // The duplication dialog opens in every mode, but mode 3 stops there: the archive parameters and
  // the menu refresh follow only a confirmed dialog in another mode.
  if (CallMainRoutine(QStringLiteral("ShowArchiveDuplication"), {QString::number(mode)}) && mode != 3) {
    CallMainRoutine(QStringLiteral("EditArchiveParameters"), {QStringLiteral("P")});
    RefreshMenus();
  }
  return false;
}

bool RunCreateArchiveCommand(const QStringList&) {
  if (CallMainRoutine(QStringLiteral("ShowCreateArchive"))) {
    // Field properties and correspondence are offered only once the parameters are confirmed.
    // Leaving the parameters does not undo the new archive, so the menus and the contacts are
    // reloaded below in either case.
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
  if (!CallMainRoutine(QStringLiteral("ChooseOperator"), {Text(args, 0)})) return false;
  // ChooseOperator answers just yes or no; the number itself is read from the retail state, and
  // only after a yes. It is then kept for the menus and passed as the fourth argument of
  // ShowRetailSale: operator 7 gives "1", "0", "0", "7".
  const int chosen = retail::RetailServices().SelectedOperator;
  MainMenus().RetailOperatorChosen = chosen;
  CallMainRoutine(QStringLiteral("ShowRetailSale"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                                     QString::number(chosen)});
  RefreshRetailUserMenu(1);
  return true;
}

// Runs the ordinary archive restore under another program's number. The number is shared state, so
// the program's own one is saved first and put back before returning; the restore's answer is held
// in a local meanwhile and passed on to the caller.
bool ImportFromOtherProgram(const QStringList& args) {
  MainRoutinesState& r = MainRoutines();
  const int own = r.ProgramNumber;
  r.ProgramNumber = Int(args, 0);
  const bool closeProgram = CallMainRoutine(QStringLiteral("ShowArchiveRestore"));
  r.ProgramNumber = own;
  return closeProgram;
}

// The administrator's password once in the run, with the reserved commands on.
bool ReservedCommandAllowed() {
  // Tested before the password, so with the reserved commands off the user is refused without
  // being asked anything.
  if (!CompanyNaming().ReservedCommandsEnabled) return false;
  MainMenusState& m = MainMenus();
  if (!m.AdministratorPasswordGiven) {
    if (!CallMainRoutine(QStringLiteral("AdministratorPasswordCheck"))) return false;
    // Recorded only after a successful check: a wrong or cancelled password leaves the flag off,
    // and the next reserved command asks again.
    m.AdministratorPasswordGiven = true;
  }
  return true;
}

bool ShowProgramLog(const QStringList& args) {
  // Pending log lines are written out before the file is shown, so that the viewer does not miss
  // the latest ones. This happens even when the command is then refused.
  FlushAllModuleLogs();
  if (!ReservedCommandAllowed()) return false;
  const int kind = Int(args, 1);
  // The title comes from a menu caption, so its "&" shortcut marks are removed: "&Errori" becomes
  // "Log Errori". Kind 2 is the one that passes "1" as the last argument.
  CallMainRoutine(QStringLiteral("ShowLogViewer"),
                  {QStringLiteral("Log ") + QString(Text(args, 0)).remove(QChar('&')), GetModuleLogFileName(kind),
                   QString(), QString(), kind == 2 ? QStringLiteral("1") : QStringLiteral("0")});
  return false;
}

// "Opzioni Selezionate": 0 the working date's year, 1 the year before, 2 the working year.
bool ShowOptionsLog(const QStringList& args) {
  ReferenceDateState& d = ReferenceDateGlobals();
  const int which = Int(args, 1);
  // The year is switched through the shared TodayYear while ShowProgramLog runs, since that
  // routine receives just a title and a kind. With 2024 as the current year, choice 1 works on
  // 2023 and then puts 2024 back.
  const int year = d.TodayYear;
  if (which == 1) d.TodayYear = year - 1;
  // A working year of zero or less counts as not set and leaves the current year in place.
  if (which == 2 && MasterArchives().WorkingYear > 0) d.TodayYear = MasterArchives().WorkingYear;
  ShowProgramLog({QStringLiteral("Opzioni Selezionate - ") + Text(args, 0), QStringLiteral("9")});
  if (which == 1) d.TodayYear = year;
  // Choice 2 reloads the whole reference date instead of putting back the saved year, and does so
  // even when no working year was set.
  if (which == 2) LoadReferenceDate();
  return false;
}

bool OpenDocumentRecordViewer(const QStringList&) {
  if (ReservedCommandAllowed()) CallMainRoutine(QStringLiteral("ShowDocumentRecordViewer"));
  return false;
}

bool ShowWindowPositionMessage(const QStringList&) {
  const MainRoutinesState& r = MainRoutines();
  // The text comes from a callable held in the shared state; while none is set, the command does
  // nothing.
  if (r.WindowPositionText) ShowMessageText(r.WindowPositionText());
  return false;
}

bool PauseProgram(const QStringList&) {
  // The menus stay disabled for the whole login, so no command can be started from them while the
  // program is paused. A successful login enables them again; a failed or cancelled one closes the
  // window.
  EnableMainMenus(false);
  if (CallMainRoutine(QStringLiteral("LoginUser"), {QStringLiteral("1")}))
    EnableMainMenus(true);
  else if (View())
    View()->closeWindow();
  // Applied last, after the menus have been switched as a whole, so that the general switch does
  // not override it.
  ApplyArchiveMaintenanceRight();
  return false;
}

bool CheckArchivesCommand(const QStringList&) {
  // DenyIfNotServer answers true when the station is refused, hence the negation: the check goes
  // on only where it was not denied.
  if (!DenyIfNotServer()) CallMainRoutine(QStringLiteral("RunArchiveIntegrityCheck"), {QStringLiteral("1")});
  return false;
}

bool ConvertPreviousVersionCommand(const QStringList&) {
  if (AskTranslatedYesNo(QStringLiteral("Confermi la trasformazione dei dati della versione precedente del programma "
                                        "per poterli utilizzare in questa versione")))
    CallMainRoutine(QStringLiteral("RunConversion"), {QStringLiteral("0")});
  return false;
}

bool InitialConfigurationCommand(const QStringList&) {
  if (AskTranslatedYesNo(QStringLiteral("Attenzione! Confermi una nuova configurazione iniziale del programma con la "
                                        "cancellazione di eventuali dati già inseriti")))
    CallMainRoutine(QStringLiteral("OpenCompanySetup"), {QStringLiteral("1"), QStringLiteral("0")});
  return false;
}

bool OpenSystemData(const QStringList& args) {
  // The toolbar choices are stored before the dialog opens, and the refreshes below run however it
  // was closed, because the ShowSystemDataDialog routine answers false in every case and gives no
  // result to test.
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
  // A true answer from RefreshMainState ends the command here, before the network menus, the timed
  // backup and the window are touched. Without a view this step is skipped and the parts that need
  // no window are still refreshed.
  if (view && RefreshMainState(*view, false)) return false;
  RefreshNetworkMenus();
  // Read after the dialog has returned, so the timer follows the setting as it stands now, whether
  // it was switched on or off.
  ArmTimedBackup(SystemData().TimedBackupEnabled);
  if (view) view->LayoutToolbarHeaders();
  RefreshStatusBar();
  if (view) view->ApplyMainWindowColours();
  return false;
}

bool ApplyReferenceDateChoice(const QStringList&) {
  if (!CallMainRoutine(QStringLiteral("ChooseReferenceDate"))) return false;
  // The date must be loaded first: the two years below are taken from TodayYear(), and would
  // otherwise keep the value from before the choice. Both are set together so that the archives
  // and the documents work in the same year.
  LoadReferenceDate();
  if (View()) View()->RefreshModeLabels();
  MasterArchives().WorkingYear = TodayYear();
  documents::Doc().CurrentDocYear = TodayYear();
  return true;
}

bool OnlineUpdateCommand(const QStringList&) {
  // The answer decides only whether the window closes at the end. The folder hint and the download
  // page open after a no as well.
  const bool close = AskTranslatedYesNo(QStringLiteral("Chiudo il programma per poter effettuare gli aggiornamenti"));
  CallMainRoutine(QStringLiteral("ShowUpdateFolderHint"), {WorkingFolders().ProgramFolder});
  // The page address ends in a slash, so the program name and the executable suffix can be
  // appended directly to form the file's address.
  OpenExternally(ResolveMainArgument(QStringLiteral("@Web:aggiornamenti")) + QStringLiteral("Brisoval") +
                 GetExecutableSuffix());
  if (close && View()) View()->closeWindow();
  return close;
}

bool CheckForUpdatesCommand(const QStringList&) {
  // Goes on to the update command only when the check answers true, and then returns that
  // command's answer, which tells whether the user agreed to close.
  if (CallMainRoutine(QStringLiteral("CheckForUpdates"), {QStringLiteral("0")}))
    return CallMainRoutine(QStringLiteral("OnlineUpdateCommand"));
  return false;
}

bool SwitchCompanyRoutine(const QStringList& args) {
  if (!View()) return false;
  // Every result other than Switched is reported as false, and so is a call made before the window
  // exists.
  return SwitchCompany(*View(), Flag(args, 0)) == CompanySwitchResult::Switched;
}

bool OpenCompanySetupRoutine(const QStringList& args) {
  if (View()) OpenCompanySetup(*View(), Flag(args, 0), Flag(args, 1));
  return false;
}

// Fills the name table that CallMainRoutine works from. The pending names go in first;
// QHash::insert replaces an existing entry, so a real routine registered below under a pending
// name takes its place.
void InstallRoutines(QHash<QString, MainRoutine>& r) {
  for (const char* name : kPendingServices) {
    const QString routine = QString::fromLatin1(name);
    // The name is captured by value because the routine is called long after this loop variable is
    // gone.
    r.insert(routine, [routine](const QStringList&) {
      NotYetAvailable(routine);
      return false;
    });
  }
  auto put = [&r](const char* name, MainRoutine f) { r.insert(QString::fromLatin1(name), std::move(f)); };
  // Adapts a function with no arguments and no result to the common signature: the arguments are
  // ignored and the answer is false.
  auto plain = [&r](const char* name, std::function<void()> f) {
    r.insert(QString::fromLatin1(name), [f](const QStringList&) {
      f();
      return false;
    });
  };
  // Services of other parts.
  put("ShowDocumentPrintDialog", [](const QStringList& a) {
    printing::ShowDocumentPrintDialog(Int(a, 0), Int(a, 1));
    return false;
  });
  put("ShowLabelPrinting", [](const QStringList& a) {
    // The first argument is the archive letter, the other six are switches; those left out by the
    // caller count as off.
    printing::ShowLabelPrinting(Archive(a, 0), Flag(a, 1), Flag(a, 2), Flag(a, 3), Flag(a, 4), Flag(a, 5), Flag(a, 6));
    return false;
  });
  put("ShowPreprintedFormPrinting", [](const QStringList& a) {
    printing::ShowPreprintedFormPrinting(Archive(a, 0), Flag(a, 1), Flag(a, 2));
    return false;
  });
  put("ShowRetailSale", [](const QStringList& a) {
    retail::ShowRetailSale(Int(a, 0), Int(a, 1), Int(a, 2), Int(a, 3));
    return false;
  });
  // The real answer is passed on, unlike in the routines that end in false:
  // ChooseRetailOperatorAndSell stops when no operator was chosen.
  put("ChooseOperator", [](const QStringList& a) { return retail::ChooseOperator(Int(a, 0)); });
  put("LoadRetailParameters", [](const QStringList& a) {
    retail::LoadRetailParameters(Int(a, 0));
    return false;
  });
  put("ShowRetailParameters", [](const QStringList& a) {
    retail::ShowRetailParameters(Int(a, 0));
    return false;
  });
  put("ShowDocumentSummary", [](const QStringList& a) {
    summaries::ShowDocumentSummary(Int(a, 0), Int(a, 1));
    return false;
  });
  put("RecalculateOrderedQuantities", [](const QStringList& a) {
    summaries::RecalculateOrderedQuantities(Int(a, 0), Flag(a, 1));
    return false;
  });
  put("ClearOrderedQuantities", [](const QStringList& a) {
    summaries::ClearOrderedQuantities(Int(a, 0));
    return false;
  });
  put("ShowArticlesSummary", [](const QStringList& a) {
    summaries::ShowArticlesSummary(Int(a, 0));
    return false;
  });
  put("RunUnsentInvoicesCheck", [](const QStringList& a) {
    einvoice::RunUnsentInvoicesCheck(Flag(a, 0));
    return false;
  });
  put("ImportOffLineData", [](const QStringList& a) { return exchange::ImportOffLineData(Flag(a, 0)); });
  put("ShowSystemDataDialog", [](const QStringList& a) {
    setup::ShowSystemDataDialog(Flag(a, 0), Flag(a, 1));
    return false;
  });
  put("ShowRichTextFile", [](const QStringList& a) {
    // Only the second argument, the file, is resolved, so a command can give "@Help:" and a file
    // name without knowing the folder. The first is passed as it stands.
    setup::ShowRichTextFile(Text(a, 0), ResolveMainArgument(Text(a, 1)), Flag(a, 2), Flag(a, 3), Flag(a, 4));
    return false;
  });
  plain("ShowAboutBox", [] { setup::ShowAboutBox(); });
  put("CheckForUpdates", [](const QStringList& a) { return setup::CheckForUpdates(Flag(a, 0)); });
  plain("UnlockMultiUserArchives", [] { UnlockMultiUserArchives(); });
  put("RunArchiveIntegrityCheck", [](const QStringList& a) {
    RunArchiveIntegrityCheck(Flag(a, 0));
    return false;
  });
  plain("ReloadContactsArchive", [] { ReloadContactsArchive(); });
  put("AdministratorPasswordCheck", [](const QStringList&) { return AdministratorPasswordCheck(); });
  // PauseProgram depends on this answer to choose between enabling the menus and closing the
  // window.
  put("LoginUser", [](const QStringList& a) { return LoginUser(Flag(a, 0)); });
  // Files, folders and web pages share the same code under three names, since OpenExternally takes
  // any of them as a text.
  put("ShellOpenFile", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  put("ExploreFolder", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  put("OpenWebPage", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  // The window's own commands.
  put("OpenDocumentParameters", OpenDocumentParameters);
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
  // The table name differs from the function's: the Routine suffix keeps the wrapper apart from
  // the SwitchCompany service it calls.
  put("SwitchCompany", SwitchCompanyRoutine);
  put("OpenCompanySetup", OpenCompanySetupRoutine);
}

}  // namespace main_commands_routines

MainRoutinesState& MainRoutines() {
  MainRoutinesState& r = StateOf<MainRoutinesState>();
  // The table is filled on first use, and an empty table is the sign that this has not happened
  // yet. Code that empties it gets the standard routines back at the next call.
  if (r.Routines.isEmpty()) main_commands_routines::InstallRoutines(r.Routines);
  return r;
}

// Text without a leading "@" is returned unchanged, so ordinary paths and addresses pass straight
// through. Otherwise the part up to the first colon is the key and the rest its value.
QString ResolveMainArgument(const QString& argument) {
  if (!argument.startsWith(QChar('@'))) return argument;
  const WorkingFoldersState& f = WorkingFolders();
  const QString key = argument.mid(1).section(QChar(':'), 0, 0);
  // Takes everything after the first colon, so a value may contain colons itself: "@Help:a:b"
  // gives key "Help" and value "a:b". Without a colon, as in "@ErrorLog", the value is empty.
  const QString value = argument.section(QChar(':'), 1);
  if (key == QStringLiteral("ProgramFolder")) return f.ProgramFolder;
  if (key == QStringLiteral("ProgramParent")) {
    QDir dir(f.ProgramFolder);
    // absolutePath gives no closing slash for an ordinary folder, so one is added: "C:/Apps/Prog/"
    // becomes "C:/Apps/". If there is no parent to move to, the program folder itself is returned.
    return dir.cdUp() ? dir.absolutePath() + QChar('/') : f.ProgramFolder;
  }
  if (key == QStringLiteral("ArchivesFolder")) return ResolveDataRelativeFolder(f.ArchivesFolder);
  if (key == QStringLiteral("ExchangeFolder")) return ResolveDataRelativeFolder(f.ExchangeFolder);
  if (key == QStringLiteral("EInvoiceFolder")) return ResolveDataRelativeFolder(f.EInvoiceFolder);
  if (key == QStringLiteral("ErrorLog")) return GetErrorLogFile();
  if (key == QStringLiteral("Help")) return GetHelpFolderFile(value);
  // Joined without a separator, so ProgramFolder has to end in a slash.
  if (key == QStringLiteral("Program")) return f.ProgramFolder + value;
  if (key == QStringLiteral("Specification")) return GetSpecificationFile(value == QStringLiteral("1"));
  if (key == QStringLiteral("RemoteAssistance")) return GetRemoteAssistanceProgram();
  if (key == QStringLiteral("InvoiceViewer")) return GetInvoiceViewerProgram();
  if (key == QStringLiteral("Web"))
    for (const auto& page : main_commands_routines::kWebPages)
      if (page[0] == value) return page[1];
  // Reached for an unknown key and for a "Web" value not in the page table; callers must expect an
  // empty text.
  return {};
}

}  // namespace core
