// What the program installs at start leaves no function answering "Funzione non ancora
// disponibile": every hook that guards the placeholder, and every window the logic opens through
// a hook, is installed before the main window shows. A hook forgotten by a later change fails
// here by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "accounts/cash_book_windows.h"
#include "accounts/document_collection.h"
#include "core/deadline_code_hook.h"
#include "core/error_log_hook.h"
#include "core/form_page_help_hook.h"
#include "core/forms/qt_ui_port.h"
#include "core/forms/shown_window_rules.h"
#include "core/rich_text_viewer_hook.h"
#include "core/routine_calls.h"
#include "core/seams.h"
#include "core/value_tables.h"
#include "documents/cash_book_code_hooks.h"
#include "documents/document_editor_hook.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines_grid_hook.h"
#include "documents/einvoice_file_hooks.h"
#include "documents/grid_report_hook.h"
#include "documents/layout_question_labels_hook.h"
#include "documents/maintenance_windows.h"
#include "documents/posting_hooks.h"
#include "einvoice/data_page_refresh.h"
#include "entry/cash_book_hooks.h"
#include "entry/courtesy_pdf_hook.h"
#include "entry/deadline_hooks.h"
#include "entry/editor_einvoice_hooks.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/stock_hooks.h"
#include "exchange/archive_export.h"
#include "exchange/article_import.h"
#include "exchange/backup_data_save.h"
#include "exchange/document_import.h"
#include "exchange/euritmo_export.h"
#include "exchange/filconad_layout.h"
#include "exchange/master_data_import.h"
#include "exchange/offline_import.h"
#include "exchange/table_text_export.h"
#include "exchange/text_document_import.h"
#include "masters/account_hooks.h"
#include "masters/article_stock_hooks.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "posting/print_post_dialog.h"
#include "printing/higher_service_hooks.h"
#include "printing/printing_services.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "program_start_fixture.h"
#include "setup/letter_binders.h"
#include "setup/settings_search.h"
#include "setup/setup_windows.h"
#include "setup/support_data.h"
#include "setup/system_data_session.h"
#include "setup/word_processor.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_windows.h"
#include "storage/master_file_hooks.h"
#include "storage/quantity_change_hook.h"
#include "support/child_process.h"
#include "utilities/expression_calculator.h"
#include "utilities/log_viewer.h"
#include "utilities/text_viewers.h"
#include "utilities/utilities_windows.h"
#include "warehouse/bom_editor.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/lot_dialog.h"
#include "warehouse/movement_lists.h"
#include "warehouse/posting_edit.h"
#include "warehouse/production_launch.h"
#include "warehouse/quantity_summary.h"
#include "warehouse/warehouse_movement.h"

