// The line editor's commands table.
#include "entry/forms/line_editor_commands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include "core/column_edit.h"
#include "core/forms/grid_controls.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/routine_calls.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/line_pricing.h"
#include "entry/article_last_costs.h"
#include "entry/article_list_files.h"
#include "entry/article_lots.h"
#include "entry/document_editing_cycle.h"
#include "entry/entry_services.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_additional_data.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_dialogs_memory.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_form_rules.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_header_data.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_choices.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/line_grid_rows.h"
#include "entry/line_import_parameters.h"
#include "entry/line_marks.h"
#include "entry/linked_files.h"
#include "entry/long_description_lines.h"
#include "entry/multiple_column_fill.h"
#include "entry/new_article_rows.h"
#include "entry/other_articles_archive.h"
#include "entry/party_lines_handover.h"
#include "entry/proof_print.h"
#include "entry/purchase_posting.h"
#include "entry/row_article_creation.h"
#include "entry/row_info_display.h"
#include "entry/stock_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/article_stock_hooks.h"
#include "masters/line_article_price.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/masters_services.h"
#include "masters/personal_price_list.h"
#include "masters/photo_catalogue.h"
#include "masters/record_photos.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"

namespace entry {

namespace {

// Ties the name of each menu item, button and tool button of the line editor to the action it
// runs, in one constant table that also holds place, caption, shortcut and routine text. A command
// arrives by name at RunLineEditorCommand, which checks the control states, logs the routine,
// finishes the pending typing and then calls the action on the form. The actions share the grid
// from EditorLines(), the current document and LineEditorSetup(). Helpers that change rows update
// the title and refresh the form afterwards, while closing commands only hand the form a request
// with a code.
LineEditorGrid& Grid() { return EditorLines(); }
// Gives the code exactly as the cell holds it, spaces included; a caller that must know whether a
// code was really typed trims it itself, as ShowArticleRecord does before placing the article
// again.
QString RowCode(TFormMfat3& f) { return Grid().field(kFieldCode, f.CurrentRow()); }
// An empty code gives null without a search. The callers that go on to use the article test for
// null as well, because a row can hold a typed code that matches no article.
storage::PuntElem RowArticle(TFormMfat3& f) {
  const QString code = RowCode(f);
  return code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
}
// The name is read from the header of the current document, so the analyses opened with it look
// for the party as the document names it, not as its master record does.
QString PartyName() { return documents::DocHeader().DestFattNom1; }

// The number behind each code can be read in the routine texts of the table: kLinesClose is -10,
// kLinesSave 10, kLinesPrint 30, kLinesHeader -2 and kLinesEInvoice 1. Members of the request that
// are not named here keep their defaults, so a plain close asks for no save mode, posting or
// export.
void Close(TFormMfat3& f, int code) { f.CloseLineEditor({.code = code}); }
// Every variant of saving closes with the same kLinesSave; only saveMode tells them apart. The
// table's routine texts give the numbers: 1 new document, 2 other book with a new number, 3 other
// kind, 4 duplicate, 5 grouped duplicate.
void SaveAs(TFormMfat3& f, SaveModeCode mode) { f.CloseLineEditor({.code = kLinesSave, .saveMode = mode}); }
// "Salva e continua": the line editor comes back after the save.
void SaveAndContinue(TFormMfat3& f) {
  // On a document that cannot be edited the command does nothing and the editor stays open.
  // Otherwise kStepLines, the 3 in the routine text, is what asks for the lines again after the
  // save; without it this would be an ordinary save and exit.
  if (HeaderEditor().DocumentEditable) f.CloseLineEditor({.code = kLinesSave, .nextStep = kStepLines});
}
void SaveForOnline(TFormMfat3& f) { f.CloseLineEditor({.code = kLinesSave, .exportForOnline = true}); }
// After articles were placed from the cursor's row: the cursor to the row the placing names (the
// last one written, the one below after a multiple choice), so the next article goes there and
// never over the ones just placed.
void FollowPlacedRows(TFormMfat3& f, int row, int next) {
  // The refresh comes before the cursor moves, so the target row is already shown with its new
  // content. With the cursor on row 4, a search that returns 4 leaves it there, while one that
  // returns 7 moves it to row 7 in the same column.
  f.RefreshAfterLinesChanged();
  if (next != row) f.SetCursor(f.CurrentColumn(), next);
}
void Search(TFormMfat3& f, bool quick) {
  // The search writes into the rows, so a document that cannot be edited stops here, before any
  // search window opens.
  if (!HeaderEditor().DocumentEditable) return;
  const int row = f.CurrentRow();
  // The quick search is the same search started with a single choice.
  FollowPlacedRows(f, row, SearchAndPlaceArticles(Grid(), row, CurrentLineEntryOptions(), !quick));
}
void SearchInOtherArchive(TFormMfat3& f) {
  // Read once before the search, so the row the articles are placed from is also the row the
  // returned one is compared with, wherever the cursor stands when the search ends.
  const int row = f.CurrentRow();
  FollowPlacedRows(f, row, SearchOtherArchive(Grid(), row, CurrentLineEntryOptions()));
}
// The rule is the number in the menu entry and is cast without a check, so it must be a value of
// EmptyLineRule. By the captions, 1 removes rows with a code and quantity zero, 2 rows with no
// code and quantity zero, 3 rows with neither code nor description.
void Compact(TFormMfat3& f, int rule) {
  CompactDocumentLines(static_cast<documents::EmptyLineRule>(rule), true);
  f.RefreshAfterLinesChanged();
}
// For routines over the whole grid that report nothing back: title and rows are renewed whether or
// not something changed. A routine that can be cancelled or find nothing to do should return a
// result and go through RowsChanged instead.
void OnGrid(TFormMfat3& f, void (*routine)(LineEditorGrid&)) {
  routine(Grid());
  SetEditorTitle(true);
  f.RefreshAfterLinesChanged();
}
// The counterpart of OnGrid for routines that work on the cursor's row. It too updates the title
// unconditionally; routines that return a bool belong to OnRowIf, which leaves the title alone
// after a refusal.
void OnRow(TFormMfat3& f, void (*routine)(LineEditorGrid&, int)) {
  routine(Grid(), f.CurrentRow());
  SetEditorTitle(true);
  f.RefreshAfterLinesChanged();
}
// The operation numbers come from the menu: 1 loads or unloads, 3 searches, 4 opens the program.
// The row's code, the document number and the header's date, its three parts joined as
// day/month/year with slashes, go along in all three cases.
void SerialNumbers(TFormMfat3& f, int operation) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  StartSerialNumberProgram(SerialNumberParameters(operation, LineEditorSetup().EditorSalesSide, RowCode(f),
                                                  QString::number(documents::Doc().CurrentDocNumber),
                                                  QStringLiteral("%1/%2/%3").arg(h.DGG).arg(h.DMM).arg(h.DAA)));
}
// The "Scadenze" page after its code changed: the code and its description.
void ShowDeadlineCode(TFormMfat3& f) {
  // DeadlineCodeShown() is the shared record behind the page. Routines that choose or take over a
  // code change only that record, so this must run after them to bring the edit and its
  // description into line.
  f.Edit1->setText(DeadlineCodeShown().code);
  // The label is found by its object name at run time, so renaming it in the form makes the
  // description stop appearing without any error; the code itself is still shown.
  if (auto* label = f.findChild<QLabel*>(QStringLiteral("Label_DescScad")))
    label->setText(DeadlineCodeShown().description);
  f.ApplyControlStates();
  f.ShowTitle();  // a new code marks the document modified: the caption says so at once
}
// The deadline table opens on the code as typed.
void ChooseDeadlineCodeOfPage(TFormMfat3& f) {
  // ChooseDeadlineCode takes no argument and works on the shared record, so the typed text has to
  // be stored there first. Without this step the table would open on the last code stored and
  // ignore what the user has just typed.
  DeadlineCodeShown().code = f.Edit1->text().trimmed();
  ChooseDeadlineCode();
  ShowDeadlineCode(f);
}
// "Riporta Nota nel dettaglio", "Ins. in dettaglio".
void InsertNotes(TFormMfat3& f) {
  InsertArticleNotesInLines(Grid(), f.CurrentRow());
  f.RefreshAfterLinesChanged();
}
// "Certificazioni": the letters and documents of the row's article, to print.
void RowArticleLetters(TFormMfat3& f) {
  // The letters window receives the archive and the request for a single record, but no article.
  // The row's article therefore has to be made the current one first, or the window would work on
  // whichever article was found before.
  FindCurrentRowArticle(Grid(), f.CurrentRow(), false);
  storage::OpenLettersDocuments(storage::ArticlesArchive(), {.printing = true, .singleRecord = true});
}
// Opens the article's record and, when it was saved, places the article in its row again, so that
// a changed description or price reaches the document. A row whose code finds no article does
// nothing at all.
void ShowArticleRecord(TFormMfat3& f) {
  storage::PuntElem article = RowArticle(f);
  if (!article) return;
  // Kept from before the record window opens, so the saved article goes back into the row it was
  // opened from.
  const int row = f.CurrentRow();
  const bool saved =
      masters::ShowMasterRecord(storage::ArticlesArchive(), article, masters::MasterFormMode::Modify, false, false);
  // The article as saved comes into its row again (its figures kept unless the options replace them).
  if (saved && HeaderEditor().DocumentEditable && !Grid().field(kFieldCode, row).trimmed().isEmpty()) {
    // PlaceArticleInRow is given no article: it takes the current one. Setting it here is needed
    // because the record window may have left another article current.
    masters::SetCurrentArticle(article);
    // The run holds what one placing keeps from article to article. A single article is placed
    // here, so a new one is made and dropped afterwards.
    PlacingRun run;
    PlaceArticleInRow(Grid(), row, CurrentLineEntryOptions(), run);
    SetEditorTitle(true);
  }
  // This runs also when nothing was saved or the document cannot be edited, so the page shows the
  // article's data as they stand after the window closes.
  f.RefreshAfterLinesChanged();
}
// "Tabella Prezzi x Quantità": the table of the row's article, titled with it; an article with
// no table has nothing to show.
void ShowRowPriceTable(TFormMfat3& f) {
  storage::PuntElem article = RowArticle(f);
  if (!article) return;
  // CurrentArticlePriceTable and ArticleField both read the current article and take none as
  // argument. Without this line the table and its title could belong to an article used earlier.
  masters::SetCurrentArticle(article);
  const int table = masters::CurrentArticlePriceTable();
  // Table numbers start from 1. Zero or less means the article has no table, and a beep tells the
  // user so instead of an empty window.
  if (table <= 0) return core::Ui().beep();
  masters::ShowPriceTable(table, masters::ArticleField(documents::kArtDescription),
                          masters::PriceTableMode::ChooseForArticle, 0);
}
void ShowPartyRecord(TFormMfat3& f) {
  // The header holds only the party's code, and the side of the document decides which archive it
  // refers to: clients for sales, suppliers for purchases. Searching the other archive could find
  // nothing, or a different party with the same code.
  const bool sales = LineEditorSetup().EditorSalesSide;
  storage::PArchivio archive = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  storage::PuntElem party = storage::FindElementByCode(archive->PE, documents::DocHeader().NOMECLIFATT);
  if (party) masters::ShowMasterRecord(archive, party, masters::MasterFormMode::Modify, false, false);
  // Done whatever the record window returned, and even when the code found no party: the details
  // shown beside the document are read again and the controls that depend on them are set anew.
  LoadCounterpartInfo();
  f.ApplyControlStates();
}
// Opens the calculator on the cursor's cell and brings the result back in one of three ways:
// rewritten as a masked cost, replacing the value in a numeric column, or added to the text in the
// others.
void Calculator(TFormMfat3& f) {
  const int column = f.CurrentColumn(), row = f.CurrentRow();
  // A hidden cost is neither shown to the calculator nor written back in clear.
  const bool hiddenCost = IsHiddenCostColumn(column);
  // For a hidden cost the calculator starts empty, because handing it the cell would put the cost
  // on the screen.
  const QString before = hiddenCost ? QString() : Grid().cell(column, row);
  QString result;
  storage::OpenCalculator(before, true, result);
  // An empty result, or one equal to the starting value, leaves the cell untouched, so closing the
  // calculator without a calculation cannot add the same figure to a description a second time.
  if (result.isEmpty() || result == before) return;
  // CostCellText with false gives the form of the cost for a user who may not see it, so the
  // figure is stored without being readable in the grid.
  if (hiddenCost) return Grid().setCell(column, row, CostCellText(result, false));
  // These are fields, not column numbers. The position of a field depends on how the grid is set
  // up, so each one is translated by EditorColumnOf at every call and then compared with the
  // cursor's column.
  static const int kNumeric[] = {kFieldPrice, kFieldQuantity, kFieldDiscount, kFieldAmount, kFieldVat, kFieldCost};
  bool numeric = false;
  for (int field : kNumeric) numeric = numeric || EditorColumnOf(field) == column;
  // In a numeric column the result takes the place of the value: quantity 3 with result 12 becomes
  // 12. Elsewhere it follows the text after a space: a description "Vite" with result 12 becomes
  // "Vite 12".
  Grid().setCell(column, row, numeric ? result : Grid().cell(column, row) + QLatin1Char(' ') + result);
}
// Serves both posting buttons; warehouseOnly leaves the accounts out and posts the stock alone.
// The page constants count from 1 and the tab widget from 0, hence the - 1 when the cash-book page
// is tested and brought forward.
void PostingCommand(TFormMfat3& f, bool warehouseOnly) {
  // The posting data are read from the controls once, and the same copy decides about the
  // confirmation and goes to the posting, so both work on the same values.
  const PurchasePostingForm form = f.PostingForm();
  // Asked for a confirmation, the user sees the accounts the posting writes while answering.
  if (!warehouseOnly && form.askConfirmation && f.PageControl1->isTabVisible(kPageCashBook - 1))
    f.PageControl1->setCurrentIndex(kPageCashBook - 1);
  const PostingOutcome outcome =
      warehouseOnly ? PostDocument(true, form) : RunPostingCommand(form, LineEditorSetup().Paid);
  // Only a completed posting closes the editor, with posted set so that the save knows of it. Any
  // other outcome keeps it open, and a return to the deadlines also brings their page forward for
  // correction.
  if (outcome.result == kPostingDone) f.CloseLineEditor({.code = kLinesSave, .posted = true});
  if (outcome.result == kPostingBackToDeadlines) f.ShowDeadlinesPage();
}
void ClearAllRows(TFormMfat3& f) {
  // The question comes before anything is touched, so a refusal leaves rows, title and cursor as
  // they were.
  if (!core::ConfirmDeleteAllRows()) return;
  ClearEditorRows(Grid());
  // Clearing comes first and numbering second: the emptied rows get their numbers back in the
  // first column, which an inverted order would wipe out again.
  NumberEditorRows(Grid(), true);
  SetEditorTitle(true);
  f.RefreshAfterLinesChanged();
  // The old cursor row may be far below in a grid that is now empty, so entry starts again from
  // the first row, in the same column.
  f.SetCursor(f.CurrentColumn(), 1);
}
// The mark is kept in the sixth extra field. The toggle's result is not asked for; comparing that
// field before and after shows whether it acted, and the form is refreshed only in that case.
void MarkRow(TFormMfat3& f) {
  const QString before = Grid().field(kFieldExtra6, f.CurrentRow());
  ToggleRowPrintTransferMark(Grid(), f.CurrentRow());
  if (Grid().field(kFieldExtra6, f.CurrentRow()) != before) f.RefreshAfterLinesChanged();
}
void FillDown(TFormMfat3& f) {
  const int column = f.CurrentColumn();
  // Refused before the dialog opens, so a user who may not see the costs can neither read nor
  // overwrite them by filling the column.
  if (RefuseHiddenCostColumn(column)) return;
  const bool quantity = column == EditorColumnOf(kFieldQuantity);
  QString values;
  // Row 0 lies above the document's rows, which start from 1, and its cell gives the dialog the
  // column's heading. A false result means the user gave up, and the grid stays as it is.
  if (!MultiFillColumn(Grid().cell(column, 0), values, quantity)) return;
  // The remembered choice to delete rows with zero quantity counts only while the quantity column
  // is filled. Ticked during such a fill and still remembered, it is passed as false when the
  // discount column is filled next, so no row disappears there.
  FillColumnDown(Grid(), column, f.CurrentRow(), values, quantity && LineDialogsMemory().DeleteZeroQuantityRows,
                 CurrentLineEntryOptions());
  f.RefreshAfterLinesChanged();
}
// Joins two commands. FillDown takes its column and starting row from the cursor, so the cursor
// must first stand on the quantity of row 1, and the loaded rows must be on show before it is
// moved there.
void LoadPredefinedAndFill(TFormMfat3& f) {
  LoadPredefinedList();
  f.RefreshAfterLinesChanged();
  f.SetCursor(EditorColumnOf(kFieldQuantity), 1);
  FillDown(f);
}
void DescriptionsTable(TFormMfat3& f) {
  const int row = f.CurrentRow();
  QString chosen;
  core::ValueTableRequest request;
  request.title = QStringLiteral("delle descrizioni");
  request.columnTitle = QStringLiteral("Descrizione");
  request.tableName = QStringLiteral("DescDoc.tab");
  request.initial = Grid().field(kFieldDescription, row);
  core::PickTableValue(request, chosen);
  // The table opens also for a document that cannot be edited, so that it can be consulted; only
  // the writing is held back here. Title and rows change only if the chosen text was really taken
  // into the row.
  if (!HeaderEditor().DocumentEditable || !TakeDescriptionFromTable(Grid(), row, chosen)) return;
  SetEditorTitle(true);
  f.RefreshAfterLinesChanged();
}
void Parameters(TFormMfat3& f) {
  // The editor is prepared again only when the parameters were confirmed, since they decide how
  // this kind of document is set up. Showing the document follows in both cases.
  if (ShowDocumentParametersForm(documents::Doc().CurrentDocKind)) PrepareLineEditorForCurrentDocument();
  f.ShowPreparedDocument();
}
// The row's present description is handed over as the starting text. The length is shown last,
// after the refresh, so that it is measured on the new content of the cursor's cell.
void LongDescription(TFormMfat3& f) {
  const int row = f.CurrentRow();
  EditRowLongDescription(Grid(), row, false, false, Grid().field(kFieldDescription, row));
  f.RefreshAfterLinesChanged();
  f.ShowDescriptionLength(f.CurrentColumn(), Grid().cell(f.CurrentColumn(), row), false);
}
void ChooseWarehouses(TFormMfat3& f) {
  // The side of the document turns the choice round: a sale unloads goods from the chosen
  // warehouses, a purchase loads goods into them.
  const bool sales = LineEditorSetup().EditorSalesSide;
  RebuildDocumentFromGrid();  // the dialog lists the document's lines
  QString warehouses;
  if (!ChooseMovementWarehouses(sales ? documents::WarehouseChoice::UnloadFrom : documents::WarehouseChoice::LoadInto,
                                sales ? QStringLiteral("Scelta dei Magazzini da dove Scaricare la merce") : QString(),
                                warehouses))
    return;
  // Reached only when the choice was confirmed. After a cancel the document has already been
  // rebuilt from the grid, but the warehouse column keeps its values.
  FillWarehouseColumnFromList(Grid(), warehouses);
  f.RefreshAfterLinesChanged();
}
// A document can have several linked files; the position in the spin box says which one is opened.
void ShowLinkedFile(TFormMfat3& f) { OpenWithShell(LinkedFileName(f.SpinEdit_Pos->value())); }

// The common ending for routines that tell whether they changed something. The argument is worked
// out before the call, so the routine has already run when this starts; those that return a count
// are passed with > 0. With false, neither the title nor the rows are touched.
void RowsChanged(TFormMfat3& f, bool changed) {
  if (!changed) return;
  SetEditorTitle(true);
  f.RefreshAfterLinesChanged();
}
// The row is read when the command starts, and the routine's own answer decides about title and
// refresh, so a cancelled dialog does not make the document look modified.
void OnRowIf(TFormMfat3& f, bool (*routine)(LineEditorGrid&, int)) { RowsChanged(f, routine(Grid(), f.CurrentRow())); }
// The rows chosen in "Selez." (or all) analysed; a repricing comes back into them.
void CostAnalysis(TFormMfat3& f) {
  RowsChanged(
      f, AnalyseRowsAndTakePrices(QStringLiteral("Analisi ") + f.windowTitle(), LineEditorSetup().EditorSalesSide));
}
void CreateFromRow(TFormMfat3& f) {
  // A new article saved from the row also marks the other rows it now matches.
  if (CreateArticleFromRow(Grid(), f.CurrentRow(), false)) MarkNewArticleRows(Grid(), GetSupplierCodePrefix());
  f.RefreshAfterLinesChanged();
}
// Serves both "Trova" and "Trova succ."; fromStart tells whether the search begins anew or goes on
// from the last place found.
void Find(TFormMfat3& f, bool fromStart) {
  const bool found = FindNextInGrid(Grid(), fromStart);
  // The outcome also switches the menu item for the next match. After a failed search it is
  // disabled, and as RunLineEditorCommand checks this state, F3 does nothing until a new search
  // from the start succeeds.
  LineEditorSetup().Controls[QStringLiteral("TrovaSucc1")].enabled = found;
  f.ApplyControlStates();
  // The search leaves the place it found in LineGridEdit(), and the visible cursor is moved there.
  // With no match the cursor stays where the user left it.
  if (found) f.SetCursor(LineGridEdit().CursorColumn, LineGridEdit().CursorRow);
}
// Pastes whole rows, either over the grid from row 1 or below the last filled row. The steps after
// the paste bring the raw text into the state that typed rows have.
void Paste(TFormMfat3& f, bool append) {
  // Must be worked out before the paste, because afterwards the last filled row would be the last
  // pasted one. With rows 1 to 5 filled, appending starts from 6, while replacing always starts
  // from 1.
  const int first = append ? core::FindLastFilledGridRow(*f.JvSg->model(), 1, -1) + 1 : 1;
  core::PasteClipboardIntoGrid(*f.JvSg, append, 0, Grid().columnCount() - 1);
  // The clipboard brings costs in clear. For a user who may not see them they are masked at once,
  // from the first pasted row on, so the rows above, already in their final form, are not masked a
  // second time.
  HidePastedCosts(*f.JvSg->model(), EditorColumnOf(kFieldCost), first, EditorColumns().MayShowCosts);
  // Fixes the pasted prices in the document's price format before the amounts are worked out from
  // them; the recalculation must therefore stay after this line.
  KeepPastedRowPrices(Grid(), first, documents::GetPriceFormatCode());
  RecalculateAllRows(Grid());
  RowsChanged(f, true);
}
void PasteColumn(TFormMfat3& f) {
  const int column = f.CurrentColumn();
  // Checked before the clipboard is read, so a hidden cost column cannot be overwritten by a
  // paste.
  if (RefuseHiddenCostColumn(column)) return;
  core::PasteClipboardIntoColumn(*f.JvSg);
  // Only the price column needs this step, and it starts from row 1 because a paste into a column
  // is not limited to new rows.
  if (column == EditorColumnOf(kFieldPrice)) KeepPastedRowPrices(Grid(), 1, documents::GetPriceFormatCode());
  RowsChanged(f, true);
}

// Lets the user go down one column changing its values. Start row, number format and last filled
// row are passed in, so the editing stops where the document's rows end.
void QuickEditColumn(TFormMfat3& f) {
  const int column = f.CurrentColumn();
  if (RefuseHiddenCostColumn(column)) return;
  // The columns whose content is taken as text rather than as a number. The discount is among them
  // here, although the calculator treats it as a value to replace.
  const QSet<int> textColumns = {EditorColumnOf(kFieldCode), EditorColumnOf(kFieldDescription),
                                 EditorColumnOf(kFieldUnit), EditorColumnOf(kFieldDiscount)};
  if (!core::QuickEditGridColumn(Grid(), column, f.CurrentRow(), ColumnFormatCode(column), Grid().lastFilledRow(),
                                 textColumns))
    return;
  // A new price, quantity or discount changes the amounts, so all rows are worked out again before
  // they are shown. If the editing reported no change, this point is not reached.
  RecalculateAllRows(Grid());
  RowsChanged(f, true);
}

// The plus turns the lambda into a plain function pointer, which it can become only without
// captures, so a body may use nothing but f and global functions. Several statements can be
// separated by semicolons, but a comma outside round brackets would split the macro's argument and
// not compile. The attribute is there for bodies that never use the form.
#define ACT(body) (+[]([[maybe_unused]] TFormMfat3& f) { body; })

// Each entry holds place, name, caption, key, routine text and action, in this order. The place is
// a panel, the toolbar, the pop-up menu, "page", or a menu path with its levels divided by
// slashes. Keys are written only on menu entries; buttons leave theirs empty and borrow it through
// an equal routine text. That text therefore has to be spelled alike wherever the same command
// appears, and must differ where the action differs.
const std::vector<LineEditorCommand> kCommands = {
    // The button panel.
    {"Panel1", "BitBtn_Annulla", "Annulla", "", "CloseLineEditor(-10)", ACT(Close(f, kLinesClose))},
    {"Panel1", "BitBtn_Salva", "Salva", "", "CloseLineEditor(10)", ACT(Close(f, kLinesSave))},
    {"Panel1", "BitBtn_Stampa", "Stampa", "", "CloseLineEditor(30)", ACT(Close(f, kLinesPrint))},
    {"Panel1", "BitBtn_Testata", "&Dati Testata", "", "CloseLineEditor(-2)", ACT(Close(f, kLinesHeader))},
    {"Panel1", "BitBtn6", "?", "", "ShowHelpPage",
     ACT(core::ShowHelpPage(LineEditorHelpPage(documents::Doc().CurrentDocKind)))},
    {"Panel1", "BitBtn7", "Contabilizza doc. (M/E/P/S)", "", "RunPostingCommand", ACT(PostingCommand(f, false))},
    {"Panel1", "JvXPButton6", "Duzidez", "", "StartSerialNumberProgram(1)", ACT(SerialNumbers(f, 1))},
    {"Panel1", "Button_SoloMag", "Magazzino", "", "PostDocument(true)", ACT(PostingCommand(f, true))},
    {"Panel1", "Button_FtPa", "Fat.&Elettronica", "", "CloseLineEditor(1)", ACT(Close(f, kLinesEInvoice))},
    {"Panel1", "Button_CpIniz", "Carica", "", "LoadPredefinedList+FillColumnDown", ACT(LoadPredefinedAndFill(f))},
    {"Panel1", "Button_Cart", "Cartella", "", "OpenDocumentFolder", ACT(f.OpenDocumentFolder())},
    // "&File".
    {"&File", "ImportaDati1", "Importa Dati", "Ctrl+I", "ImportLinesFromDataFile",
     ACT(ImportLinesFromDataFile(Grid()); f.RefreshAfterLinesChanged())},
    {"&File", "ImportaprecedenteDoc1", "Importa precedente Doc.", "Ctrl+P", "ImportPreviousDocumentLines",
     ACT(ImportPreviousDocumentLines(); f.RefreshAfterLinesChanged())},
    {"&File", "Stampa1", "Salva e &Stampa", "F4", "CloseLineEditor(30)", ACT(Close(f, kLinesPrint))},
    {"&File", "Salvaecontinua1", "Salva e continua", "Shift+F3", "CloseLineEditor(10) NextStep 3",
     ACT(SaveAndContinue(f))},
    {"&File", "SalvaedEsci1", "Salva ed &Esci", "Shift+F8", "CloseLineEditor(10)", ACT(Close(f, kLinesSave))},
    {"&File", "SalvacomeNuovoDoc1", "Salva come Nuovo Doc.", "", "SaveMode 1", ACT(SaveAs(f, kSaveAsNew))},
    {"&File/Salva su altro Bollettario", "ConNuovoNumero1", "con Nuovo Numero e Data", "", "SaveMode 2",
     ACT(SaveAs(f, kSaveInOtherBook))},
    {"&File/Salva su altro Bollettario", "ComeDuplicato1", "come Duplicato (stesso N. e Data)", "", "SaveMode 4",
     ACT(SaveAs(f, kSaveAsDuplicate))},
    {"&File/Salva su altro Bollettario", "ComeDuplicatoRaggruppato1", "come Duplicato Raggruppato", "Shift+F5",
     "SaveMode 5", ACT(SaveAs(f, kSaveAsGroupedDuplicate))},
    {"&File", "Salvasualtrotipo1", "Salva su altro tipo ...", "", "SaveMode 3", ACT(SaveAs(f, kSaveAsOtherKind))},
    {"&File", "Esportaperonline1", "Esporta per \"on-line\"", "", "CloseLineEditor(10) ExportForOnline",
     ACT(SaveForOnline(f))},
    {"&File", "StampaBozza1", "Stampa Bozza", "", "PrintProofDocument", ACT(PrintProofDocument(f.ShownTotals()))},
    {"&File", "StampaEtichette1", "Stampa Etichette", "F11", "ShowLabelPrinting", ACT(f.PrintLabels())},
    {"&File", "ContabilizzaDocumento1", "Contabilizza Documento", "", "RunPostingCommand",
     ACT(PostingCommand(f, false))},
    {"&File", "PassaaVendita1", "Passa a Vendita al Dettaglio", "", "PassToRetailSale",
     ACT(PassToRetailSale(); f.RefreshAfterLinesChanged())},
    {"&File", "AzzeradatiFE1", "Azzera dati FE", "", "ClearEInvoiceData", ACT(ClearEInvoiceData(); f.ShowTitle())},
    {"&File", "LogDocumenti1", "Log Documenti", "", "ShowDocumentLogOrLineHistory(true)",
     ACT(f.ShowDocumentLogOrLineHistory(true))},
    {"&File", "StoricoDettaglio1", "Storico del Dettaglio Documento", "", "ShowDocumentLogOrLineHistory(false)",
     ACT(f.ShowDocumentLogOrLineHistory(false))},
    {"&File", "CartellaAssociata1", "Cartella Associata al Documento", "", "OpenDocumentFolder",
     ACT(f.OpenDocumentFolder())},
    {"&File", "AnnullaedEsci1", "&Annulla ed Esci", "", "CloseLineEditor(-10)", ACT(Close(f, kLinesClose))},
    // "&Modifica".
    {"&Modifica/Lista Articoli Personalizzabile", "ImportaLista1", "Importa Lista", "Shift+F4", "LoadPartyList",
     ACT(LoadPartyList(); f.RefreshAfterLinesChanged())},
    {"&Modifica/Lista Articoli Personalizzabile", "CreaLista1", "Crea Lista", "", "CreatePartyList",
     ACT(CreatePartyList())},
    {"&Modifica/Lista Articoli Personalizzabile", "CancellaLista1", "Cancella Lista", "", "DeletePartyList",
     ACT(DeletePartyList(); f.ApplyControlStates())},
    {"&Modifica/Elenco Articoli Predefiniti", "CaricaArticoli1", "Carica Articoli", "", "LoadPredefinedList",
     ACT(LoadPredefinedList(); f.RefreshAfterLinesChanged())},
    {"&Modifica/Elenco Articoli Predefiniti", "CreaElenco1", "Crea Elenco", "Shift+F6", "CreatePredefinedList",
     ACT(CreatePredefinedList(); f.ApplyControlStates())},
    {"&Modifica/Elenco Articoli Predefiniti", "CancellaElenco1", "Cancella Elenco", "", "DeletePredefinedList",
     ACT(DeletePredefinedList(); f.ApplyControlStates())},
    {"&Modifica", "CopiaRigheSu1", "Copia tutte le righe su", "", "CopyLinesToArticleList(false)",
     ACT(CopyLinesToArticleList(false))},
    {"&Modifica", "AggiungiRigheSu1", "Aggiungi tutte le righe su", "", "CopyLinesToArticleList(true)",
     ACT(CopyLinesToArticleList(true))},
    {"&Modifica", "IncollaDa1", "Incolla da", "", "PasteLinesFromArticleList",
     ACT(PasteLinesFromArticleList(); f.RefreshAfterLinesChanged())},
    {"&Modifica", "InserisciRiga1", "Inserisci riga", "", "InsertGridRow", ACT(OnRow(f, InsertGridRow))},
    {"&Modifica", "CancellaRiga1", "Cancella riga", "", "DeleteGridRow", ACT(OnRow(f, DeleteGridRow))},
    {"&Modifica", "AzzeraDettaglio1", "Azzera dettaglio", "", "ClearAllRows", ACT(ClearAllRows(f))},
    {"&Modifica", "AssegnaTotale1", "Assegna il totale uguale a ...", "Ctrl+U", "AssignDocumentTotal",
     ACT(f.AssignTotal())},
    {"&Modifica", "Modificadaticolonna1", "Modifica dati colonna", "", "QuickEditJvGridColumn",
     ACT(QuickEditColumn(f))},
    {"&Modifica", "Inserisci2", "Inserisci ...", "", "FillColumnDownFromChoice", ACT(FillDown(f))},
    {"&Modifica", "DigitaDescrizioneLunga1", "Digita descrizione lunga", "F8", "EditLongDescription",
     ACT(LongDescription(f))},
    {"&Modifica", "SegnaTogliOmaggio1", "Segna / Togli  \" - Omaggio\"", "Ctrl+O", "ToggleGiftMark",
     ACT(OnRow(f, ToggleGiftMark))},
    {"&Modifica", "SbloccaDocumento1", "Sblocca il documento", "", "UnlockProtectedDocument",
     ACT(UnlockProtectedDocument(); f.ApplyControlStates())},
    {"&Modifica", "InvertiQuantita1", "Inverti Quantità", "", "InvertQuantities", ACT(OnGrid(f, InvertQuantities))},
    {"&Modifica/Aggiorna ...", "DatiDettaglio1", "Dati del dettaglio", "Ctrl+D", "UpdateRowsFromArticles",
     ACT(RowsChanged(f, UpdateRowsFromArticles(Grid())))},
    {"&Modifica/Aggiorna ...", "DatiAggiuntivi1", "&Dati Aggiuntivi", "", "UpdateHeaderExtraDataFromLayout",
     ACT(UpdateHeaderExtraDataFromLayout())},
    {"&Modifica/Aggiorna ...", "AggiornacolonnaCosti1", "Colonna \"Costo\"", "", "UpdateCostColumn",
     ACT(if (HeaderEditor().DocumentEditable) {
       // The test stands in the entry itself: on a document that cannot be edited neither the
       // costs nor the shown rows are touched.
       UpdateCostColumn();
       f.RefreshAfterLinesChanged();
     })},
    {"&Modifica/Aggiorna ...", "PrezziQuantita1", "Prezzi x Quantità", "Ctrl+G", "ReapplyAllRowPrices",
     ACT(OnGrid(f, ReapplyAllRowPrices))},
    {"&Modifica/Aggiorna ...", "ConvertiSconto1", "Converti Sconto in Prezzo Scontato", "Shift+F2",
     "ConvertDiscountToPrice", ACT(OnGrid(f, ConvertDiscountsToPrices))},
    {"&Modifica/Aggiorna ...", "DatiColonneAggiuntive1", "Dati Colonne Aggiuntive", "", "RefillAdditionalColumns",
     ACT(RowsChanged(f, RefillAdditionalColumns(Grid())))},
    {"&Modifica/Aggiorna ...", "AggiornaPrimaColonna1", "Aggiorna prima colonna (1,2... o New)", "",
     "MarkNewArticleRows", ACT(MarkNewArticleRows(Grid(), GetSupplierCodePrefix()))},
    {"&Modifica/Elimina ...", "EliminaRighe11", "le righe con Codice e Quantità = 0", "Shift+F7",
     "CompactDocumentLines(1)", ACT(Compact(f, 1))},
    {"&Modifica/Elimina ...", "EliminaRighe21", "le righe senza Codice e Quantità = 0", "", "CompactDocumentLines(2)",
     ACT(Compact(f, 2))},
    {"&Modifica/Elimina ...", "EliminaRighe31", "le righe vuote (senza Codice e Descrizione)", "",
     "CompactDocumentLines(3)", ACT(Compact(f, 3))},
    {"&Modifica/Elimina ...", "EliminaAltriDati1", "gli altri dati sulle righe con Importo = 0", "Ctrl+F12",
     "ClearDataOfZeroAmountRows", ACT(RowsChanged(f, ClearDataOfZeroAmountRows(Grid()) > 0))},
    {"&Modifica/Elimina ...", "CancellaRigheCon1", "Cancella righe con", "", "DeleteRowsWithValue",
     ACT(DeleteRowsWithValue(Grid(), f.CurrentColumn(), f.CurrentRow()); f.RefreshAfterLinesChanged())},
    {"&Modifica", "ContrassegnaRiga1", "Contrassegna riga attiva del dettaglio", "", "ToggleRowPrintTransferMark",
     ACT(MarkRow(f))},
    {"&Modifica", "DatiPrimaNota1", "Dati ... Prima Nota Contabile", "", "EditPostingNoteData",
     ACT(f.EditPostingNoteData())},
    {"&Modifica", "InserisciFile1", "Inserisci File Collegato al Documento", "", "AttachLinkedFile",
     ACT(LinkFile(); ShowLinkedFileControls(); f.ApplyControlStates())},
    {"&Modifica", "CancellaFile1", "Cancella File Collegato al Documento", "", "DeleteLinkedFile",
     ACT(UnlinkFile(); ShowLinkedFileControls(); f.ApplyControlStates())},
    {"&Modifica", "IncollaSostituendo1", "Incolla da appunti - Sostituendo", "", "PasteClipboardIntoJvGrid(replace)",
     ACT(Paste(f, false))},
    {"&Modifica", "IncollaAggiungendo1", "Incolla da appunti - Aggiungendo", "", "PasteClipboardIntoJvGrid(append)",
     ACT(Paste(f, true))},
    {"&Modifica", "IncollaColonnaAttiva1", "Incolla nella Colonna Attiva", "", "PasteClipboardIntoJvColumn",
     ACT(PasteColumn(f))},
    {"&Modifica", "Calcolatrice1", "&Calcolatrice", "", "ShowCalculator", ACT(Calculator(f))},
    {"&Modifica", "Parametri1", "&Parametri", "", "ShowDocumentParametersForm", ACT(Parameters(f))},
    // "Visualizza".
    {"Visualizza", "ListinoPersonaledelCliente1", "Listino Personale Cliente", "Ctrl+Alt+L", "ShowPartyPriceList",
     ACT(f.ShowPartyPriceList())},
    {"Visualizza", "AggiornaListinoPersonale1", "Aggiorna Listino Personale", "Ctrl+Alt+A",
     "UpdatePartyPriceListFromDocument", ACT(UpdatePartyPriceListFromDocument())},
    {"Visualizza", "TabelladelleDescrizioni1", "Tabella delle Descrizioni", "Ctrl+T", "PickTableValue(DescDoc.tab)",
     ACT(DescriptionsTable(f))},
    {"Visualizza", "FileCollegato1", "File Collegato al Documento", "", "OpenLinkedFile", ACT(ShowLinkedFile(f))},
    {"Visualizza", "PdfCreato1", "Pdf Creato in Precedenza", "", "OpenDocumentPdf",
     ACT(OpenWithShell(DocumentPdfCopyName()))},
    {"Visualizza", "FotoArticolo1", "Foto Articolo", "", "ShowArticlePhoto",
     ACT(masters::ShowArticlePhoto(RowCode(f)))},
    {"Visualizza", "CatalogoFoto1", "Catalogo Foto", "", "ShowPhotoCatalogue",
     ACT(if (SelectRowArticles(Grid()) > 0) masters::ShowPhotoCatalogue(storage::ArticlesArchive(), true))},
    {"Visualizza", "Cliente1", "Cliente", "", "ShowMasterRecord(party)", ACT(ShowPartyRecord(f))},
    {"Visualizza", "QuantitaDisponibile1", "Quantità Disponibile", "", "ShowQuantitySummary",
     ACT(masters::OpenQuantitySummary(RowCode(f)))},
    {"Visualizza", "TabellaPrezziQuantita1", "Tabella Prezzi x Quantità", "", "ShowPriceTable",
     ACT(ShowRowPriceTable(f))},
    {"Visualizza", "GraficoEsplosione1", "Grafico Esplosione D.B.", "", "ShowBomExplosionTree",
     ACT(masters::OpenBomExplosionTree(storage::ArticlesArchive(), RowArticle(f)))},
    {"Visualizza", "AnalisiPNota1", "&Analisi P. Nota Magazzino", "", "ShowWarehouseJournalAnalysis",
     ACT(OpenWarehouseJournalAnalysis(RowCode(f), PartyName()))},
    {"Visualizza", "AnalisiMovimentiQtAttuale1", "Analisi Movimenti Quantità Attuale", "", "ShowStockMovementAnalysis",
     ACT(OpenStockMovementAnalysis(RowCode(f)))},
    {"Visualizza", "AnalisideiCosti1", "Analisi dei Costi", "", "ShowCostAnalysis", ACT(CostAnalysis(f))},
    {"Visualizza", "WordInterno1", "Word Interno", "", "ShowWordProcessor",
     ACT(core::calls::ShowWordProcessor({.recipient = PartyName()}))},
    // "&Articoli".
    {"&Articoli", "Ricerca1", "&Ricerca", "F5", "SearchAndPlaceArticles", ACT(Search(f, false))},
    {"&Articoli", "RicercaRapida1", "Ricerca Rapida", "Ctrl+F5", "SearchAndPlaceArticles(quick)", ACT(Search(f, true))},
    {"&Articoli", "RicercaSottoscorta1", "Ricerca Articoli Sottoscorta", "Ctrl+S", "PlaceSupplierArticles",
     ACT(RowsChanged(f, PlaceSupplierArticles(Grid(), f.CurrentRow(), CurrentLineEntryOptions()) > 0))},
    {"&Articoli", "NuovoArticolo1", "&Nuovo", "", "InsertMasterRecord",
     ACT(masters::InsertMasterRecord(storage::ArticlesArchive(), {}))},
    {"&Articoli", "ModificaArticoli1", "&Modifica", "", "EditMasterRecords",
     ACT(masters::EditMasterRecords(storage::ArticlesArchive(), masters::MasterEditMode::Modify))},
    {"&Articoli", "AnagraficaArticolo1", "Visualizza/Modifica Anagrafica", "F7", "ShowMasterRecord(article)",
     ACT(ShowArticleRecord(f))},
    {"&Articoli", "NuovoLotto1", "Nuovo + Lotto di Produzione", "Ctrl+L", "CreateProductionLotArticle",
     ACT(OnRowIf(f, CreateProductionLotArticle))},
    {"&Articoli", "AggiornaCostoUltimo1", "Aggiorna Costo Ultimo in Anagrafica", "Ctrl+H", "UpdateArticleLastCosts",
     ACT(UpdateArticleLastCosts())},
    {"&Articoli", "AssociaArticolo1", "Associa nuovo Articolo “New”", "Ctrl+W", "AssociateRowArticle",
     ACT(OnRowIf(f, AssociateRowArticle))},
    {"&Articoli", "CreaeInserisci1", "&Crea e inserisci", "F6", "InsertArticleForTypedCode",
     ACT(RowsChanged(f, InsertArticleForTypedCode(Grid(), f.CurrentRow(), QString(), CurrentLineEntryOptions())))},
    {"&Articoli", "CreaconDatiRiga1", "Crea con Dati riga", "F10", "CreateArticleFromRow", ACT(CreateFromRow(f))},
    {"&Articoli", "CreaTuttiSuccessione1", "Crea tutti in Successione", "Ctrl+F6", "MarkNewArticleRows(create)",
     ACT(RowsChanged(f, CreateAllNewArticleRows(Grid(), true) > 0))},
    {"&Articoli", "CreaTuttiAutomatico1", "Crea tutti in Modo Automatico", "Ctrl+F10", "MarkNewArticleRows(automatic)",
     ACT(RowsChanged(f, CreateAllNewArticleRows(Grid(), false) > 0))},
    {"&Articoli", "RaggruppaArticoli1", "Raggruppa Articoli", "F12", "GroupEqualArticles",
     ACT(GroupEqualArticles(); f.ShowPreparedDocument())},
    {"&Articoli", "Certificazioni1", "Certificazioni", "Ctrl+F3", "ShowLettersDocuments", ACT(RowArticleLetters(f))},
    {"&Articoli", "RiportaNota1", "Riporta Nota nel dettaglio", "Ctrl+N", "InsertArticleNotesInLines",
     ACT(InsertNotes(f))},
    {"&Articoli", "ApriAltroArchivio1", "Apri altro Archivio", "Ctrl+A", "OpenOtherArticlesArchive",
     ACT(OpenOtherArticlesArchive())},
    {"&Articoli", "RicercaAltroArchivio1", "Ricerca su altro Archivio", "Ctrl+R", "SearchOtherArchive",
     ACT(SearchInOtherArchive(f))},
    {"&Articoli", "DistintaBase1", "Distinta Base", "", "EditRowBillOfMaterials",
     ACT(OnRowIf(f, EditRowBillOfMaterials))},
    {"&Articoli", "TipoProd1", "Tipo Artc", "", "ShowCategoryEditor(6)", ACT(f.EditCategories(6))},
    {"&Articoli", "CodProd11", "Cod Artc 1", "", "ShowCategoryEditor(3)", ACT(f.EditCategories(3))},
    {"&Articoli", "CodProd21", "Cod Artc 2", "", "ShowCategoryEditor(4)", ACT(f.EditCategories(4))},
    {"&Articoli", "CodProd31", "Cod Artc 3", "", "ShowCategoryEditor(5)", ACT(f.EditCategories(5))},
    // "Trova".
    {"Trova", "Trova1", "Trova", "Ctrl+F", "FindNextInGrid(start)", ACT(Find(f, true))},
    {"Trova", "TrovaSucc1", "Trova succ.", "F3", "FindNextInGrid(next)", ACT(Find(f, false))},
    {"Trova", "ArticoloDuplicato1", "Articolo Duplicato nel Dettaglio", "Ctrl+Alt+D", "FindDuplicateRowCode",
     ACT(CheckDuplicateArticles(Grid()))},
    {"Trova", "CodiciFornitoreDuplicati1", "Codici Art. Fornitore Duplicati", "Ctrl+Alt+F",
     "CheckDuplicateArticleCodes", ACT(CheckDuplicateArticleCodes(Grid()))},
    // "&Utilità".
    {"&Utilità", "SceltaListino1", "Scelta Listino", "Ctrl+F9", "ChooseAppliedPriceList",
     ACT(RowsChanged(f, ChooseAppliedPriceList(Grid())))},
    {"&Utilità", "CalcolaQuantitaTotale1", "Calcola Quantità Totale", "F9", "TotalQuantitiesByCode(true)",
     ACT(TotalQuantitiesByCode(Grid(), true); f.RefreshAfterLinesChanged())},
    {"&Utilità/Produzione", "ProduzioneManuale1", "Produzione Manuale", "F2", "StartProductionFromLines(false)",
     ACT(StartProductionFromLines(false); f.RefreshAfterLinesChanged())},
    {"&Utilità/Produzione", "ProduzioneAutomatica1", "Produzione Automatica", "Ctrl+F2",
     "StartProductionFromLines(true)", ACT(StartProductionFromLines(true); f.RefreshAfterLinesChanged())},
    {"&Utilità", "OrdinaDettaglio1", "Ordina Dettaglio", "", "SortGridByColumn",
     ACT(RowsChanged(f, SortGridByColumn(Grid(), f.CurrentColumn())))},
    {"&Utilità", "ControlloAumentoCosti1", "Controllo aumento dei Costi", "", "RunCostIncreaseCheck",
     ACT(RunCostIncreaseCheck())},
    {"&Utilità", "AggiornaLotti1", "Aggiorna Lotti nel Dettaglio", "", "RefreshLineLots",
     ACT(OnGrid(f, ExpandAllRowKeysAndLot))},
    {"&Utilità", "ParametriImportaDati1", "Parametri Importa Dati", "", "ShowLineImportParameters",
     ACT(ShowLineImportParameters())},
    {"&Utilità/Larghezza colonne", "ColonneAutomatica1", "Automatica", "", "SetLineGridColumnWidths",
     ACT(f.ResetColumnWidths())},
    {"&Utilità/Larghezza colonne", "ColonneBlocca1", "Blocca e Memorizza", "", "SaveJvGridColumnWidths",
     ACT(f.SaveColumnWidths())},
    {"&Utilità/Larghezza colonne", "ColonneOttimizza1", "Ottimizza solo ora", "", "AutoSizeAllJvGridColumns",
     ACT(f.JvSg->resizeColumnsToContents())},
    {"&Utilità/Duzidez", "DuzidezCarica1", "Carica/Scarica", "", "StartSerialNumberProgram(1)",
     ACT(SerialNumbers(f, 1))},
    {"&Utilità/Duzidez", "DuzidezRicerca1", "Ricerca", "", "StartSerialNumberProgram(3)", ACT(SerialNumbers(f, 3))},
    {"&Utilità/Duzidez", "DuzidezApri1", "Apri Programma", "", "StartSerialNumberProgram(4)", ACT(SerialNumbers(f, 4))},
    {"&Utilità", "ConverteLire1", "Converte gli importi in Lire", "", "ConvertRowPricesCurrency(false)",
     ACT(ConvertRowPricesCurrency(Grid(), false); f.RefreshAfterLinesChanged())},
    {"&Utilità", "ConverteEuro1", "Converte gli importi in Euro", "", "ConvertRowPricesCurrency(true)",
     ACT(ConvertRowPricesCurrency(Grid(), true); f.RefreshAfterLinesChanged())},
    // "Multi-Magazzino".
    {"Multi-Magazzino", "SceltaMagazzini1", "Scelta Magazzini", "Ctrl+M", "ShowWarehouseMovementDialog",
     ACT(ChooseWarehouses(f))},
    {"Multi-Magazzino", "SpostaMerce1", "Sposta Merce fra Magazzini", "Ctrl+F7", "RunWarehouseMovementDialog(true)",
     ACT(RunWarehouseMovementDialog(true))},
    {"Multi-Magazzino", "CaricaMerce1", "Carica Merce su altro Magazzino", "", "RunWarehouseMovementDialog(false)",
     ACT(RunWarehouseMovementDialog(false))},
    {"Multi-Magazzino", "SceltaMagazzinoAttivo1", "Scelta Magazzino Attivo", "", "ChooseActiveWarehouse",
     ACT(ChooseLineEditorActiveWarehouse(); f.ApplyControlStates())},
    // The pop-up menu of the grid.
    {"PopupMenu1", "Inserisci21", "Inserisci ...", "", "FillColumnDownFromChoice", ACT(FillDown(f))},
    {"PopupMenu1", "Modificadaticolonna2", "Modifica dati colonna", "", "QuickEditJvGridColumn",
     ACT(QuickEditColumn(f))},
    {"PopupMenu1", "Digitafinoa1", "Digita fino a ...", "", "EnterStopColumn", ACT(f.SetEnterStopColumn())},
    {"PopupMenu1", "Contrassegna1", "Contrassegna", "", "ToggleRowPrintTransferMark", ACT(MarkRow(f))},
    {"PopupMenu1", "InserisciRiga2", "Inserisci riga", "", "InsertGridRow", ACT(OnRow(f, InsertGridRow))},
    {"PopupMenu1", "CancellaRiga2", "Cancella riga", "", "DeleteGridRow", ACT(OnRow(f, DeleteGridRow))},
    {"PopupMenu1", "IncollaColonnaAttiva2", "Incolla nella Colonna Attiva", "", "PasteClipboardIntoJvColumn",
     ACT(PasteColumn(f))},
    {"PopupMenu1", "OrdinaDettaglio2", "Ordina Dettaglio", "", "SortGridByColumn",
     ACT(RowsChanged(f, SortGridByColumn(Grid(), f.CurrentColumn())))},
    // The toolbar.
    {"ToolBar1", "ToolButton_Stampa", "Stampa", "", "CloseLineEditor(30)", ACT(Close(f, kLinesPrint))},
    {"ToolBar1", "ToolButton_Ricerca", "Ricerca", "", "SearchAndPlaceArticles", ACT(Search(f, false))},
    {"ToolBar1", "ToolButton_Altro", "Altro", "", "SearchOtherArchive", ACT(SearchInOtherArchive(f))},
    {"ToolBar1", "ToolButton_Rapida", "Rapida", "", "SearchAndPlaceArticles(quick)", ACT(Search(f, true))},
    {"ToolBar1", "ToolButton_Associa", "Associa", "", "AssociateRowArticle", ACT(OnRowIf(f, AssociateRowArticle))},
    {"ToolBar1", "ToolButton_Copia", "Copia", "", "CopyLinesToArticleList(false)", ACT(CopyLinesToArticleList(false))},
    {"ToolBar1", "ToolButton_Incolla", "Incolla", "", "PasteLinesFromArticleList",
     ACT(PasteLinesFromArticleList(); f.RefreshAfterLinesChanged())},
    {"ToolBar1", "ToolButton_Importa", "Importa", "", "LoadPartyList",
     ACT(LoadPartyList(); f.RefreshAfterLinesChanged())},
    {"ToolBar1", "ToolButton_Cancella", "Cancella", "", "DeleteGridRow", ACT(OnRow(f, DeleteGridRow))},
    {"ToolBar1", "ToolButton_Azzera", "Azzera", "", "ClearAllRows", ACT(ClearAllRows(f))},
    {"ToolBar1", "ToolButton_Analisi", "Analisi", "", "ShowArticleMovementAnalysis",
     ACT(masters::OpenArticleMovementAnalysis(RowCode(f), PartyName(), true))},
    {"ToolBar1", "ToolButton_Etc", "Etc", "", "ShowLabelPrinting", ACT(f.PrintLabels())},
    {"ToolBar1", "ToolButton_Lotto", "Lotto", "", "CreateProductionLotArticle",
     ACT(OnRowIf(f, CreateProductionLotArticle))},
    {"ToolBar1", "ToolButton_Calc", "Calc", "", "ShowCalculator", ACT(Calculator(f))},
    {"ToolBar1", "ToolButton_Tot", "Tot", "", "AssignDocumentTotal", ACT(f.AssignTotal())},
    {"ToolBar1", "ToolButton_Tab", "Tab", "", "PickTableValue(DescDoc.tab)", ACT(DescriptionsTable(f))},
    {"ToolBar1", "ToolButton_Omg", "Omg", "", "ToggleGiftMark", ACT(OnRow(f, ToggleGiftMark))},
    {"ToolBar1", "ToolButton_utl", "Costi", "", "ShowCostAnalysis", ACT(CostAnalysis(f))},
    {"ToolBar1", "ToolButton_DB", "D.B", "", "EditRowBillOfMaterials", ACT(OnRowIf(f, EditRowBillOfMaterials))},
    {"ToolBar1", "ToolButton_Riga", "Riga", "", "InsertGridRow", ACT(OnRow(f, InsertGridRow))},
    {"ToolBar1", "ToolButton_Lunga", "Lunga", "", "EditLongDescription", ACT(LongDescription(f))},
    {"ToolBar1", "ToolButton_Anag", "Anag", "", "ShowMasterRecord(party)", ACT(ShowPartyRecord(f))},
    {"ToolBar1", "ToolButton_VD", "V.D", "", "PassToRetailSale", ACT(PassToRetailSale(); f.RefreshAfterLinesChanged())},
    {"ToolBar1", "ToolButton_Sblocca", "Sblocca", "", "UnlockProtectedDocument",
     ACT(UnlockProtectedDocument(); f.ApplyControlStates())},
    // Buttons of the pages.
    {"page", "Button_Data1", "Rendi uguale alla data del documento", "", "SetDatesToDocumentDate(registration)",
     ACT(f.SetDateToDocumentDate(true))},
    {"page", "Button_Data2", "Rendi uguale alla data del documento", "", "SetDatesToDocumentDate(competence)",
     ACT(f.SetDateToDocumentDate(false))},
    {"page", "Button_Su", "Su", "", "MoveRowBlock(false)", ACT(f.MoveRows(false))},
    {"page", "Button_Giu", "Giù", "", "MoveRowBlock(true)", ACT(f.MoveRows(true))},
    {"page", "Button_ScCl", "Riporta ...", "", "TakeDeadlineCodeFromParty",
     ACT(TakeDeadlineCodeFromParty(); ShowDeadlineCode(f))},
    {"page", "SpeedButton_Scad", "...", "", "ChooseDeadlineCode", ACT(ChooseDeadlineCodeOfPage(f))},
    {"page", "Button_VisArt", "Visualizza Articolo", "", "ShowMasterRecord(article)", ACT(ShowArticleRecord(f))},
    {"page", "Button_InsNota", "Ins. in dettaglio", "", "InsertArticleNotesInLines", ACT(InsertNotes(f))},
    {"page", "Button_InsFile", "Inserisci", "", "AttachLinkedFile",
     ACT(LinkFile(); ShowLinkedFileControls(); f.ApplyControlStates())},
    {"page", "Button_VisFile", "Visualizza", "", "OpenLinkedFile", ACT(ShowLinkedFile(f))},
    {"page", "Button_Pdf", "Doc.PDF", "", "OpenDocumentPdf", ACT(OpenWithShell(DocumentPdfCopyName()))},
    {"page", "Button_AssTot", "Tot", "", "AssignDocumentTotal", ACT(f.AssignTotal())},
    // The keypad's command keys (entry/touch_keypad.h).
    {"page", "BitBtn_ric", "Ricerca", "", "SearchAndPlaceArticles(quick)", ACT(Search(f, true))},
    {"page", "BitBtn_st", "Stampa", "", "CloseLineEditor(30)", ACT(Close(f, kLinesPrint))},
    {"page", "BitBtn_TAggDati", "", "", "RefreshHeaderAdditionalData",
     ACT(RefreshHeaderAdditionalData(); f.ShowTitle())},
};

#undef ACT

// Gives the submenus control names of their own, so that one state can switch off a whole group.
// The path must be written exactly as in the places of the commands, ampersands and dots included,
// or the items would no longer follow their submenu. Menus that do not appear here, such as
// "&File" itself, have no state to check.
const std::vector<LineEditorSubmenu> kSubmenus = {
    {"&File/Salva su altro Bollettario", "SalvasualtroBollettario1"},
    {"&Modifica/Lista Articoli Personalizzabile", "ListaArticoliPers1"},
    {"&Modifica/Elenco Articoli Predefiniti", "ElencoArticoliPredefiniti1"},
    {"&Modifica/Aggiorna ...", "AggiornaRighe1"},
    {"&Modifica/Elimina ...", "EliminaRighe1"},
    {"&Articoli", "Articoli1"},
    {"&Utilità/Produzione", "Produzione1"},
    {"&Utilità/Larghezza colonne", "LarghezzaColonne1"},
    {"&Utilità/Duzidez", "Duzidez1"},
    {"Multi-Magazzino", "MultiMagazzino1"},
};

}  // namespace

