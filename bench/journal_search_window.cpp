// "Prima Nota Magazzino - Ricerca" over a year of 10,000 and 100,000 postings: "Ricerca" in the
// real window (the wait message through the program's own port, the search, the grid filled and
// sized, its first paint), against the search alone (warehouse::RunJournalSearch, the rows it
// hands the window), in the same process, alternating; time a row of both sides (goal: at most 2
// times at 100,000). The peak memory of each side runs in a fresh process of its own, the window
// made and shown first in both, so that each side's figure is what its search adds: bytes a row
// listed (goal: the window's rows cost what their texts cost, at most 1.25 times the search's).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <cstdio>
#include <cstring>

#include "core/allocator_settings.h"
#include "core/forms/qt_ui_port.h"
#include "core/forms/typed_date_edit.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "support/journal_generator.h"
#include "support/process_memory.h"
#include "support/reference_pair.h"
#include "support/widgets_bench_main.h"
#include "warehouse/forms/movement_list_form.h"
#include "warehouse/journal_store.h"

namespace {

constexpr int kYear = bench_support::kJournalYear;

// A year of a shop's journal: 30,000 articles, 5,000 parties, three sales to a load, of every kind.
QString WriteJournal(int n) {
  static const quint16 kKinds[] = {0, 3, 3, 4, 1, 5, 3, 2};
  return bench_support::WriteWarehouseJournal(n, [](warehouse::REC_PNOT2v& p, int i) {
    p.TpMovPN = kKinds[i % 8];
    p.QTA = 1 + i % 12;
    p.PnImporto = 2.5 + i % 40;
    p.PnCosto = 1.25 + i % 25;
    p.PnSconto = i % 4 == 0 ? 10 : 0;
    p.PnIva = 22;
    p.UM = QStringLiteral("PZ");
    p.CodArt3 = QStringLiteral("ART-%1").arg(i * 7 % 30000, 5, 10, QLatin1Char('0'));
    p.Descr3 = QStringLiteral("Articolo di ferramenta numero %1").arg(i * 7 % 30000);
    p.ForCli = QStringLiteral("Cliente %1 S.r.l.").arg(i % 5000);
    p.nBolFat = QStringLiteral("%1/A").arg(i / 3);
    p.PnCitta = QStringLiteral("Bologna");
    p.PnProv = QStringLiteral("BO");
  });
}

// The journal's folder of a journal written by WriteJournal.
void UseJournalOf(const QString& path) {
  core::WorkingFolders().WarehouseJournalFolder = core::WorkingFolder(path.left(path.lastIndexOf(u'/') + 1));
}

// The window as the user has it before "Ricerca": the year chosen, every kind listed.
struct ShownWindow {
  ShownWindow() : form(QString(), QString(), false) {
    form.DateTimePicker1->setDate(QDate(kYear, 1, 1));
    form.DateTimePicker2->setDate(QDate(kYear, 12, 31));
    form.show();
    QCoreApplication::processEvents();
  }
  bool search() {
    form.RicercaClick();
    QCoreApplication::processEvents();  // the grid painted
    return form.Grid->model()->rowCount() == rows();
  }
  int rows() const { return int(form.listResult().rows.size()) - 1; }
  warehouse::TFormPnMric form;
};

// In the child: the growth of the peak resident memory over one search, in the window or alone,
// and the rows listed.
int PeakOfOneSearch(const QString& journal, bool window) {
  UseJournalOf(journal);
  core::QtUiPort port;
  core::InstallUiPort(&port);
  ShownWindow shown;
  const qint64 before = bench_support::ProcessStatusBytes("VmRSS:");
  qsizetype rows = 0;
  if (window) {
    if (!shown.search()) return 1;
    rows = shown.rows();
  } else {
    rows = warehouse::RunJournalSearch(shown.form.Collect().selection).rows.size() - 1;
  }
  std::printf("%lld %lld\n", static_cast<long long>(bench_support::ProcessStatusBytes("VmHWM:") - before),
              static_cast<long long>(rows));
  core::InstallUiPort(nullptr);
  return 0;
}

void BM_JournalSearchWindow(benchmark::State& state) {
  const int n = int(state.range(0));
  const QString journal = WriteJournal(n);
  core::QtUiPort port;
  core::InstallUiPort(&port);
  ShownWindow shown;
  const warehouse::MovementSelection selection = shown.form.Collect().selection;
  qsizetype listed = 0;
  bench_support::AlternateWithReference(state, {.measured = [&] { return shown.search() && shown.rows() > n; },
                                                .reference =
                                                    [&] {
                                                      listed = warehouse::RunJournalSearch(selection).rows.size() - 1;
                                                      return listed > n;
                                                    }});
  core::InstallUiPort(nullptr);
  state.counters["rows"] = double(listed);
  if (listed > 0) {
    state.counters["window_us_a_row"] = state.counters["ms"].value * 1000 / double(listed);
    state.counters["search_us_a_row"] = state.counters["reference_ms"].value * 1000 / double(listed);
  }
}
BENCHMARK(BM_JournalSearchWindow)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JournalSearchPeakMemory(benchmark::State& state) {
  const int n = int(state.range(0));
  const QString journal = WriteJournal(n);
  double perRow[2] = {0, 0};
  for (auto _ : state) {
    for (const bool window : {false, true}) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                  {QStringLiteral("--peak-search"), journal, window ? QStringLiteral("1") : QStringLiteral("0")});
      bool ok = child.waitForFinished(-1) && child.exitCode() == 0;
      const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
      const double peak = ok ? figures.value(0).toDouble(&ok) : 0;
      const double rows = ok ? figures.value(1).toDouble(&ok) : 0;
      if (!ok || rows <= n) {
        state.SkipWithError("peak run failed");
        return;
      }
      perRow[window ? 1 : 0] = peak / rows;
    }
  }
  state.counters["search_bytes_a_row"] = perRow[0];
  state.counters["window_bytes_a_row"] = perRow[1];
  state.counters["ratio"] = perRow[0] > 0 ? perRow[1] / perRow[0] : 0;
}
BENCHMARK(BM_JournalSearchPeakMemory)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--peak-search") == 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    core::ConfigureAllocator();
    QApplication app(argc, argv);
    return PeakOfOneSearch(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "1") == 0);
  }
  return bench_support::RunWidgetBenchmarks(argc, argv);
}