namespace {

// Checks, in child processes, that the program's start leaves no hook unset and no routine called
// by name unbound, and that preparing the program puts the rules for shown windows back. The first
// two tests share one path: a helper does the installation in a fixed order, calls the test's own
// function to collect the names still missing, prints them and returns how many there are, which
// the test holds to zero. The hook table supplies pairs of printable name and check. The third
// test runs its own child and returns a status code instead of a count.
struct InstalledHook {
  // Made by the macro's stringizing, so it is the exact source text of the row and cannot drift
  // from what the row checks. It points to a string literal, which lives as long as the program,
  // so nothing has to own or free it.
  const char* name;  // the expression that reads it
  // A plain function pointer, which the macro's lambda converts to because it captures nothing.
  // The expression runs at each call and not when the table is built, so a row reports the state
  // at the moment it is asked. A stored bool would keep the state from before the installation.
  bool (*installed)();
};

// Each row names the hook by the expression that reads it.
#define HOOK(expr)                   \
  InstalledHook {                    \
#expr, [] { return bool(expr); } \
  }

// A hook is checked only if it has a row here, so a new hook needs its own row, and a struct of
// hooks needs one row for each member, since members can be missing separately. Each expression
// goes through bool(), which is why yes/no functions and hook members can stand side by side. The
// row on CommandsAwaitingRoutines() is a condition rather than a hook: it passes when that list is
// empty. The order of rows affects only the order in which missing names are printed.
const InstalledHook kProgramHooks[] = {
    // The engine's hooks: without them the placeholder answers.
    HOOK(storage::QuantityChangePostingInstalled()),
    HOOK(storage::InstalledMasterFileHooks().categoryListOfField),
    HOOK(storage::InstalledMasterFileHooks().categoryListCaption),
    HOOK(storage::InstalledMasterFileHooks().selectElements),
    HOOK(storage::InstalledMasterFileHooks().chooseElement),
    HOOK(storage::InstalledMasterFileHooks().paymentTable),
    HOOK(storage::InstalledMasterFileHooks().hasSearchGroups),
    HOOK(storage::InstalledMasterFileHooks().chooseSearchGroup),
    HOOK(storage::InstalledMasterFileHooks().firstEntryPostings),
    HOOK(storage::InstalledArchiveWindows().sortDialog),
    HOOK(storage::InstalledArchiveWindows().structureEditor),
    HOOK(storage::InstalledArchiveWindows().fieldCorrespondence),
    HOOK(storage::InstalledArchiveWindows().fieldProperties),
    HOOK(storage::InstalledArchiveWindows().integrityCheck),
    HOOK(storage::InstalledArchiveWindows().createArchive),
    HOOK(storage::InstalledArchiveWindows().archiveDuplication),
    HOOK(storage::InstalledArchiveWindows().quickModification),
    HOOK(storage::InstalledArchiveWindows().archiveParameters),
    HOOK(storage::InstalledArchiveWindows().fieldActivation),
    HOOK(storage::InstalledArchiveToolHooks().labelPrinting),
    HOOK(storage::InstalledArchiveToolHooks().preprintedFormPrinting),
    HOOK(storage::InstalledArchiveToolHooks().lettersDocuments),
    HOOK(storage::InstalledArchiveToolHooks().chosenLetterText),
    HOOK(storage::InstalledArchiveToolHooks().calculator),
    HOOK(storage::InstalledArchiveToolHooks().dateCalculator),
    HOOK(storage::InstalledArchiveToolHooks().recordEmail),
    HOOK(core::RichTextViewerInstalled()),
    HOOK(core::FormPageHelpLoaderInstalled()),
    HOOK(core::CategoryEditorInstalled()),
    HOOK(core::DeadlineCodeBuilderInstalled()),
    HOOK(documents::InstalledPostingHooks().postStatementMovement),
    HOOK(documents::InstalledPostingHooks().removeStatementMovement),
    HOOK(documents::InstalledPostingHooks().removeDeadlines),
    HOOK(documents::InstalledPostingHooks().deleteCashBookEntries),
    HOOK(documents::InstalledPostingHooks().updateStock),
    HOOK(documents::InstalledPostingHooks().purgeJournals),
    HOOK(documents::InstalledPostingHooks().purgeJournal),
    HOOK(documents::InstalledDocumentWindows().maintenance),
    HOOK(documents::InstalledDocumentWindows().invoice),
    HOOK(documents::InstalledDocumentWindows().transport),
    HOOK(documents::InstalledDocumentWindows().partialFulfilment),
    HOOK(documents::InstalledCashBookCodeHooks().accountNames),
    HOOK(documents::InstalledCashBookCodeHooks().normalizeCode),
    HOOK(documents::InstalledCashBookCodeHooks().codeDescription),
    HOOK(documents::InstalledCashBookCodeHooks().pickCode),
    HOOK(documents::InstalledEInvoiceFileHooks().resetEInvoiceData),
    HOOK(documents::InstalledEInvoiceFileHooks().deleteEInvoiceFiles),
    HOOK(documents::InstalledEInvoiceFileHooks().deletePdfCopies),
    HOOK(documents::InstalledDocumentLineHooks().mergeEqualLines),
    HOOK(documents::InstalledDocumentLineHooks().duplicateMarkedLineBoms),
    HOOK(documents::InstalledDocumentLineHooks().bomComponentOfKind),
    HOOK(printing::TableTextExportInstalled()),
    HOOK(core::ErrorLogWriterInstalled()),
    HOOK(einvoice::DataPageRefreshInstalled()),
    HOOK(printing::InstalledEInvoicePrintHooks().dataLoaded),
    HOOK(printing::InstalledEInvoicePrintHooks().loadData),
    HOOK(printing::InstalledEInvoicePrintHooks().dataText),
    HOOK(printing::InstalledEInvoicePrintHooks().composeEmail),
    HOOK(printing::InstalledCompanyCodeHooks().taxRegime),
    HOOK(printing::InstalledCompanyCodeHooks().shareholder),
    HOOK(printing::InstalledCompanyCodeHooks().liquidationState),
    HOOK(entry::InstalledEditorEInvoiceHooks().editorStep),
    HOOK(entry::InstalledEditorEInvoiceHooks().resetSendCounter),
    HOOK(entry::InstalledEditorEInvoiceHooks().fieldAnswerItems),
    HOOK(entry::InstalledEditorEInvoiceHooks().checkXmlTotal),
    HOOK(entry::InstalledEditorEInvoiceHooks().sendToExchange),
    HOOK(entry::CourtesyPdfMakerInstalled()),
    HOOK(entry::InstalledDeadlineHooks().loadCodes),
    HOOK(entry::InstalledDeadlineHooks().codeDescription),
    HOOK(entry::InstalledDeadlineHooks().instalmentDates),
    HOOK(entry::InstalledDeadlineHooks().appendDeadlines),
    HOOK(entry::InstalledCashBookHooks().accountComboItems),
    HOOK(entry::InstalledCashBookHooks().postDocumentEntries),
    HOOK(entry::InstalledCashBookHooks().chosenCard),
    HOOK(entry::InstalledStockHooks().chooseActiveWarehouse),
    HOOK(entry::InstalledStockHooks().lotSettings),
    HOOK(entry::InstalledStockHooks().chooseWarehouses),
    HOOK(entry::InstalledStockHooks().moveGoods),
    HOOK(entry::InstalledStockHooks().journalAnalysis),
    HOOK(entry::InstalledStockHooks().stockMovementAnalysis),
    HOOK(entry::InstalledStockHooks().availableQuantityNote),
    HOOK(entry::InstalledStockHooks().underStockRule),
    HOOK(entry::InstalledStockHooks().billOfMaterialsForm),
    HOOK(entry::InstalledStockHooks().productionForm),
    HOOK(masters::InstalledAccountHooks().statementShowing),
    HOOK(masters::InstalledAccountHooks().statementOfAccount),
    HOOK(masters::InstalledAccountHooks().supplierPostings),
    HOOK(masters::InstalledAccountHooks().deadlineLedgers),
    HOOK(masters::InstalledAccountHooks().hasSearchGroups),
    HOOK(masters::InstalledAccountHooks().chooseCodeGroup),
    HOOK(masters::InstalledAccountHooks().chosenCodeGroupPath),
    HOOK(masters::InstalledAccountHooks().collectionPaymentType),
    HOOK(masters::InstalledArticleStockHooks().movementAnalysis),
    HOOK(masters::InstalledArticleStockHooks().quantitySummary),
    HOOK(masters::InstalledArticleStockHooks().hasBillOfMaterials),
    HOOK(masters::InstalledArticleStockHooks().bomExplosionTree),
    HOOK(masters::InstalledArticleStockHooks().lotDialog),
    HOOK(documents::InstalledDocumentLineHooks().removeHiddenLines),
    HOOK(documents::GridReportPrinterInstalled()),
    HOOK(documents::LayoutQuestionLabelsReaderInstalled()),
    HOOK(documents::DocumentEditorOpenerInstalled()),
    HOOK(documents::DocumentLinesGridFillerInstalled()),
    // The windows of the subsystems, each reached through the placeholder while missing.
    HOOK(exchange::DocumentImportWindowInstalled()),
    HOOK(exchange::MasterImportWindow()),
    HOOK(exchange::ArticleImportWindow()),
    HOOK(exchange::DocumentTextImportWindow()),
    HOOK(exchange::EdiExportWindowInstalled()),
    HOOK(exchange::FilconadWindows().configure),
    HOOK(exchange::FilconadWindows().edit),
    HOOK(exchange::OffLineImportWindowInstalled()),
    HOOK(printing::TextPreviewWindowInstalled()),
    HOOK(printing::PrintParametersDialogInstalled()),
    HOOK(printing::TextFileEditorWindowInstalled()),
    HOOK(posting::PrintPostWindowInstalled()),
    HOOK(printing::GridPrintWindowInstalled()),
    HOOK(setup::InstalledSystemDataDialog()),
    HOOK(utilities::InstalledTextViewerWindows()),
    HOOK(setup::InstalledSettingsSearchWindow()),
    HOOK(entry::CommandsAwaitingRoutines().isEmpty()),
    // The windows opened through a hook that does nothing while missing.
    HOOK(masters::InstalledSearchDialog()),
    HOOK(masters::InstalledMasterEntryDialog()),
    HOOK(exchange::InstalledArchiveCopyDialog()),
    HOOK(exchange::InstalledDataSaveDialog()),
    HOOK(exchange::InstalledTableExportWindow()),
    HOOK(utilities::InstalledCalculatorWindow()),
    HOOK(setup::InstalledLettersWindow()),
    HOOK(utilities::InstalledLogViewerWindow()),
    HOOK(setup::InstalledSetupWindows()),
    HOOK(utilities::InstalledUtilityWindows()),
    HOOK(setup::InstalledSupportDataWindow()),
    HOOK(setup::InstalledWordProcessorWindow()),
    HOOK(accounts::InstalledDocumentCollectionWindow()),
    HOOK(accounts::InstalledCashBookWindows().codeTable),
    HOOK(accounts::InstalledCashBookWindows().codeChooser),
    HOOK(accounts::InstalledCashBookWindows().quickModification),
    HOOK(accounts::InstalledCashBookWindows().accountChooser),
    HOOK(accounts::InstalledCashBookWindows().cardChooser),
    HOOK(accounts::InstalledCashBookWindows().supplierPostings),
    HOOK(accounts::InstalledCashBookWindows().standardEntries),
    HOOK(accounts::InstalledCashBookWindows().cashBookCard),
    HOOK(accounts::InstalledCashBookWindows().deadlineCodeBuilder),
    HOOK(accounts::InstalledCashBookWindows().deadlineList),
    HOOK(accounts::InstalledCashBookWindows().deadlineLedgerChooser),
    HOOK(accounts::InstalledCashBookWindows().collectionKinds),
    HOOK(accounts::InstalledCashBookWindows().moneyReceipt),
    HOOK(accounts::InstalledCashBookWindows().statement),
    HOOK(warehouse::InstalledMovementListWindows().show),
    HOOK(warehouse::InstalledPostingEditors().edit),
    HOOK(warehouse::InstalledQuantityDialogs().showSummary),
    HOOK(warehouse::InstalledQuantityDialogs().chooseUnderStockRule),
    HOOK(warehouse::InstalledMovementDialogs().showMovement),
    HOOK(warehouse::InstalledMovementDialogs().chooseActive),
    HOOK(warehouse::InstalledBomEditor()),
    HOOK(warehouse::InstalledBomTreeWindow()),
    HOOK(warehouse::InstalledLotDialog()),
    HOOK(warehouse::InstalledProductionForm()),
};

#undef HOOK

// The fixture supplies programPath() for the main window and holds the installing steps shared by
// the first two tests. The third test does not use them, as it needs the state after
// PrepareProgram alone.
class ProgramFormsInstalledTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // As the program's main does: the engine's hooks, the windows, then the main window, which
  // binds the windows of its commands when it is made, before it shows; then the names of what
  // is still missing, each printed. The windows stay installed once installed, so this runs in a
  // child process: the suites that share the test process go on with the hooks the test main
  // installs.
  int countMissingOnceInstalled(const std::function<QStringList()>& missingNames) {
    // The lambda captures by reference the function it was handed, so that function must outlive
    // the call; the tests pass a temporary, which lasts until countMissingOnceInstalled returns.
    // The child hands back only a number, so anything more detailed has to be printed from inside
    // it.
    return testing_support::InChildProcess([this, &missingNames] {
      // The order of these three steps matters: hooks and windows have to be in place before the
      // main window is constructed, because its constructor binds the windows of its commands.
      core::RegisterAllSeams();
      shell::InstallProgramForms();
      // Constructed but never shown, so whatever is installed only on showing still counts as
      // missing. It is a local of the lambda and stays alive while the names are collected below.
      TForm1 mainWindow({programPath()});
      // Has to run here, inside the child and after the window is made. Called before
      // InChildProcess, it would read the hooks of the test process instead.
      const QStringList missing = missingNames();
      // The list itself does not leave the child, so the names go to stderr, where the failure
      // messages of the tests refer to them as "named above". An unset sort dialog, for instance,
      // prints "storage::InstalledArchiveWindows().sortDialog is missing".
      for (const QString& name : missing) std::fprintf(stderr, "%s is missing\n", qPrintable(name));
      // The count is the child's result: 0 when the list is empty, 2 when two names were printed.
      // The cast gives the lambda the int result that countMissingOnceInstalled returns.
      return int(missing.size());
    });
  }
};