// Returns the table itself, not a copy, so pointers to its entries stay good for the whole run. It
// is filled while the program starts; the initialiser of a global in another source file must not
// rely on it.
const std::vector<LineEditorCommand>& LineEditorCommands() { return kCommands; }
const std::vector<LineEditorSubmenu>& LineEditorSubmenus() { return kSubmenus; }

// Finds the shortcut to show for a command. "Stampa" on the panel has no key, but its routine is
// CloseLineEditor(30), the same as "Salva e &Stampa", so it gets F4.
QString LineEditorCommandKey(const LineEditorCommand& command) {
  // A key of the command's own wins over one borrowed from another entry. The text may be empty
  // but not null, since its first character is read.
  if (*command.key) return QString::fromLatin1(command.key);
  for (const LineEditorCommand& c : kCommands) {
    // The comparison covers the whole routine text, arguments included: the quick search gets
    // Ctrl+F5 and not the F5 of the normal one. With several matches, the first in table order
    // that has a key decides.
    if (*c.key && qstrcmp(c.routine, command.routine) == 0) return QString::fromLatin1(c.key);
  }
  return {};
}

// Builds the hint from caption and key: "&Ricerca" with F5 gives "Ricerca - F5". A command without
// a key, its own or borrowed, gets an empty hint, since the caption alone would tell nothing new.
QString LineEditorCommandHint(const LineEditorCommand& command) {
  const QString key = LineEditorCommandKey(command);
  if (key.isEmpty()) return {};
  // Captions contain accented letters, as in "Quantità", so they are read as UTF-8; names and keys
  // are plain ASCII and can do with Latin-1.
  QString caption = QString::fromUtf8(command.caption);
  caption.remove(QLatin1Char('&'));
  return caption + QStringLiteral(" - ") + key;
}

