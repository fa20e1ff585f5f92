// Totals of a document of growing size (100 / 1,000 / 10,000 lines over four VAT rates, with
// line discounts, transport, withholding and the lump-sum discount solver), with no articles
// archive in memory, against the least work of a total in the same run: one walk of the lines
// summing each line's discounted amount into its VAT rate. Goal: linear in the number of lines
// (the ratio flat).
#include "documents/document_totals.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "support/document_generator.h"
#include "support/reference_pair.h"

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

// The reference: the goods' amounts of the lines by VAT rate, each line's amount rounded to
// the cent, in one walk of the list. Returns the goods' total.
double ReferenceGoodsTotal() {
  struct Bucket {
    double rate = 0;
    double amount = 0;
  };
  Bucket buckets[8];
  int used = 0;
  for (const documents::ARTC* n = documents::CurrentLineChain().head; n; n = n->Pasucc) {
    const documents::Rec_DettFatt2v& r = n->REC;
    const double amount = std::round(r.QTA1 * r.PRZ * (1 - r.SC1 / 100) * (1 - r.SC2 / 100) * 100) / 100;
    int b = 0;
    while (b < used && buckets[b].rate != r.IVA3) ++b;
    if (b == used && used < 8) buckets[used++].rate = r.IVA3;
    buckets[b].amount += amount;
  }
  double total = 0;
  for (int b = 0; b < used; ++b) total += buckets[b].amount;
  return total;
}

void BM_RecalculateDocumentTotals(benchmark::State& state) {
  const int lines = int(state.range(0));
  MakeDocument(lines);
  double referenceTotal = 0;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&] {
                    documents::RecalculateDocumentTotals();
                    // The goods' total agrees with the reference's within 2 % (the reference
                    // leaves out the second discount's own rounding rules).
                    const double goods = documents::Doc().CurrentDocHeader.REC.TotaleMerce;
                    return goods > 0 && std::abs(goods - referenceTotal) <= 0.02 * referenceTotal;
                  },
              .reference =
                  [&] {
                    referenceTotal = ReferenceGoodsTotal();
                    benchmark::DoNotOptimize(referenceTotal);
                    return referenceTotal > 0;
                  }});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateDocumentTotals)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);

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
