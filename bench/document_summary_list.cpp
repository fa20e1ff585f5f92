// Listing a year of documents in the document summary (the index from the key file, each header
// read, tested and written as a row), by number of documents, against the index alone of the
// same key file in the same run. Goal: linear in the documents.
#include <benchmark/benchmark.h>

#include <chrono>

#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_series.h"
#include "summaries/document_summary.h"
#include "support/bench_documents_folder.h"
#include "support/invoice_year.h"

namespace {

using namespace documents;

void BM_SummaryOfAYear(benchmark::State& state) {
  bench_support::BenchDocumentsFolder folder(1);
  Doc().CurrentDocKind = 1;
  Doc().CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  const int count = int(state.range(0));
  if (!bench_support::WriteInvoiceYear(count)) {
    state.SkipWithError("the document files could not be written");
    return;
  }
  summaries::DocumentSummaryState s;
  s.kind = 1;
  s.mode = 1;
  s.filter.YearFrom = s.filter.YearTo = 2026;
  s.filter.SeriesLetters = QStringLiteral("A");
  s.layout = summaries::CurrentSummaryLayout(1, 1);
  DocumentIndexFilter indexFilter;
  indexFilter.yearFrom = indexFilter.yearTo = 2026;
  DocumentIndexNode* index = nullptr;
  double listTotal = 0, indexTotal = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    summaries::GatherDocumentSummary(s);
    const auto t1 = std::chrono::steady_clock::now();
    BuildDocumentIndexList(index, indexFilter);
    const auto t2 = std::chrono::steady_clock::now();
    if (s.list.rows.size() != count + 1) {
      state.SkipWithError("documents missing from the list");
      break;
    }
    listTotal += std::chrono::duration<double, std::milli>(t1 - t0).count();
    indexTotal += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  FreeDocumentIndexList(index);
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["list_ms"] = listTotal / n;
  state.counters["index_ms"] = indexTotal / n;
  state.counters["us_document"] = listTotal / n * 1e3 / count;
  state.SetComplexityN(count);
  folder.removeFiles();
}
BENCHMARK(BM_SummaryOfAYear)->RangeMultiplier(2)->Range(6250, 50000)->Complexity(benchmark::oN)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
