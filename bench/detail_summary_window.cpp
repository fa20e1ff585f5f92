// "Riepilogo Dettaglio Documenti" over a year of a ten-year shop: 6,000 invoices of 10 lines
// (60,000 lines), with the ten columns of a user who may not see purchase costs (/0) and the 39 of
// one who may (/1). The summary built and shown in the real window (the grid filled, its columns
// sized, its first paint) against the summary built alone, in the same process, alternating (goal:
// at most 1.5 times); a resize step of the window and a cursor move in its grid (goal: at most a
// tenth of the showing); the peak memory of a showing, each side in a fresh process with the
// window made first, in bytes a line (goal: at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <cstring>
#include <memory>
#include <optional>

#include "documents/document_index.h"
#include "summaries/detail_summary.h"
#include "summaries/document_summary.h"
#include "summaries/forms/detail_summary_form.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "support/list_window_figures.h"
#include "support/program_bench_main.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kInvoices = 6000;
constexpr int kLinesPerInvoice = 10;
constexpr int kLines = kInvoices * kLinesPerInvoice;
// A year of invoices of 400 clients, each line with its unit, cost and packages.
bool MakeInvoices() {
  return bench_support::SaveYearOfDocuments(
      {.kind = 1, .count = kInvoices, .lines = kLinesPerInvoice, .line = [](ARTC& line, int i) {
         line.REC.UM3 = i % 4 == 0 ? QStringLiteral("KG") : QStringLiteral("PZ");
         line.REC.CstUlt = line.REC.PRZ * 0.6;
         line.REC.Ncolli = 1 + i % 3;
       }});
}

// The invoices, made once for the process.
struct Year {
  bench_support::BenchDocumentsFolder folder{1};
  bool made = MakeInvoices();
};
Year& TheYear() {
  static Year year;  // the benchmarks of both widths read the same year
  return year;
}

summaries::DetailRequest Request(bool costs) {
  summaries::DetailRequest r;
  r.kind = 1;
  r.filter.YearFrom = r.filter.YearTo = 2026;
  r.filter.SeriesLetters = QStringLiteral("A");
  r.filter.DetailWanted = true;
  r.costColumns = costs;
  r.detail.OnlySignificantColumns = false;
  r.amountFilter = 0;
  return r;
}

summaries::DetailSummary Build(const summaries::DetailRequest& r) {
  DocumentIndexNode* index = summaries::BuildSummaryIndex(r.kind, r.filter);
  summaries::DetailSummary s = summaries::BuildDetailSummary(index, r);
  FreeDocumentIndexList(index);
  return s;
}

// The window as the user has it: made, filled from the summary, shown and drawn once.
struct ShownSummary {
  summaries::DetailSummary summary;
  summaries::TFormRiepDett form;
  explicit ShownSummary(const summaries::DetailRequest& r) : summary(Build(r)) {
    form.prepare(summary, r);
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_DetailSummaryWindow(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheYear().made, "invoices not saved")) return;
  const summaries::DetailRequest r = Request(state.range(0) != 0);
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownSummary> shown;
  std::optional<summaries::DetailSummary> built;
  qsizetype rows = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownSummary>(r);
                                                      return shown->summary.rows.size() - 1 == kLines;
                                                    },
                                                .reference =
                                                    [&] {
                                                      built = Build(r);
                                                      rows = built->rows.size() - 1;
                                                      return rows == kLines;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { built.reset(); }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownSummary>(r);
  state.counters["rows"] = double(rows);
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(shown->summary.rows);
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.JvSg);
}
BENCHMARK(BM_DetailSummaryWindow)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DetailSummaryPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheYear().made, "invoices not saved")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak"), QString::number(state.range(0))}, kLines, "build");
}
BENCHMARK(BM_DetailSummaryPeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the year made before the count starts, the window made and shown empty first.
int PeakOfOneShowing(bool costs, bool window) {
  if (!TheYear().made) return 1;
  const summaries::DetailRequest r = Request(costs);
  summaries::DetailSummary empty;
  summaries::TFormRiepDett form;
  form.prepare(empty, r);
  form.show();
  QCoreApplication::processEvents();
  summaries::DetailSummary summary;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    summary = Build(r);
    rows = summary.rows.size() - 1;
    if (window) {
      form.prepare(summary, r);
      QCoreApplication::processEvents();
    }
    return rows == kLines;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
    return bench_support::RunPreparedAsProgram(argc, argv, [argv] {
      return PeakOfOneShowing(std::strcmp(argv[2], "1") == 0, std::strcmp(argv[3], "1") == 0);
    });
  return bench_support::RunProgramBenchmarks(argc, argv);
}
