// The command routines of the main window, by name: the services of the other parts of the
// program, and the window's own composite commands (document parameters, PDF copies, the
// e-invoice summary modes, the archive copies, the retail operator, the program logs and the
// other commands made of several calls).
#include <QDir>
#include <QFileInfo>

#include "accounts/accounts_services.h"
#include "shell/company_switch.h"
#include "core/dialog_services.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_timers.h"
#include "shell/main_window_state.h"
#include "shell/master_archives.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "shell/program_start.h"
#include "core/reference_date.h"
#include "shell/status_line.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "shell/users_login.h"
#include "core/workstation.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/documents_services.h"
#include "einvoice/einvoice_services.h"
#include "entry/entry_services.h"
#include "exchange/backup_services.h"
#include "exchange/exchange_services.h"
#include "masters/master_records.h"
#include "masters/masters_services.h"
#include "printing/printing_services.h"
#include "retail/retail_services.h"
#include "setup/setup_services.h"
#include "setup/utility_services.h"
#include "storage/archive_maintenance_services.h"
#include "storage/archive_structure_services.h"
#include "summaries/summaries_services.h"

namespace core {

namespace main_commands_routines {

int Int(const QStringList& args, int i) { return i < args.size() ? args[i].toInt() : 0; }
bool Flag(const QStringList& args, int i) { return Int(args, i) != 0; }
QString Text(const QStringList& args, int i) { return i < args.size() ? args[i] : QString(); }
storage::PArchivio Archive(const QStringList& args, int i) { return ArchiveOfLetter(Text(args, i)); }
MainWindowView* View() { return MainRoutines().View; }

// A text argument; "-" stands for none.
QString Optional(const QStringList& args, int i) {
  const QString t = Text(args, i);
  return t == QStringLiteral("-") ? QString() : t;
}

const QString kWebPages[][2] = {
    {QStringLiteral("teleassistenza"), QStringLiteral("https://www.teamviewer.com/it/download/")},
    {QStringLiteral("aggiornamenti"), QStringLiteral("https://brisoval.example/download/")},
    {QStringLiteral("videocorsi"), QStringLiteral("https://www.youtube.com/results?search_query=Brisoval")},
};

bool OpenExternally(const QString& target) {
  if (target.isEmpty()) return false;
  return Ui().openExternally(target);
}

// "&Dati Sistema", "Configurazione" and the other commands made of several calls.

bool OpenDocumentParameters(const QStringList& args) {
  const int kind = Int(args, 0);
  const bool chooseBook = Flag(args, 1);
  const QString k = QString::number(kind);
  const QString b = chooseBook ? QStringLiteral("1") : QStringLiteral("0");
  const QString notB = chooseBook ? QStringLiteral("0") : QStringLiteral("1");
  do {
    documents::Series().EditParametersInSuccession = false;
    if (CallMainRoutine(QStringLiteral("ChooseDocumentSeries"), {k, b, b, notB}))
      CallMainRoutine(QStringLiteral("ShowDocumentParametersForm"), {k});
  } while (documents::Series().EditParametersInSuccession);
  return false;
}

bool OpenPdfCopy(const QStringList& args) {
  const QString prefix = Text(args, 0) == QStringLiteral("-") ? QString() : Text(args, 0);
  MainRoutines().ChosenFileName.clear();
  if (!CallMainRoutine(QStringLiteral("ChooseConfiguration"),
                       {QStringLiteral("Copie Documenti in PDF"), QStringLiteral("select"), WorkingFolders().PdfFolder,
                        QStringLiteral("pdf"), prefix}))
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
  if (!CallMainRoutine(QStringLiteral("ChooseOperator"), {Text(args, 0)})) return false;
  const int chosen = retail::RetailServices().SelectedOperator;
  MainMenus().RetailOperatorChosen = chosen;
  CallMainRoutine(QStringLiteral("ShowRetailSale"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                                     QString::number(chosen)});
  RefreshRetailUserMenu(1);
  return true;
}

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
  if (!CompanyNaming().ReservedCommandsEnabled) return false;
  MainMenusState& m = MainMenus();
  if (!m.AdministratorPasswordGiven) {
    if (!CallMainRoutine(QStringLiteral("AdministratorPasswordCheck"))) return false;
    m.AdministratorPasswordGiven = true;
  }
  return true;
}

bool ShowProgramLog(const QStringList& args) {
  FlushAllModuleLogs();
  if (!ReservedCommandAllowed()) return false;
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
  if (which == 2 && MasterArchives().WorkingYear > 0) d.TodayYear = MasterArchives().WorkingYear;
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
  MasterArchives().WorkingYear = TodayYear();
  documents::Doc().CurrentDocYear = TodayYear();
  return true;
}

bool OnlineUpdateCommand(const QStringList&) {
  const bool close = AskTranslatedYesNo(QStringLiteral("Chiudo il programma per poter effettuare gli aggiornamenti"));
  CallMainRoutine(QStringLiteral("ShowUpdateFolderHint"), {WorkingFolders().ProgramFolder});
  OpenExternally(ResolveMainArgument(QStringLiteral("@Web:aggiornamenti")) + QStringLiteral("Brisoval") +
                 GetExecutableSuffix());
  if (close && View()) View()->closeWindow();
  return close;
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

bool OpenCompanySetupRoutine(const QStringList& args) {
  if (View()) OpenCompanySetup(*View(), Flag(args, 0), Flag(args, 1));
  return false;
}

void InstallRoutines(QHash<QString, MainRoutine>& r) {
  auto put = [&r](const char* name, MainRoutine f) { r.insert(QString::fromLatin1(name), std::move(f)); };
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
    setup::ShowRichTextFile(Text(a, 0), ResolveMainArgument(Text(a, 1)), Flag(a, 2), Flag(a, 3), Flag(a, 4));
    return false;
  });
  plain("ShowAboutBox", [] { setup::ShowAboutBox(); });
  put("CheckForUpdates", [](const QStringList& a) { return setup::CheckForUpdates(Flag(a, 0)); });
  plain("UnlockMultiUserArchives", [] { UnlockMultiUserArchives(); });
  plain("ReloadContactsArchive", [] { ReloadContactsArchive(); });
  put("AdministratorPasswordCheck", [](const QStringList&) { return AdministratorPasswordCheck(); });
  put("LoginUser", [](const QStringList& a) { return LoginUser(Flag(a, 0)); });
  put("ShellOpenFile", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  put("ExploreFolder", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  put("OpenWebPage", [](const QStringList& a) { return OpenExternally(ResolveMainArgument(Text(a, 0))); });
  // Master files and the upkeep and structure of the archives.
  put("InsertMasterRecord", [](const QStringList& a) {
    return masters::InsertMasterRecord(Archive(a, 0), Flag(a, 1), Flag(a, 2), Flag(a, 4), Flag(a, 5));
  });
  put("EditMasterRecords", [](const QStringList& a) {
    masters::EditMasterRecords(Archive(a, 0), Int(a, 1));
    return false;
  });
  put("MasterListPrint", [](const QStringList& a) {
    masters::MasterListPrint(Archive(a, 0), Int(a, 1));
    return false;
  });
  put("ShowPriceTable", [](const QStringList& a) {
    masters::ShowPriceTable(masters::MastersServices().LastPriceTableNumber, Optional(a, 1), Int(a, 2), 0);
    return false;
  });
  put("OpenQuickModification", [](const QStringList& a) {
    storage::OpenQuickModification(Archive(a, 0), Flag(a, 1));
    return false;
  });
  put("ShowArchiveSortDialog", [](const QStringList& a) {
    storage::ShowArchiveSortDialog(Archive(a, 0));
    return false;
  });
  put("EditArchiveParameters", [](const QStringList& a) { return storage::EditArchiveParameters(Archive(a, 0)); });
  put("EditFieldActivation", [](const QStringList& a) {
    storage::EditFieldActivation(Archive(a, 0));
    return false;
  });
  put("ShowArchiveStructureEditor", [](const QStringList& a) {
    storage::ShowArchiveStructureEditor(Archive(a, 0), Int(a, 1));
    return false;
  });
  put("ChooseFieldAndEditTable", [](const QStringList& a) {
    storage::ChooseFieldAndEditTable(Archive(a, 0));
    return false;
  });
  put("ShowFieldProperties", [](const QStringList& a) {
    storage::ShowFieldProperties(Archive(a, 0), Flag(a, 1));
    return false;
  });
  put("ShowFieldCorrespondence", [](const QStringList& a) {
    storage::ShowFieldCorrespondence(Archive(a, 0));
    return false;
  });
  put("ShowCreateArchive", [](const QStringList&) { return storage::ShowCreateArchive(); });
  put("ShowArchiveDuplication", [](const QStringList& a) { return storage::ShowArchiveDuplication(Int(a, 0)); });
  put("RunArchiveIntegrityCheck", [](const QStringList& a) {
    storage::RunArchiveIntegrityCheck(Flag(a, 0));
    return false;
  });
  // Documents and their entry.
  put("OpenDocumentEditor", [](const QStringList& a) {
    entry::OpenDocumentEditor(Int(a, 0), Int(a, 1), Int(a, 2), Flag(a, 3), Flag(a, 4), Flag(a, 5), Flag(a, 6),
                              Flag(a, 7), Flag(a, 8), Flag(a, 9));
    return false;
  });
  put("ShowDocumentParametersForm", [](const QStringList& a) { return entry::ShowDocumentParametersForm(Int(a, 0)); });
  put("ShowDocumentsMaintenance", [](const QStringList& a) {
    documents::ShowDocumentsMaintenance(Int(a, 0), Int(a, 1));
    return false;
  });
  put("ShowDeleteInvoice", [](const QStringList& a) {
    documents::ShowDeleteInvoice(Int(a, 0), Flag(a, 1), Flag(a, 2), Int(a, 3), Int(a, 4), Int(a, 5));
    return false;
  });
  put("ShowDeleteTransportDocument", [](const QStringList& a) {
    documents::ShowDeleteTransportDocument(Int(a, 0), Flag(a, 1), Flag(a, 2), Int(a, 3), Int(a, 4), Int(a, 5));
    return false;
  });
  put("ShowPartialFulfilment", [](const QStringList& a) {
    documents::ShowPartialFulfilment(Int(a, 0));
    return false;
  });
  put("OpenDocumentTransfer", [](const QStringList& a) {
    documents::OpenDocumentTransfer(Int(a, 0));
    return false;
  });
  // Electronic invoices and mail.
  plain("OpenEInvoiceLink", [] { einvoice::OpenEInvoiceLink(); });
  put("OpenPreservationWindow", [](const QStringList& a) {
    einvoice::OpenPreservationWindow(Int(a, 0));
    return false;
  });
  put("SendEmailToArchiveRecords", [](const QStringList& a) {
    return einvoice::SendEmailToArchiveRecords(Archive(a, 0), Flag(a, 1));
  });
  put("ShowEmailAccountSettings", [](const QStringList& a) { return einvoice::ShowEmailAccountSettings(Int(a, 0)); });
  // Accounts tables.
  put("ChooseCollectionPaymentType", [](const QStringList& a) {
    QString chosen;
    accounts::ChooseCollectionPaymentType(Archive(a, 0), Flag(a, 1), Flag(a, 2), Optional(a, 3), chosen);
    return false;
  });
  put("ShowDeadlineCodeBuilder", [](const QStringList& a) {
    QString result;
    accounts::ShowDeadlineCodeBuilder(Optional(a, 0), Flag(a, 1), result);
    return false;
  });
  // Data exchange.
  put("RunDocumentImport", [](const QStringList& a) {
    exchange::RunDocumentImport(Int(a, 0), Int(a, 1), Optional(a, 2), Flag(a, 3));
    return false;
  });
  put("ImportMasterData", [](const QStringList& a) {
    exchange::ImportMasterData(Archive(a, 0), Flag(a, 1));
    return false;
  });
  put("ImportArticles", [](const QStringList& a) {
    exchange::ImportArticles(Archive(a, 0), Flag(a, 1));
    return false;
  });
  put("ConfigureFilconadLayouts", [](const QStringList& a) {
    exchange::ConfigureFilconadLayouts(Int(a, 0));
    return false;
  });
  plain("ShowEdiSenderData", [] { exchange::ShowEdiSenderData(); });
  plain("ShowDataSaveWindow", [] { exchange::ShowDataSaveWindow(); });
  plain("ShowArchiveExport", [] { exchange::ShowArchiveExport(); });
  put("ShowArchiveRestore", [](const QStringList&) { return exchange::ShowArchiveRestore(); });
  put("RunConversion", [](const QStringList& a) {
    exchange::RunConversion(Flag(a, 0));
    return false;
  });
  // Setup and utilities.
  put("ShowCompanyChooser", [](const QStringList&) { return setup::ShowCompanyChooser(); });
  put("ShowCompanySetupDialog", [](const QStringList& a) {
    setup::ShowCompanySetupDialog(Flag(a, 0), Flag(a, 1), Flag(a, 2));
    return false;
  });
  put("ChooseReferenceDate", [](const QStringList&) { return setup::ChooseReferenceDate(); });
  // The letters keep the label printing's six switches: printing, askRecords, (document
  // mode), (header page), singleRecord, ensureLoaded; no e-mail choice from the menu.
  put("ShowLettersDocuments", [](const QStringList& a) {
    setup::ShowLettersDocuments(Archive(a, 0), Flag(a, 1), Flag(a, 2), Flag(a, 6), false, Flag(a, 5));
    return false;
  });
  plain("ShowSettingsSearch", [] { setup::ShowSettingsSearch(); });
  put("ShowCalculator", [](const QStringList& a) {
    QString result;
    setup::ShowCalculator(Optional(a, 0), Flag(a, 1), result);
    return false;
  });
  put("ShowWordProcessor", [](const QStringList& a) {
    setup::ShowWordProcessor(Optional(a, 0));
    return false;
  });
  // The menu gives the column titles before the document-button flag.
  put("ShowLogViewer", [](const QStringList& a) {
    setup::ShowLogViewer(Text(a, 0), ResolveMainArgument(Text(a, 1)), Text(a, 2), Flag(a, 4), Text(a, 3));
    return false;
  });
  plain("ShowDocumentRecordViewer", [] { setup::ShowDocumentRecordViewer(); });
  put("ShowInfoTopic", [](const QStringList& a) {
    setup::ShowInfoTopic(Int(a, 0), Text(a, 1), QString(), false, QString());
    return false;
  });
  put("ShowSupportDataWindow", [](const QStringList&) { return setup::ShowSupportDataWindow(); });
  // The core's own windows.
  put("ShowFieldTable", [](const QStringList& a) {
    ShowFieldTable(Archive(a, 0), Int(a, 1));
    return false;
  });
  put("ShowDeadlineCodeTable", [](const QStringList& a) {
    ShowDeadlineCodeTable(Optional(a, 0), Archive(a, 1));
    return false;
  });
  // Arguments: title, "store" or "select", folder, extension, name prefix; the chosen file is
  // left in ChosenFileName.
  put("ChooseConfiguration", [](const QStringList& a) {
    QString file;
    ChooseConfiguration(Text(a, 0), QString(), Text(a, 2), Text(a, 3), QString(), Optional(a, 4), QString(),
                        Text(a, 1) == QStringLiteral("store"), false, false, file);
    MainRoutines().ChosenFileName = file;
    return !file.isEmpty();
  });
  put("OpenArchiveDialog", [](const QStringList&) { return OpenArchiveDialog(); });
  put("DeleteArchiveDialog", [](const QStringList&) { return DeleteArchiveDialog(); });
  put("ImportParametersFile", [](const QStringList& a) {
    ImportParametersFile(Flag(a, 0));
    return false;
  });
  put("ShowLanguageForm", [](const QStringList& a) { return ShowLanguageForm(Flag(a, 0)); });
  put("ShowUpdateFolderHint", [](const QStringList& a) {
    ShowUpdateFolderHint(Text(a, 0));
    return false;
  });
  plain("ShowHelpManual", [] { ShowHelpManual(); });
  plain("ReloadMasterArchives", [] { ReloadMasterArchives(); });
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
  put("SwitchCompany", SwitchCompanyRoutine);
  put("OpenCompanySetup", OpenCompanySetupRoutine);
}

}  // namespace main_commands_routines

MainRoutinesState& MainRoutines() {
  MainRoutinesState& r = StateOf<MainRoutinesState>();
  if (r.Routines.isEmpty()) main_commands_routines::InstallRoutines(r.Routines);
  return r;
}

QString ResolveMainArgument(const QString& argument) {
  if (!argument.startsWith(QChar('@'))) return argument;
  const WorkingFoldersState& f = WorkingFolders();
  const QString key = argument.mid(1).section(QChar(':'), 0, 0);
  const QString value = argument.section(QChar(':'), 1);
  if (key == QStringLiteral("ProgramFolder")) return f.ProgramFolder;
  if (key == QStringLiteral("ProgramParent")) {
    QDir dir(f.ProgramFolder);
    return dir.cdUp() ? dir.absolutePath() + QChar('/') : f.ProgramFolder;
  }
  if (key == QStringLiteral("ArchivesFolder")) return ResolveDataRelativeFolder(f.ArchivesFolder);
  if (key == QStringLiteral("ExchangeFolder")) return ResolveDataRelativeFolder(f.ExchangeFolder);
  if (key == QStringLiteral("EInvoiceFolder")) return ResolveDataRelativeFolder(f.EInvoiceFolder);
  if (key == QStringLiteral("ErrorLog")) return GetErrorLogFile();
  if (key == QStringLiteral("Help")) return GetHelpFolderFile(value);
  if (key == QStringLiteral("Program")) return f.ProgramFolder + value;
  if (key == QStringLiteral("Specification")) return GetSpecificationFile(value == QStringLiteral("1"));
  if (key == QStringLiteral("RemoteAssistance")) return GetRemoteAssistanceProgram();
  if (key == QStringLiteral("InvoiceViewer")) return GetInvoiceViewerProgram();
  if (key == QStringLiteral("Web"))
    for (const auto& page : main_commands_routines::kWebPages)
      if (page[0] == value) return page[1];
  return {};
}

}  // namespace core