// Compares names exactly, capitals included, and stops at the first match, so a second entry with
// the same name would never be reached. The caller must expect null for a name that is not in the
// table.
const LineEditorCommand* FindLineEditorCommand(const QString& name) {
  for (const LineEditorCommand& c : kCommands) {
    if (name == QLatin1String(c.name)) return &c;
  }
  return nullptr;
}

// Lists the routines of entries that have no action, each one once and in table order, even if
// several buttons share it. As long as every entry has its ACT the list is empty.
QStringList CommandsAwaitingRoutines() {
  QStringList routines;
  for (const LineEditorCommand& c : kCommands) {
    const QString r = QString::fromUtf8(c.routine);
    if (!c.action && !routines.contains(r)) routines << r;
  }
  return routines;
}

// One shared record for the run: the routines called so far, and the LogOnly switch, which has
// commands recorded without being carried out.
LineEditorCommandsState& LineEditorCommandLog() { return core::StateOf<LineEditorCommandsState>(); }

namespace {

// A control counts as usable if it is visible and nothing has disabled it. One with no stored
// state, or with a state that says nothing about enabling, is taken as enabled, so the setup needs
// to record only the exceptions.
bool IsControlUsable(const QString& name) {
  // constFind looks without adding anything; the square brackets used in Find would create an
  // empty state for every name that is merely asked about.
  const auto it = LineEditorSetup().Controls.constFind(name);
  return IsControlVisible(name) && (it == LineEditorSetup().Controls.cend() || it->enabled.value_or(true));
}

}  // namespace

