// "Parametri di Stampa" given a list of a ten-year shop's year to print: 60,000 rows of ten
// columns (a year's document lines). The window made over the rows and shown on its " Dati " page
// (the rows taken, the columns sized, the first paint) against a plain table view of the same
// rows, in the same process, alternating (the rows are given: goal at most 20 times); a resize
// step and a cursor move (goal: at most a tenth of the showing); the peak memory of the window's
// showing over rows made first, in a fresh process, in bytes a row (goal: at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <cstring>
#include <memory>

#include "core/forms/text_rows_model.h"
#include "printing/forms/table_print_form.h"
#include "printing/table_print_run.h"
#include "printing/table_print_settings.h"
#include "support/list_window_figures.h"
#include "support/program_bench_main.h"
#include "support/reference_pair.h"

namespace {

constexpr int kRows = 60000;

// A year's document lines as a list shows them, row 0 the titles.
QList<QStringList> YearRows() {
  QList<QStringList> rows{
      {"Progr", "N.", "Doc.", "Data", "Cod.", "Descrizione", "Q.tà", "Nome", "Prezzo U. i.e.", "Importo"}};
  for (int r = 1; r <= kRows; ++r) {
    const int doc = 1 + (r - 1) / 10;
    rows << QStringList{QString::number(r),
                        QStringLiteral("* %1").arg(doc),
                        QStringLiteral("%1/A").arg(doc),
                        QStringLiteral("%1/%2/2026")
                            .arg(1 + doc % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + doc % 12, 2, 10, QLatin1Char('0')),
                        QStringLiteral("ART%1").arg(r % 500),
                        QStringLiteral("Articolo %1").arg(r),
                        QString::number(1 + r % 7),
                        QStringLiteral("Cliente %1 S.r.l.").arg(1 + doc % 400),
                        QStringLiteral("%1,%2").arg(3 + r % 13).arg(r % 100, 2, 10, QLatin1Char('0')),
                        QStringLiteral("%1,%2").arg(10 + r % 90).arg(r % 100, 2, 10, QLatin1Char('0'))};
  }
  return rows;
}

struct Given {
  QList<QStringList> rows = YearRows();
  core::TextRowsModel list{rows, int(rows[0].size())};
  core::TitledRowsView printed{list};
};

struct ShownWindow {
  printing::GridPrintRequest request;
  printing::TablePrintWindowValues values;
  QString mask;
  std::unique_ptr<printing::TFormAntStGrf> form;
  explicit ShownWindow(const QAbstractItemModel& grid) {
    request.lastRow = grid.rowCount() - 1;
    request.columnMask = &mask;
    form = std::make_unique<printing::TFormAntStGrf>(grid, request, values);
    form->Tabs->setCurrentIndex(1);
    form->show();
    QCoreApplication::processEvents();
  }
};

void BM_TablePrintWindow(benchmark::State& state) {
  Given given;
  std::unique_ptr<ShownWindow> shown;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&] {
                    shown = std::make_unique<ShownWindow>(given.printed);
                    return shown->form->StringGridVis->model()->rowCount() ==
                           kRows + 2;  // the sources, the titles, the rows
                  },
              .reference = [&] { return bench_support::PlainViewShowMs(given.rows, 860, 600) >= 0; },
              .between = [&] { shown.reset(); }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownWindow>(given.printed);
  state.counters["rows"] = kRows;
  bench_support::CountResizeAndCursor(state, *shown->form, *shown->form->StringGridVis);
}
BENCHMARK(BM_TablePrintWindow)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_TablePrintPeakMemory(benchmark::State& state) {
  double perRow = 0;
  for (auto _ : state)
    if (!bench_support::ChildPeakPerRow({QStringLiteral("--peak")}, kRows, perRow)) {
      state.SkipWithError("peak run failed");
      return;
    }
  state.counters["window_bytes_a_row"] = perRow;
}
BENCHMARK(BM_TablePrintPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the rows given before the count starts.
int PeakOfOneShowing() {
  Given given;
  std::unique_ptr<ShownWindow> shown;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    shown = std::make_unique<ShownWindow>(given.printed);
    rows = shown->form->StringGridVis->model()->rowCount() - 2;
    return rows == kRows;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--peak") == 0)
    return bench_support::RunPreparedAsProgram(argc, argv, [] { return PeakOfOneShowing(); });
  return bench_support::RunProgramBenchmarks(argc, argv);
}
