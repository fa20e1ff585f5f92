// One cell edit in the line editor's grid of a 1,000-line document (the quantity typed, the
// cell processed, the row and the running totals recomputed, the grid updated) beside the
// running totals of that document alone. Goal: the edit costs at most 3 times the totals.
// Each run checks its figures: the edited row's amount and the taxable total.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/line_pricing.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"

namespace {

constexpr int kLines = 1000;
constexpr int kEditedRow = 500;

// 1,000 lines over four VAT rates with discounts, in the editor's grid; the taxable total.
double MakeGrid() {
  core::ResetAllState();
  documents::Doc().CurrentDocKind = 1;
  documents::DocHeader().DAA = 2026;
  entry::LineEditorGrid& grid = entry::EditorLines();
  entry::EnsureEditorRows(grid, kLines, false);
  static const char* const kVat[] = {"22", "10", "4", "22"};
  const int priceCode = documents::GetPriceFormatCode();
  const int quantityCode = core::SystemData().QuantityFormat;
  double taxable = 0;
  for (int r = 1; r <= kLines; ++r) {
    const double quantity = 1 + r % 7, price = 3.15 + (r % 13) * 1.7, factor = r % 3 == 0 ? 0.9 : 1;
    grid.setField(entry::kFieldCode, r, QStringLiteral("ART%1").arg(r % 500));
    grid.setField(entry::kFieldDescription, r, QStringLiteral("Articolo %1").arg(r));
    grid.setField(entry::kFieldQuantity, r, core::FormatNumber(quantityCode, true, quantity));
    grid.setField(entry::kFieldPrice, r, core::FormatNumber(priceCode, true, price));
    grid.setField(entry::kFieldDiscount, r, r % 3 == 0 ? QStringLiteral("10") : QString());
    grid.setField(entry::kFieldVat, r, QString::fromLatin1(kVat[r % 4]));
    taxable += quantity * price * factor;
  }
  entry::ComputeGridTotals();
  return taxable;
}

void BM_GridTotalsAlone(benchmark::State& state) {
  const double expected = MakeGrid();
  for (auto _ : state) {
    entry::ComputeGridTotals();
    benchmark::DoNotOptimize(entry::GridTotals().GridTaxable);
  }
  if (std::fabs(entry::GridTotals().GridTaxable - expected) > 0.05) state.SkipWithError("wrong taxable total");
}
BENCHMARK(BM_GridTotalsAlone);

void BM_OneCellEdit(benchmark::State& state) {
  MakeGrid();
  entry::LineEditorGrid& grid = entry::EditorLines();
  const int column = entry::EditorColumnOf(entry::kFieldQuantity);
  const entry::LineEntryOptions options;
  int quantity = 0;
  for (auto _ : state) {
    quantity = quantity % 9 + 1;
    entry::EnterGridCell(grid, column, kEditedRow);
    grid.setCell(column, kEditedRow, QString::number(quantity));
    entry::ProcessCellEdit(grid, column, kEditedRow, options);
    entry::ComputeGridTotals();
    benchmark::DoNotOptimize(entry::GridTotals().GridTaxable);
  }
  const double price =
      core::TextToFloatDef0(grid.field(entry::kFieldPrice, kEditedRow), documents::GetPriceFormatCode());
  const double amount =
      core::TextToFloatDef0(grid.field(entry::kFieldAmount, kEditedRow), documents::GetAmountFormatCode());
  const double factor = kEditedRow % 3 == 0 ? 0.9 : 1;
  if (std::fabs(amount - quantity * price * factor) > 0.005) state.SkipWithError("wrong amount of the edited row");
}
BENCHMARK(BM_OneCellEdit);

}  // namespace

BENCHMARK_MAIN();