// A key reaches an item only while the item and the submenus that hold it are usable.
void RunLineEditorCommand(TFormMfat3& form, const QString& name) {
  const LineEditorCommand* c = FindLineEditorCommand(name);
  // Unknown names and disabled or hidden controls end here in silence, without even a line in the
  // log. A shortcut therefore cannot get past a state that blocks the button or menu item.
  if (!c || !IsControlUsable(name)) return;
  const QString place = QString::fromUtf8(c->place);
  for (const LineEditorSubmenu& sub : kSubmenus) {
    const QString path = QString::fromUtf8(sub.path);
    // The slash is added before comparing so that only true levels match: "&Articoli" covers its
    // own items and anything under "&Articoli/", but not a menu whose name merely begins the same
    // way. An item stays blocked if any submenu above it is not usable.
    if ((place == path || place.startsWith(path + QLatin1Char('/'))) && !IsControlUsable(QLatin1String(sub.name)))
      return;
  }
  // Logged after the checks and before the action, so the log holds every command that was let
  // through, including those only recorded and those without an action.
  LineEditorCommandLog().Log << QString::fromUtf8(c->routine);
  if (LineEditorCommandLog().LogOnly) return;
  // An entry may stand in the table before its routine exists; the user then gets a message naming
  // the routine instead of a call through a null pointer.
  if (!c->action) {
    core::NotYetAvailable(QString::fromUtf8(c->routine));
    return;
  }
  // The value still being typed is first written to the grid, with the same options as normal
  // entry, and then the form's pending edits follow. Without these two steps a save or print
  // started by a key would miss the last thing typed.
  FinishCurrentCell(EditorLines(), CurrentLineEntryOptions());
  form.FlushPendingEdits();
  // The action comes last, and nothing touches the form after it, because it may have closed the
  // line editor.
  c->action(form);
}

}  // namespace entry
