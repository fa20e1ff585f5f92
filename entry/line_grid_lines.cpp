// The conversion between the line editor's grid and the current document's line list.
#include "entry/line_grid_lines.h"

#include <QStringList>
#include <array>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "documents/current_document.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/document_analysis.h"
#include "entry/document_lines_grid.h"
#include "entry/document_save.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_cursor.h"
#include "entry/line_grid_pages.h"
#include "entry/line_grid_rows.h"
#include "masters/analysis_categories.h"
#include "storage/archive_types.h"
#include "storage/check_characters.h"
#include "storage/element_list.h"

namespace entry {

namespace {

// The document whose lines the grid holds.
struct GridDocumentState {
  // The kind is -1 until ShowDocumentLinesInGrid fills the grid, and again once a save has taken
  // its lines, so the grid then counts as holding no document.
  int kind = -1, year = 0, number = 0;
  // Goes up by one at each filling and survives the reset of the kind, so a reader can compare it
  // with the value it saw before.
  int filling = 0;
};
GridDocumentState& GridDocument() { return core::StateOf<GridDocumentState>(); }

// Kind, year and number must all agree, since the same number in another year or kind is a
// different document.
bool GridHoldsCurrentDocument() {
  const GridDocumentState& g = GridDocument();
  const documents::DocumentState& d = documents::Doc();
  return g.kind == d.CurrentDocKind && g.year == d.CurrentDocYear && g.number == d.CurrentDocNumber;
}

// The rows that become lines: all used rows, or with selectedOnly the marked ones when any is.
std::vector<int> RowsTaken(const LineEditorGrid& grid, bool selectedOnly) {
  const int used = grid.lastFilledRow();
  std::vector<int> all, marked;
  for (int r = 1; r <= used; ++r) {
    all.push_back(r);
    // A mark made of blanks counts as no mark.
    if (!grid.cell(kSelectionColumn, r).trimmed().isEmpty()) marked.push_back(r);
  }
  // With rows 1 to 4 used and 2 and 4 marked, selectedOnly gives 2 and 4; with none marked it
  // gives all four.
  return selectedOnly && !marked.empty() ? marked : all;
}

// The values a saved line keeps that no column shows, as the hidden cell holds them: the CONAI
// (kept or not, contribution, unit weight, class), the four measures, then the code they were kept
// for (last, as it may hold any character).
constexpr QChar kKeptSeparator = u';';
// Also the index where the code begins after splitting: a flag, three CONAI values and four
// measures fill parts 0 to 7.
constexpr int kKeptNumbers = 8;

// A kept CONAI of amount 1.5, unit weight 0.25 and class 2, without measures, on code AB gives
// "1;1.5;0.25;2;0;0;0;0;AB". TakeKeptLineValues reads the parts back by position, so both must
// change together.
QString KeptLineText(const documents::Rec_DettFatt2v& l) {
  const documents::LineConai& c = l.Conai;
  // Amount, unit weight and class do not count here unless the CONAI is kept; one measure other
  // than 0 is enough to write the text.
  if (!c.kept && l.Numero == 0 && l.Larghezza == 0 && l.Altezza3 == 0 && l.Profondita == 0) return {};
  // Seventeen significant digits bring a double back unchanged, so repeated trips through the grid
  // do not wear the values down.
  QStringList parts{QString::number(c.kept ? 1 : 0), QString::number(c.amount, 'g', 17),
                    QString::number(c.unitWeight, 'g', 17), QString::number(c.materialClass)};
  for (double v : {l.Numero, l.Larghezza, l.Altezza3, l.Profondita}) parts << QString::number(v, 'g', 17);
  // Cleaned as ReadGridLine cleans the code cell, otherwise the comparison on the way back could
  // fail for the same article.
  parts << CleanLineCellText(l.CODART);
  return parts.join(kKeptSeparator);
}

// The kept values into the line read from its row, while the row's code is still the one they were
// kept for (a row given another article takes that article's values, as a new line does).
void TakeKeptLineValues(const QString& text, documents::Rec_DettFatt2v& l) {
  const QStringList parts = text.split(kKeptSeparator);
  // An empty cell splits into one part and stops here, leaving the line as it was read.
  if (parts.size() <= kKeptNumbers) return;
  // A code such as "A;B" was split as well, so everything from part 8 on is joined again.
  const QString code = parts.mid(kKeptNumbers).join(kKeptSeparator);
  // Case is ignored because the row's code may have been put in capitals since the text was
  // written.
  if (code.compare(l.CODART, Qt::CaseInsensitive) != 0) return;
  // All numbers are parsed before any is stored, so one unreadable part leaves the whole line
  // untouched rather than half filled.
  std::array<double, kKeptNumbers> n{};
  for (int i = 0; i < kKeptNumbers; ++i) {
    bool ok = false;
    n[size_t(i)] = parts[i].toDouble(&ok);
    if (!ok) return;
  }
  l.Conai = {n[0] == 1, n[1], n[2], qint32(n[3])};
  l.Numero = n[4];
  l.Larghezza = n[5];
  l.Altezza3 = n[6];
  l.Profondita = n[7];
}

}  // namespace

// Control characters are dropped without a blank in their place, so "A", tab, "B" becomes "AB".
// Trimming comes last, to take also the blanks that a removed character had shielded at either
// end.
QString CleanLineCellText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.category() != QChar::Other_Control) out += c;
  }
  return out.trimmed();
}

