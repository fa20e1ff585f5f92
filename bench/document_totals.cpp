// Totals of a document of growing size (125 to 8,000 lines over four VAT rates, with line
// discounts, transport, withholding and the lump-sum discount solver), with no articles
// archive in memory. Goal: linear in the number of lines (the time per line stays flat).
#include "documents/document_totals.h"

#include <benchmark/benchmark.h>

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "support/document_generator.h"

namespace {

void MakeDocument(int lines) {
  core::ResetAllState();
  using namespace documents;
  Doc().CurrentDocKind = 1;
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  h.DAA = 2026;
  h.TrasportoDoc = 12.5;
  h.IVATRASP = 22;
  h.PercRitAcc = 20;
  static const double kVat[] = {22, 10, 4, 222};
  bench_support::AppendVariedDocumentLines(lines, 0, kVat,
                                           [](ARTC& node, int i) { node.REC.SC2 = i % 5 == 0 ? 5 : 0; });
}

void BM_RecalculateDocumentTotals(benchmark::State& state) {
  MakeDocument(int(state.range(0)));
  for (auto _ : state) {
    documents::RecalculateDocumentTotals();
    benchmark::DoNotOptimize(documents::Doc().CurrentDocHeader.REC.TOT_FATTURA);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateDocumentTotals)->RangeMultiplier(4)->Range(125, 8000)->Complexity(benchmark::oN);

void BM_LumpSumSolver(benchmark::State& state) {
  MakeDocument(int(state.range(0)));
  for (auto _ : state) {
    documents::Doc().CurrentDocHeader.REC.ScontoForf3 = 17.35;
    documents::RecalculateDocumentTotals();
    benchmark::DoNotOptimize(documents::Doc().CurrentDocHeader.REC.TOT_FATTURA);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LumpSumSolver)->Arg(1000)->Arg(4000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
