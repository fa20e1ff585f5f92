// The category summary of a ten-year shop's year: 6,000 invoices of 10 lines over eight
// categories of goods, one row a document. The table made (each invoice read, its lines summed by
// category, the totals) and shown in the real window (the grid filled, its columns sized with the
// totals under them, the first paint) against the table made alone, in the same process,
// alternating (goal: at most 1.5 times); a resize step and a cursor move (goal: at most a tenth of
// the showing); the peak memory of a showing, each side in a fresh process with the window made
// first, in bytes a row (goal: at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>
#include <optional>

#include "documents/document_index.h"
#include "documents/document_parameters.h"
#include "masters/analysis_categories.h"
#include "summaries/category_summary.h"
#include "summaries/document_summary.h"
#include "summaries/forms/category_summary_forms.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "support/list_window_figures.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kInvoices = 6000;
constexpr int kCategories = 8;
constexpr int kList = 6;  // the goods' categories
bool MakeInvoices() {
  for (int n = 1; n <= kCategories; ++n)
    masters::Categories().CategoryTableItems[kList][n] = QStringLiteral("Reparto %1").arg(n);
  return bench_support::SaveYearOfDocuments(
      {.kind = 1,
       .count = kInvoices,
       .header = [](Rec_TestFatt2v& h, int number) { h.TOT_IMPONIBILE = 100 + number % 900; },
       .line = [](ARTC& line, int i) { line.REC.CodProd0 = 1 + i % (kCategories + 1); }});  // one in nine to "Altri"
}

struct Year {
  bench_support::BenchDocumentsFolder folder{1};
  bool made = MakeInvoices();
  DocumentIndexNode* list = nullptr;
  Year() {
    summaries::SummaryFilter f;
    f.YearFrom = f.YearTo = 2026;
    f.SeriesLetters = QStringLiteral("A");
    list = summaries::BuildSummaryIndex(1, f);
  }
};
Year& TheYear() {
  static Year year;  // every benchmark of the process reads the same invoices
  return year;
}

summaries::CategoryTable Build() {
  return summaries::BuildCategoryTableOf(1, ReadDocumentParametersOf(1, 0), TheYear().list, kList, 0);
}

struct ShownTable {
  summaries::CategoryTable table = Build();
  summaries::TFormRpCatM form;
  ShownTable() {
    form.prepare(table, summaries::CategoryTableCaption(kList, 0));
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_CategorySummaryWindow(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheYear().made, "invoices not saved")) return;
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownTable> shown;
  std::optional<summaries::CategoryTable> built;
  int rows = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownTable>();
                                                      return shown->form.JvSg->model()->rowCount() > kInvoices;
                                                    },
                                                .reference =
                                                    [&] {
                                                      built = Build();
                                                      rows = int(built->rows.size()) - 1;
                                                      return rows > kInvoices;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { built.reset(); }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownTable>();
  state.counters["rows"] = rows;
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(shown->table.rows, 900, 500);
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.JvSg);
}
BENCHMARK(BM_CategorySummaryWindow)->Arg(kInvoices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CategorySummaryPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheYear().made, "invoices not saved")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak")}, kInvoices, "table");
}
BENCHMARK(BM_CategorySummaryPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the invoices listed before the count starts, a window of an empty table shown
// first.
int PeakOfOneShowing(bool window) {
  if (!TheYear().made) return 1;
  summaries::CategoryTable none;
  none.rows.append(QStringList());
  summaries::TFormRpCatM empty;
  empty.prepare(none, QString());
  empty.show();
  QCoreApplication::processEvents();
  summaries::CategoryTable table;
  std::unique_ptr<summaries::TFormRpCatM> form;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    table = Build();
    rows = table.rows.size() - 1;
    if (window) {
      form = std::make_unique<summaries::TFormRpCatM>();
      form->prepare(table, summaries::CategoryTableCaption(kList, 0));
      form->show();
      QCoreApplication::processEvents();
    }
    return rows > kInvoices;
  });
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunListWindowBenchmarks(argc, argv, PeakOfOneShowing); }
