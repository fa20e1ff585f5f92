// Listing a year of documents in the document summary (the index from the key file, each header
// read, tested and written as a row), by number of documents (500 / 5,000 / 50,000), against the
// reads the list cannot do without, in the same run, alternating: the index of the same key file
// and each listed document's header record read from the header file (one pread into a buffer
// kept from run to run). Goal: linear in the documents (the ratio flat).
#include <benchmark/benchmark.h>

#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_series.h"
#include "summaries/document_summary.h"
#include "support/bench_documents_folder.h"
#include "support/invoice_year.h"
#include "support/reference_pair.h"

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
  s.mode = summaries::SummaryMode::Summary;
  s.filter.YearFrom = s.filter.YearTo = 2026;
  s.filter.SeriesLetters = QStringLiteral("A");
  s.layout = summaries::CurrentSummaryLayout(1, summaries::SummaryMode::Summary);
  DocumentIndexFilter indexFilter;
  indexFilter.kind = 1;
  indexFilter.yearFrom = indexFilter.yearTo = 2026;
  DocumentIndexNode* index = nullptr;
  // The reference: the index, then every indexed document's header record read.
  const auto reference = [&] {
    BuildDocumentIndexList(index, indexFilter);
    bench_support::InvoiceHeaderReader headers;
    int read = 0;
    for (const DocumentIndexNode* n = index; n; n = n->next) read += headers.read(n->headerRecord);
    FreeDocumentIndexList(index);
    return read == count;
  };
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      summaries::GatherDocumentSummary(s);
                                                      return s.list.rows.size() == count + 1;
                                                    },
                                                .reference = reference});
  state.counters["us_document"] = state.counters["ms"] * 1e3 / count;
  folder.removeFiles();
}
BENCHMARK(BM_SummaryOfAYear)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Complexity(benchmark::oN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
