// The summary export of 2,500 to 10,000 invoices (each document read whole, its party looked up,
// three fields formatted and the file written whole), by number of documents. Goal: linear.
#include <benchmark/benchmark.h>

#include <chrono>

#include "documents/current_document.h"
#include "documents/document_series.h"
#include "summaries/summary_export.h"
#include "support/bench_documents_folder.h"
#include "support/invoice_year.h"

namespace {

void BM_ExportOfDocuments(benchmark::State& state) {
  bench_support::BenchDocumentsFolder folder(1);
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  const int count = int(state.range(0));
  if (!bench_support::WriteInvoiceYear(count)) {
    state.SkipWithError("the document files could not be written");
    return;
  }
  summaries::SummaryExportLayout layout = summaries::NewExportLayout(0);
  layout.fileName = QStringLiteral("bench_export");
  layout.delimiter = 3;
  const int rows[][2] = {{1, 1}, {1, 9}, {3, 15}};
  for (int i = 0; i < 3; ++i) {
    QStringList& cells = layout.tables[rows[i][0] - 1][rows[i][1]];
    cells[summaries::kExpPos] = QString::number(i + 1);
    cells[summaries::kExpExport] = QStringLiteral("S");
  }
  QList<summaries::SummaryDocumentRef> refs;
  for (int n = 1; n <= count; ++n) refs.append({n, 0, 2026});
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const summaries::ExportRunResult r = summaries::RunSummaryExport(layout, refs, {});
    const auto t1 = std::chrono::steady_clock::now();
    if (!r.written || r.records != count) {
      state.SkipWithError("documents missing from the export");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["us_document"] = std::chrono::duration<double, std::micro>(t1 - t0).count() / count;
  }
  state.SetComplexityN(count);
  folder.removeFiles();
}
BENCHMARK(BM_ExportOfDocuments)->RangeMultiplier(2)->Range(2500, 10000)->Complexity(benchmark::oN)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