documents::Rec_DettFatt2v ReadGridLine(const LineEditorGrid& grid, int row, bool mayShowCosts, bool& error) {
  documents::Rec_DettFatt2v l;
  // Fields without a column of their own keep these cleared values, unless the hidden cell
  // supplies them at the end.
  documents::ClearLineRecord(l);
  auto number = [&](int field, int code) { return core::TextToFloatFlag(grid.field(field, row), code, error); };
  l.CODART = CleanLineCellText(grid.field(kFieldCode, row));
  l.DSCR = CleanLineCellText(grid.field(kFieldDescription, row));
  l.QTA1 = number(kFieldQuantity, core::SystemData().QuantityFormat);
  // The discount parser is given the description too, so DSCR must be read before this.
  documents::ParseDiscountText(l.DSCR, grid.field(kFieldDiscount, row), l.SC1, l.SC2, l.SC_3);
  l.PRZ = RowLinePrice(grid, row, documents::GetPriceFormatCode(), error);
  l.IVA3 = number(kFieldVat, core::Tables().VatRateFormat);
  l.UM3 = CleanLineCellText(grid.field(kFieldUnit, row));
  l.Ncolli = number(kFieldPackages, documents::GetQuantityFormatCodeFine());
  l.CodProd0 = masters::ParseCategoryNumber(grid.field(kFieldCategory6, row));
  l.CodProd1 = masters::ParseCategoryNumber(grid.field(kFieldCategory3, row));
  l.CodProd2 = masters::ParseCategoryNumber(grid.field(kFieldCategory4, row));
  l.CodProd3 = masters::ParseCategoryNumber(grid.field(kFieldCategory5, row));
  l.CstUlt = core::TextToFloatFlag(CostCellText(grid.field(kFieldCost, row), mayShowCosts),
                                   core::SystemData().PurchaseCostFormat, error);
  for (int i = 1; i <= 6; ++i) l.ColAgg[i] = CleanLineCellText(grid.field(kFieldExtra1 + i - 1, row));
  // A bill reference that cannot be read has its own flag and does not make the caller report a
  // bad number.
  bool billError = false;
  l.nRecDbase = storage::ParseCheckedRecordNumber(grid.cell(kBillColumn, row).trimmed(), billError);
  // Must follow the reading of CODART, which decides whether the kept values still belong to this
  // row.
  TakeKeptLineValues(grid.cell(kKeptLineColumn, row), l);
  return l;
}