// Covers both kinds of hook in the table, those whose absence brings up the placeholder and those
// whose absence does nothing at all. The second kind would otherwise go unnoticed, since the user
// would see no message.
TEST_F(ProgramFormsInstalledTest, EveryHookIsInstalledBeforeTheMainWindowShows) {
  const int missing = countMissingOnceInstalled([] {
    QStringList names;
    // Goes through the whole table without stopping at the first gap, so one failing run names
    // every missing hook. With two unset rows the list holds two names, the child returns 2 and
    // the expectation of 0 fails.
    for (const InstalledHook& hook : kProgramHooks)
      if (!hook.installed()) names << QString::fromLatin1(hook.name);
    return names;
  });
  EXPECT_EQ(missing, 0) << "hooks not installed (named above)";
}

// The routines the lower folders run by name, read off the one list that declares their calls:
// each is bound once the program's windows are, so none of them answers with the placeholder.
TEST_F(ProgramFormsInstalledTest, EveryRoutineCalledByNameIsBound) {
  const int missing = countMissingOnceInstalled([] {
    QStringList names;
    // The names come from the program's own list of declared calls, so a routine added there is
    // checked without touching this test. Looking a name up with value() gives an empty default
    // when it was never registered, so an absent routine and one registered without a function are
    // both reported.
    for (const QString& name : core::calls::CalledRoutines::names())
      if (!core::CommandRoutines().Routines.value(name)) names << name;
    return names;
  });
  EXPECT_EQ(missing, 0) << "routines called by name not bound (named above)";
}

