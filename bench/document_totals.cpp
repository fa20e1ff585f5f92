// Totals of a document of growing size (125 to 8,000 lines over four VAT rates, with line
// discounts, transport, withholding and the lump-sum discount solver), with no articles
// archive in memory. Goal: linear in the number of lines (the time per line stays flat).
#include "documents/document_totals.h"

#include <benchmark/benchmark.h>

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"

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
  for (int i = 0; i < lines; ++i) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i % 500);
    node->REC.DSCR = QStringLiteral("Articolo %1").arg(i);
    node->REC.QTA1 = 1 + i % 7;
    node->REC.PRZ = 3.15 + (i % 13) * 1.7;
    node->REC.IVA3 = kVat[i % 4];
    node->REC.SC1 = i % 3 == 0 ? 10 : 0;
    node->REC.SC2 = i % 5 == 0 ? 5 : 0;
    AppendDocumentLine(node);
  }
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