// Changes the node as well as the grid: the rounded figures stay in the record, and its amount is
// recomputed from them. Quantity 2 at price 50 with a discount factor of 0.9 gives Importo3 90.
void WriteGridLine(documents::ARTC& node, LineEditorGrid& grid, int row, bool mayShowCosts) {
  documents::Rec_DettFatt2v& l = node.REC;
  // Rounded in the node as written, so the amount follows the figures shown.
  grid.setField(kFieldQuantity, row, core::RoundAndFormatNumber(l.QTA1, core::SystemData().QuantityFormat, true));
  const int priceFormat = documents::GetPriceFormatCode();
  l.PRZ = documents::RoundLinePrice(l.PRZ, priceFormat);
  grid.setRowPriceValue(row, l.PRZ, priceFormat);
  grid.setField(kFieldVat, row, core::RoundAndFormatNumber(l.IVA3, core::Tables().VatRateFormat, true));
  grid.setField(kFieldPackages, row,
                core::RoundAndFormatNumber(l.Ncolli, documents::GetQuantityFormatCodeFine(), true));
  grid.setField(
      kFieldCost, row,
      CostCellText(core::RoundAndFormatNumber(l.CstUlt, core::SystemData().PurchaseCostFormat, true), mayShowCosts));
  // Comes after the rounding above, so texts worked out from the node agree with the figures
  // already in the cells.
  for (int field : {int(kFieldCode), int(kFieldDescription), int(kFieldDiscount), int(kFieldAmount), int(kFieldUnit),
                    int(kFieldCategory6), int(kFieldCategory3), int(kFieldCategory4), int(kFieldCategory5)}) {
    grid.setField(field, row, LineFieldText(node, field, masters::CategoryTextForm::NumberedText));
  }
  for (int i = 1; i <= 6; ++i) grid.setField(kFieldExtra1 + i - 1, row, l.ColAgg[i]);
  grid.setCell(kBillColumn, row, storage::FormatCheckedRecordNumber(l.nRecDbase));
  // Written even when empty, so that values left in the row by another line do not stay behind.
  grid.setCell(kKeptLineColumn, row, KeptLineText(l));
  // The node's amount from the rounded figures, a gift line's too (only its cell stays blank).
  node.Importo3 = documents::ComputeDiscountFactor(l.SC1, l.SC2, l.SC_3) * l.PRZ * l.QTA1;
}

// Bad numbers do not stop the rebuild: the list is complete when false is returned, and the caller
// decides whether to go on.
bool BuildLinesFromGrid(bool selectedOnly) {
  LineEditorGrid& grid = EditorLines();
  // The old list is gone from here on, so any pointer a caller held to one of its nodes is no
  // longer valid.
  documents::FreeDocumentLines();
  const std::vector<int> rows = RowsTaken(grid, selectedOnly);
  // Formulas may change the cells that ReadGridLine reads, so they run before any row becomes a
  // line. A rebuild from selected rows takes the cells as they stand.
  if (!selectedOnly && documents::DocParams().DocComputeExtraColumns) {
    for (int r : rows) RecalcRowFormulas(grid, r);
  }
  bool error = false;
  const bool costs = EditorColumns().MayShowCosts;
  const int warehouse = ActiveLineWarehouse();
  for (int r : rows) {
    // This and the next call change the grid itself, so they must come before the row is read.
    UppercaseRowTexts(grid, r);
    WriteDocumentNumberColumn(grid, r);
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC = ReadGridLine(grid, r, costs, error);
    // A row without a category 5 takes the active warehouse; one that has its own keeps it. Blank
    // rows between used ones get it too.
    if (node->REC.CodProd3 == 0) node->REC.CodProd3 = warehouse;
    documents::AppendDocumentLine(node);
  }
  EditorPageFields pages;
  // Without an installed reader the header is left alone. A bad number on the pages joins those of
  // the rows in the single report below.
  if (ReadEditorPages(pages) && !StorePageFieldsInHeader(pages, documents::DocHeader())) error = true;
  core::ReportNumericErrors(error, QStringLiteral("nel dettaglio doc"));
  return !error;
}

