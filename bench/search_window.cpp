// Opening the search window on the articles ("Ricerca su archivio" from the main window), to its
// first painted grid, on 10,000 and 100,000 articles, against the column-width work the window
// has to do: the advance in the grid's font of every text of rows 0 to 600 of its columns,
// measured in the same process, alternating with the opening (goal: at most 1.3 times). Both
// sides are also timed in the thread's CPU time ("cpu_ratio"): on a shared machine the wall time
// also holds the waits for a core, which spread the wall ratio by 10-20 %.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/working_folders.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/search.h"
#include "masters/search_state.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"
#include "support/widgets_bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// Closes the dialog once its grid has been painted.
class CloseAfterPaint : public QObject {
 public:
  CloseAfterPaint(QDialog* dialog, QWidget* grid) : dialog_(dialog) { grid->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !closing_) {
      closing_ = true;
      QTimer::singleShot(0, dialog_, &QDialog::reject);
    }
    return false;
  }
  void rearm() { closing_ = false; }

 private:
  QDialog* dialog_;
  bool closing_ = false;
};

// The reference: the advance of every text of rows 0..600, column by column.
int WidthWork(const QFontMetricsF& metrics) {
  const masters::SearchGrid& g = masters::Search().grid;
  const int rows = std::min(g.rowCount - 1, 600);
  int total = 0;
  for (int c = 0; c < g.columnCount; ++c) {
    double w = 0;
    for (int r = 0; r <= rows; ++r) w = std::max(w, metrics.horizontalAdvance(g.cells[size_t(r)][c]));
    total += int(std::ceil(w));
  }
  return total;
}

void BM_OpenSearchWindow(benchmark::State& state) {
  const int records = int(state.range(0));
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.SysFolder = wf.TempFolder = folder;
  wf.ArchivesFolder = wf.ServerFolder = folder;
  bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), records);
  storage::PArchivio archive = storage::ArticlesArchive();
  if (!storage::LoadArchive(archive, QStringLiteral("ARTICOLI"), false, false)) {
    state.SkipWithError("load failed");
    return;
  }
  masters::TFormRicer* form = masters::SearchForm();
  CloseAfterPaint closer(form, form->DrawGrid1->viewport());
  double open = 0, reference = 0, openCpu = 0, referenceCpu = 0;
  int columns = 0, rows = 0;
  for (auto _ : state) {
    closer.rearm();
    const double c0 = ThreadCpuMs();
    const auto t0 = Clock::now();
    masters::SearchArchive(archive, QStringLiteral("Articoli"), {.multipleAllowed = true, .allowNew = true});
    const auto t1 = Clock::now();
    const double c1 = ThreadCpuMs();
    const masters::SearchGrid& g = masters::Search().grid;
    columns = g.columnCount;
    rows = g.rowCount;
    if (rows < 2 || columns < 3 || g.cells[1][2].isEmpty()) {
      state.SkipWithError("the window showed no articles");
      return;
    }
    const double c2 = ThreadCpuMs();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(WidthWork(QFontMetricsF(form->DrawGrid1->font())));
    const auto t3 = Clock::now();
    const double c3 = ThreadCpuMs();
    openCpu += c1 - c0;
    referenceCpu += c3 - c2;
    open += Ms(t1 - t0);
    reference += Ms(t3 - t2);
    state.SetIterationTime(Ms(t1 - t0) / 1000);
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["open_ms"] = open / n;
  state.counters["width_work_ms"] = reference / n;
  state.counters["ratio"] = reference > 0 ? open / reference : 0;  // goal <= 1.3
  state.counters["cpu_ratio"] = referenceCpu > 0 ? openCpu / referenceCpu : 0;
  state.counters["columns"] = columns;
  state.counters["rows"] = rows;
  storage::FreeElementList(archive);
}
BENCHMARK(BM_OpenSearchWindow)->Arg(10000)->Arg(100000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWidgetBenchmarks(argc, argv); }
