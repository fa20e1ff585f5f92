#pragma once
// The routines of higher folders that a lower folder runs by name through the command table (a
// window it opens, most often), each with its arguments named and typed once here: the caller
// writes core::calls::ShowCompanySetupDialog({.senderOnly = true}) and the higher folder binds
// the routine with ShowCompanySetupDialog.bind(t, ...), reading the same fields back. The menus
// still reach the same routines with their text lists, which read back alike. Nothing bound
// answers with the placeholder (CallRoutineOrPlaceholder); ProgramFormsInstalledTest checks every
// routine of CalledRoutines is bound once the program's windows are installed.
#include <QStringList>
#include <type_traits>
#include <utility>

#include "core/command_routines.h"
#include "core/print_purpose.h"
#include "core/routine_arguments.h"

namespace core::calls {

// The print-and-post window on the document being edited.
struct ShowDocumentPrintDialogArgs {
  static constexpr char kName[] = "ShowDocumentPrintDialog";
  int kind = 0;
  PrintPurpose purpose = PrintPurpose::Export;
};
// The print-and-post window on a document of a list; the list of the numbers of all rows; the
// year and the series when not the session's.
struct RunDocumentPrintDialogArgs {
  static constexpr char kName[] = "RunDocumentPrintDialog";
  int kind = 0;
  int number = 0;
  PrintPurpose purpose = PrintPurpose::Export;
  PrintAction action{};  // none given: 0, as the menus' missing argument
  QString numberList;
  int year = 0;
  int series = -1;
};
// The import of documents; mode 1 starts at once; eInvoice for the received e-invoices.
struct RunDocumentImportArgs {
  static constexpr char kName[] = "RunDocumentImport";
  int kind = 0;
  int mode = 0;
  OptionalText helpPage;
  bool eInvoice = false;
  int year = 0;
};
struct ShowCompanySetupDialogArgs {
  static constexpr char kName[] = "ShowCompanySetupDialog";
  bool firstStart = false;
  bool activityOnly = false;
  bool senderOnly = false;
};
struct ShowLogFileArgs {
  static constexpr char kName[] = "ShowLogFile";
  QString caption;
  QString fileName;  // in the archives folder
};
struct ShowRetailSaleArgs {
  static constexpr char kName[] = "ShowRetailSale";
  int sale = 0;
  int fromLineEditor = 0;
  int importOffLine = 0;
  int retailOperator = 0;
};
// The text window on a text, or on a file when isFile.
struct ShowTextWindowArgs {
  static constexpr char kName[] = "ShowTextWindow";
  QString title;
  QString textOrFile;
  bool editable = false;
  bool isFile = false;
  bool noWrap = false;
  bool keepFont = false;
  bool showPrint = false;
};
struct ShowWordProcessorArgs {
  static constexpr char kName[] = "ShowWordProcessor";
  OptionalText recipient;
};
// The lines of a document, written to lineFile, handed to a retail sale.
struct SellLinesAtRetailArgs {
  static constexpr char kName[] = "SellLinesAtRetail";
  QString lineFile;
};
struct RunEInvoiceSendWizardArgs {
  static constexpr char kName[] = "RunEInvoiceSendWizard";
  int step = 0;
};
// The menus give the column titles before the document-button flag.
struct ShowLogViewerArgs {
  static constexpr char kName[] = "ShowLogViewer";
  QString caption;
  QString fileName;  // a symbolic argument ("@ErrorLog") stands for its path
  QString searchWord;
  QString columnTitles;
  bool showDocumentButton = false;
};
// The CSV import's parameters of a kind's series.
struct ShowCsvImportParametersArgs {
  static constexpr char kName[] = "ShowCsvImportParameters";
  int kind = 0;
  int series = 0;
};
struct SendTextByEmailArgs {
  static constexpr char kName[] = "SendTextByEmail";
  QString to;
  QString text;
};
struct LoadRetailParametersArgs {
  static constexpr char kName[] = "LoadRetailParameters";
  int kind = 0;
};
// 0 the mail account, 1 and 2 the two PEC accounts.
struct ShowEmailAccountSettingsArgs {
  static constexpr char kName[] = "ShowEmailAccountSettings";
  int accountKind = 0;
};

// The main menu's "Dati Sistema": the system data dialog on its full tree, then the main window
// brought in line with what was saved (menus, status bar, colours, the daily backup's timer).
struct RunSystemDataCommandArgs {
  static constexpr char kName[] = "RunSystemDataCommand";
};

template <class... Args>
struct RoutineList {
  static QStringList names() { return {QString::fromLatin1(Args::kName)...}; }
  template <class A>
  static constexpr bool holds = (std::is_same_v<A, Args> || ...);
};

// Every routine called by name from below: the one list, so a call not listed here fails to build.
using CalledRoutines = RoutineList<ShowDocumentPrintDialogArgs, RunDocumentPrintDialogArgs, RunDocumentImportArgs,
                                   ShowCompanySetupDialogArgs, ShowLogFileArgs, ShowRetailSaleArgs, ShowTextWindowArgs,
                                   ShowWordProcessorArgs, SellLinesAtRetailArgs, RunEInvoiceSendWizardArgs,
                                   ShowLogViewerArgs, ShowCsvImportParametersArgs, SendTextByEmailArgs,
                                   LoadRetailParametersArgs, ShowEmailAccountSettingsArgs, RunSystemDataCommandArgs>;

template <class Args>
struct RoutineCall {
  static_assert(CalledRoutines::holds<Args>, "list the routine in CalledRoutines");