bool AnalyseRowsAndTakePrices(const QString& caption, bool sales) {
  LineEditorGrid& grid = EditorLines();
  const std::vector<int> rows = RowsTaken(grid, true);
  // The result is ignored on purpose of the flow: bad numbers have been reported and the analysis
  // still opens on the lines built.
  BuildLinesFromGrid(true);
  // One line per row taken, in order.
  std::vector<double> before;
  for (const documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc)
    before.push_back(node->REC.PRZ);
  // The grid has not taken any price yet, so leaving here keeps the rows' prices as they were.
  if (!ShowDocumentAnalysis(caption, sales)) return false;
  bool changed = false;
  std::size_t i = 0;
  // List and rows advance together: with rows 2 and 5 taken, the second node gives its price to
  // row 5. The bound on i also protects the prices saved in before.
  for (const documents::ARTC* node = documents::Doc().CurrentDocLines; node && i < rows.size();
       node = node->Pasucc, ++i)
    if (node->REC.PRZ != before[i] && SetRowPrice(grid, rows[i], node->REC.PRZ)) changed = true;
  return changed;
}

// Each special row makes a round trip: read into a record, reset there, written back. The
// document's line list is not touched, so this can run before the rebuild.
bool NormaliseSpecialGridRows(LineEditorGrid& grid, bool mayShowCosts) {
  bool any = false;
  const int used = grid.lastFilledRow();
  for (int r = 1; r <= used; ++r) {
    if (!documents::IsSpecialLineCode(CleanLineCellText(grid.field(kFieldCode, r)))) continue;
    bool error = false;  // the cleared numbers are not read again; a bad one is no error here
    documents::ARTC node;
    node.REC = ReadGridLine(grid, r, mayShowCosts, error);
    documents::ResetSpecialLine(node.REC);
    WriteGridLine(node, grid, r, mayShowCosts);
    any = true;
  }
  return any;
}

bool RebuildDocumentFromGrid() {
  LineEditorGrid& grid = EditorLines();
  // Must precede the sort: the point of sale is carried down from the reference rows above, and
  // sorting could part them from their rows.
  FillPointOfSaleColumn(grid);
  SortGridByDocumentKey(grid, documents::DocParams().DocListSortOrder);
  // Special rows are reset in the grid first, so the lines built next already hold the reset
  // values.
  NormaliseSpecialGridRows(grid, EditorColumns().MayShowCosts);
  const bool read = BuildLinesFromGrid(false);
  const int party = documents::DocHeader().NOMECLIFATT;
  // The exemption is looked up in the clients archive, which needs a party code above 0; otherwise
  // this step is skipped.
  if (party > 0) {
    storage::PArchivio clients = storage::ClientsArchive();
    documents::ComputeConaiExemptionPercent(clients, storage::FindElementByCode(clients->PE, party));
  }
  return read;
}

void ShowDocumentLinesInGrid() {
  LineEditorGrid& grid = EditorLines();
  ClearEditorRows(grid);
  // Rows are made for the whole list before writing, as the loop below does not check that a row
  // exists.
  LineEditorSetup().FewLines =
      EnsureEditorRows(grid, documents::CountDocumentLines(), documents::DocParams().DocMoreInitialRows);
  const bool costs = EditorColumns().MayShowCosts;
  int row = 0;
  // WriteGridLine rounds each node, so showing the document also brings the list to the figures
  // displayed.
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc)
    WriteGridLine(*node, grid, ++row, costs);
  const documents::DocumentState& d = documents::Doc();
  // The right side is evaluated before the assignment, so the old filling count is read before it
  // is overwritten.
  GridDocument() = {d.CurrentDocKind, d.CurrentDocYear, d.CurrentDocNumber, GridDocument().filling + 1};
  LineGridEditState& s = LineGridEdit();
  s.EnterStopColumn = documents::DocParams().DocEntryStopColumn;
  s.RowInfoShownFor = 0;
  s.CodeEntryState = 0;
  // The remembered cell belongs to the previous contents and must go before the cursor enters a
  // new one.
  ForgetEditedCell();
  // The first row after the lines: row 4 for three lines, row 1 for an empty document.
  EnterGridCell(grid, 1, row + 1);
  // Passing false keeps a document that was just opened from being marked as modified.
  if (documents::DocParams().DocSumEqualArticlesInColumn1) TotalQuantitiesByCode(grid, false);
}

