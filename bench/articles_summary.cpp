// The articles summary of a year of client orders of 20 lines, by number of documents (50 / 500
// / 5,000, so 1,000 to 100,000 lines): the documents read, the lines sorted once by article and
// grouped with their total rows; against the least work of the same rows in the same run,
// alternating: each listed document read by the program's reader, one row of four texts a line,
// one sort of the rows by article code. Goal: no faster growth than n log n in the lines (the
// ratio flat).
#include "summaries/articles_summary.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kOrderKind = 3;
constexpr int kLinesPerOrder = 20;

bool MakeOrders(int n) {
  return bench_support::SaveYearOfDocuments({.kind = kOrderKind, .count = n, .lines = kLinesPerOrder});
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
  filter.kind = kOrderKind;
  filter.yearFrom = filter.yearTo = 2026;
  BuildDocumentIndexList(list, filter);
  summaries::ArticlesSummaryOptions options;
  options.useStock = options.addMinimum = false;
  QList<QStringList> rows;
  const auto reference = [&] {
    rows.clear();
    DocumentState& d = Doc();
    for (const DocumentIndexNode* node = list; node; node = node->next) {
      d.CurrentDocNumber = node->number;
      d.CurrentDocYear = node->year;
      SetCurrentSeriesIndex(node->series);
      if (!ReadCurrentDocument()) return false;
      for (const ARTC* line = CurrentLineChain().head; line; line = line->Pasucc)
        rows.append({line->REC.CODART, line->REC.DSCR, QString::number(line->REC.QTA1),
                     QString::number(line->REC.PRZ, 'f', 2)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a.first() < b.first(); });
    return rows.size() == n * kLinesPerOrder;
  };
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      summaries::ArticlesSummaryTable table;
                                                      table.kind = kOrderKind;
                                                      summaries::FillArticlesSummary(table, options, list);
                                                      return table.lastRow() >= n * kLinesPerOrder;
                                                    },
                                                .reference = reference});
  FreeDocumentIndexList(list);
}

BENCHMARK(BM_ArticlesSummary)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