  QString name() const { return QString::fromLatin1(Args::kName); }
  // The routine's result; false from the placeholder when nothing is bound.
  bool operator()(const Args& args = {}) const { return CallRoutineOrPlaceholder(name(), ArgumentsOf(args)); }
  // The higher folder's binding: routine takes the fields; one with no result answers false.
  template <class Routine>
  void bind(CommandRoutineTable& table, Routine routine) const {
    table.put(Args::kName, [routine = std::move(routine)](const QStringList& texts) {
      const Args args = ArgumentsFrom<Args>(texts);
      if constexpr (std::is_void_v<std::invoke_result_t<const Routine&, const Args&>>) {
        routine(args);
        return false;
      } else {
        return bool(routine(args));
      }
    });
  }
};

inline constexpr RoutineCall<ShowDocumentPrintDialogArgs> ShowDocumentPrintDialog;
inline constexpr RoutineCall<RunDocumentPrintDialogArgs> RunDocumentPrintDialog;
inline constexpr RoutineCall<RunDocumentImportArgs> RunDocumentImport;
inline constexpr RoutineCall<ShowCompanySetupDialogArgs> ShowCompanySetupDialog;
inline constexpr RoutineCall<ShowLogFileArgs> ShowLogFile;
inline constexpr RoutineCall<ShowRetailSaleArgs> ShowRetailSale;
inline constexpr RoutineCall<ShowTextWindowArgs> ShowTextWindow;
inline constexpr RoutineCall<ShowWordProcessorArgs> ShowWordProcessor;
inline constexpr RoutineCall<SellLinesAtRetailArgs> SellLinesAtRetail;
inline constexpr RoutineCall<RunEInvoiceSendWizardArgs> RunEInvoiceSendWizard;
inline constexpr RoutineCall<ShowLogViewerArgs> ShowLogViewer;
inline constexpr RoutineCall<ShowCsvImportParametersArgs> ShowCsvImportParameters;
inline constexpr RoutineCall<SendTextByEmailArgs> SendTextByEmail;
inline constexpr RoutineCall<LoadRetailParametersArgs> LoadRetailParameters;
inline constexpr RoutineCall<ShowEmailAccountSettingsArgs> ShowEmailAccountSettings;
inline constexpr RoutineCall<RunSystemDataCommandArgs> RunSystemDataCommand;

}  // namespace core::calls