int DeleteRowsWithValue(LineEditorGrid& grid, int column, int row) {
  if (column < 0 || row < 1) return 0;
  // Copied before the loop, which also empties the row the value came from.
  const QString value = grid.cell(column, row).trimmed().toUpper();
  int count = 0;
  for (int r = 1; r < grid.programRowCount(); ++r) {
    // " ab " and "AB" count as equal here.
    if (grid.cell(column, r).trimmed().toUpper() != value) continue;
    ClearLineGridRow(grid, r);
    ++count;
  }
  if (count == 0) return 0;
  // The loop only empties rows; this closes the gaps, dropping other blank lines along with them.
  CompactDocumentLines(documents::EmptyLineRule::Blank, false);
  core::ShowMessageText(QStringLiteral("Cancellate ") + QString::number(count) + QStringLiteral(" righe"));
  return count;
}

bool CompactDocumentLines(documents::EmptyLineRule rule, bool report) {
  RebuildDocumentFromGrid();
  // With nothing to drop, the grid is not refilled and the cursor stays where it was.
  if (!documents::DeleteEmptyLines(rule, report)) return false;
  SetEditorTitle(true);
  ShowDocumentLinesInGrid();
  return true;
}

void GroupEqualArticles() {
  RebuildDocumentFromGrid();
  documents::MergeEqualLinesAsSet();
  SetEditorTitle(true);
  // The merge works on the list alone, so the grid must be filled again or the next rebuild would
  // bring the separate lines back.
  ShowDocumentLinesInGrid();
}

int LineGridFilling() { return GridDocument().filling; }

void InstallLineGridHooks() {
  // A save takes the grid's lines once: a later save without the editor shown again keeps them.
  InstallGridToDocument([] {
    // When the grid holds another document, the current line list is already the one to save.
    if (!GridHoldsCurrentDocument()) return;
    RebuildDocumentFromGrid();
    GridDocument().kind = -1;
  });
}

void ApplyEditedAmount(LineEditorGrid& grid, int row, AmountEditMode mode) {
  // A gift row shows no amount in any mode, and its price, discount and formulas are left alone.
  if (documents::IsGiftLine(grid.field(kFieldDescription, row))) {
    grid.setField(kFieldAmount, row, QString());
    return;
  }
  if (mode == AmountEditMode::None) return;
  const double amount = core::TextToFloatDef0(grid.field(kFieldAmount, row), documents::GetAmountFormatCode());
  const double quantity = core::TextToFloatDef0(grid.field(kFieldQuantity, row), core::SystemData().QuantityFormat);
  const double price = core::TextToFloatDef0(grid.field(kFieldPrice, row), documents::GetPriceFormatCode());
  if (mode == AmountEditMode::Price) {
    // Quantity 2, factor 0.9 and a typed amount of 90 give a divisor of 1.8 and a price of 50.
    const double divisor = quantity * documents::GetDiscountTextFactor(grid.field(kFieldDescription, row),
                                                                       grid.field(kFieldDiscount, row));
    const int priceFormat = documents::GetPriceFormatCode();
    if (divisor != 0) grid.setRowPriceText(row, core::FormatNumber(priceFormat, true, amount / divisor), priceFormat);
  } else if (mode == AmountEditMode::ChainedDiscounts || mode == AmountEditMode::SingleDiscount) {
    // The share of the full amount still charged: 90 typed on 2 at 50 gives 0.9, hence a discount
    // of 10 percent.
    const double e = quantity * price != 0 ? amount / (quantity * price) : 0;
    grid.setField(kFieldDiscount, row,
                  e == 0
                      ? QString()
                      : documents::FormatPercentAsDiscountText(mode == AmountEditMode::SingleDiscount, (1 - e) * 100));
  }
  // Runs after the new price or discount is in its cell, so the formulas work on the final values.
  RecalcRowFormulas(grid, row);
}

}  // namespace entry
