// The articles summary of a year of client orders of 20 lines, by number of documents
// (1,250 to 50,000, so up to 1,000,000 lines): the documents read, the lines sorted once by
// article and grouped with their total rows. Goal: no faster growth than n log n in the lines.
#include <benchmark/benchmark.h>

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "summaries/articles_summary.h"

namespace {

using namespace documents;

constexpr int kOrderKind = 3;
constexpr int kLinesPerOrder = 20;
constexpr double kVatRates[] = {22, 10};

bool MakeOrders(int n) {
  DocumentState& d = Doc();
  d.CurrentDocKind = kOrderKind;
  d.CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  for (int number = 1; number <= n; ++number) {
    d.CurrentDocNumber = number;
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = 1 + number % 400;
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(h.NOMECLIFATT);
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = quint16(1 + number % 28);
    h.DMM = quint16(1 + number % 12);
    h.DAA = 2026;
    FreeDocumentLines();
    bench_support::AppendVariedDocumentLines(kLinesPerOrder, 1, kVatRates);
    PrepareNewDocumentKey();
    if (!SaveCurrentDocument(true)) return false;
  }
  return true;
}

void BM_ArticlesSummary(benchmark::State& state) {
  bench_support::BenchDocumentsFolder folder(kOrderKind);
  const int n = int(state.range(0));
  if (!MakeOrders(n)) {
    state.SkipWithError("orders not saved");
    return;
  }
  DocumentIndexNode* list = nullptr;
  DocumentIndexFilter filter;
  filter.yearFrom = filter.yearTo = 2026;
  BuildDocumentIndexList(list, filter);
  summaries::ArticlesSummaryOptions options;
  options.useStock = options.addMinimum = false;
  for (auto _ : state) {
    summaries::ArticlesSummaryTable table;
    table.kind = kOrderKind;
    summaries::FillArticlesSummary(table, options, list);
    if (table.lastRow() < n * kLinesPerOrder) {
      state.SkipWithError("lines missing from the summary");
      break;
    }
    benchmark::DoNotOptimize(table.rows.size());
  }
  FreeDocumentIndexList(list);
  state.SetComplexityN(state.range(0) * kLinesPerOrder);
}

BENCHMARK(BM_ArticlesSummary)
    ->RangeMultiplier(2)
    ->Range(1250, 40000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