// The program's preparation installs the rules every shown window keeps (within the screen, its
// text boxes at their start), which the tests' main installs as the program does: taken off in
// a child process, they are there again once the program is prepared.
TEST_F(ProgramFormsInstalledTest, ThePreparationKeepsShownWindowsOnTheScreen) {
  // Despite its name, the result is a status and not a count: 0 when the rules are back, 1 when
  // the preparation did not install them, 2 when they could not be taken off first. The value
  // shown by a failed expectation therefore tells which step went wrong.
  const int missing = testing_support::InChildProcess([] {
    // Needed because the rules are already on when the test begins: without the removal, the later
    // check would pass even if PrepareProgram did nothing. Doing it in the child leaves the rules
    // of the test process in place for the other suites.
    core::RemoveShownWindowRules();
    // Proves the starting point. If the rules were still on here, finding them after the
    // preparation would show nothing, so the child stops with its own code.
    if (core::ShownWindowRulesInstalled()) return 2;
    core::QtUiPort port;
    shell::PrepareProgram(port);
    // Read into a variable before the clean-up below, so the answer reflects the state
    // PrepareProgram left and not the one after the port is taken away.
    const bool installed = core::ShownWindowRulesInstalled();
    // The port is a local of this lambda and is destroyed on return. Clearing the installed port
    // first keeps the program from holding a pointer to it while the child winds down.
    core::InstallUiPort(nullptr);
    return installed ? 0 : 1;
  });
  EXPECT_EQ(missing, 0);
}

}  // namespace
