// Choices of the line editor that act on the rows.
#include "entry/line_grid_choices.h"

#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/line_routines.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_lines.h"
#include "entry/line_import_parameters.h"
#include "entry/text_lines_import.h"
#include "masters/analysis_categories.h"
#include "masters/price_list_choice.h"

namespace entry {

namespace {

// Carries three user choices into the line editor's grid and its document. A new price list goes
// into the header first, and only then may the used rows be priced again. A category number is
// turned into its list entry and written to one cell. An import goes through the document: the
// grid is stored there, the file's lines are added, the grid is filled from it, and totals come
// last.
constexpr int kNoPriceList = 6;

}  // namespace

bool ChooseAppliedPriceList(LineEditorGrid& grid) {
  const bool bands = documents::DocParams().DocLineDiscountMode == 3;
  documents::Rec_TestFatt2v& header = documents::DocHeader();
  int choice = header.Listino;
  // With discount bands (mode 3) or no filled row this starts false, so no re-pricing is offered.
  bool reprice = !bands && grid.lastFilledRow() > 0;  // the re-pricing is offered
  if (!masters::ChoosePriceList(reprice, choice, bands, LineEditorSetup().EditorSalesSide)) return false;
  header.Listino = choice;
  if (reprice && choice != kNoPriceList) {
    ReapplyAllRowPrices(grid);
    SetEditorTitle(true);
    ComputeGridTotals();
  }
  return true;
}

QString ApplyCategoryChoice(LineEditorGrid& grid, int row, int combo, const QString& text) {
  // Both tables are indexed by combo - 1 and must keep the same order: combo 2 reads list 3 and
  // writes kFieldCategory3.
  static constexpr int kList[] = {6, 3, 4, 5};
  static constexpr int kField[] = {kFieldCategory6, kFieldCategory3, kFieldCategory4, kFieldCategory5};
  if (combo < 1 || combo > 4) return {};
  const int list = kList[combo - 1];
  const int n = masters::ParseCategoryNumber(text);
  if (n < 1 || n > masters::kCategoryEntries ||
      masters::Categories().CategoryTableItems[size_t(list)][size_t(n)].trimmed().isEmpty())
    return {};
  const QString entry = masters::GetCategoryNumberedText(list, n);
  // A row below 1 writes nothing, yet the entry's text is still returned.
  if (row >= 1) grid.setField(kField[combo - 1], row, entry);
  return entry;
}

bool ImportLinesFromDataFile(LineEditorGrid& grid) {
  QString file;
  if (!ChooseLineImportFile(file)) return false;
  // What was typed in the grid must reach the document before the grid is filled from it again, or
  // it would be lost.
  RebuildDocumentFromGrid();
  const int before = grid.lastFilledRow();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const documents::DocumentParameters& p = documents::DocParams();
  const LineImportParameters parameters = CurrentLineImportParameters();
  const documents::LineDiscountMode discountMode =
      documents::GetEffectiveLineDiscountMode(documents::LineDiscountModeFromNumber(p.DocLineDiscountMode), h.Listino);
  const entry::LineTextImport request{
      .fileName = file,
      .separator = parameters.separator,
      .encoding = parameters.encoding,
      .headerDiscount1 = h.ScontoPerc1,
      .priceList = h.Listino,
      .headerDiscount2 = int(h.SCONTO2PERC),
      .headerDiscount3 = int(h.SCONTO3PERC),
      .discountMode = int(discountMode),  // the import keeps the number, as the retail sale gives it
      .discountModeSetting = p.DocLineDiscountMode,
      .salesSide = LineEditorSetup().EditorSalesSide,
      .headerDiscountsSummed = core::SystemData().AddHeaderDiscountsToLines};
  if (!entry::ImportDocumentLinesFromText(request)) return false;
  ShowDocumentLinesInGrid();
  SetEditorTitle(true);
  const int kind = documents::Doc().CurrentDocKind;
  const bool orderOrQuote = kind == documents::kClientOrder || kind == documents::kQuote;
  if (request.salesSide && orderOrQuote && (p.DocCustomPriceListMode == 3 || p.DocCustomPriceListMode == 4)) {
    // The row count taken before the import marks where the new rows begin: with 5 filled rows and
    // 3 imported, rows 6 to 8 are priced again.
    for (int r = before + 1, n = grid.lastFilledRow(); r <= n; ++r) RepriceImportedRow(grid, r);
  }
  ComputeGridTotals();
  return true;
}

}  // namespace entry
