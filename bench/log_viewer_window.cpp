// "Visualizza Log" on a ten-year shop's access log: 50,000 lines of three columns. The log read
// (split at '|', numbered) and shown in the real window (the grid filled, its columns sized, the
// end of the log in view, the first paint) against the log read alone, in the same process,
// alternating (goal: at most 1.5 times); a resize step and a cursor move (goal: at most a tenth of
// the showing); the peak memory of a showing, each side in a fresh process, in bytes a line (goal:
// at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "core/text_file.h"
#include "support/list_window_figures.h"
#include "support/program_bench_main.h"
#include "support/reference_pair.h"
#include "utilities/forms/log_viewer_form.h"
#include "utilities/log_viewer.h"

namespace {

constexpr int kLines = 50000;
const QString kTitles = QStringLiteral("Data e ora|Utente|Operazione");

struct Log {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("Accessi.log"));
  bool made = false;
  Log() {
    static const char* const kUsers[] = {"ROSSI", "BIANCHI", "VERDI", "CASSA 1", "CASSA 2", "AMMINISTRAZIONE"};
    static const char* const kDoings[] = {"Accesso",          "Uscita",
                                          "Stampa fattura",   "Registrazione prima nota",
                                          "Vendita al banco", "Invio fattura elettronica"};
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
      lines << QStringLiteral("%1/%2/20%3 %4:%5|%6|%7 %8")
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(1 + i / 28 % 12, 2, 10, QLatin1Char('0'))
                   .arg(17 + i / 5000)
                   .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(QString::fromLatin1(kUsers[i % 6]))
                   .arg(QString::fromLatin1(kDoings[i % 6]))
                   .arg(i);
    made = core::WriteTextLines(path, lines);
  }
};
Log& TheLog() {
  static Log log;  // every benchmark of the process reads the same log
  return log;
}

utilities::LogViewerRequest Request() {
  return {QStringLiteral("File Accessi"), TheLog().path, QString(), false, kTitles};
}

struct ShownLog {
  utilities::TFormVisLog form{Request()};
  ShownLog() {
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_LogViewerWindow(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheLog().made, "log not written")) return;
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownLog> shown;
  utilities::LogGrid read;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownLog>();
                                                      return shown->form.StringGrid1_Vis->model()->rowCount() == kLines;
                                                    },
                                                .reference =
                                                    [&] {
                                                      read = utilities::ReadLogGrid(TheLog().path, kTitles);
                                                      return read.size() == kLines + 1;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { read = {}; }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownLog>();
  state.counters["rows"] = kLines;
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(utilities::ReadLogGrid(TheLog().path, kTitles));
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.StringGrid1_Vis);
}
BENCHMARK(BM_LogViewerWindow)->Arg(kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_LogViewerPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheLog().made, "log not written")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak"), TheLog().path}, kLines, "read");
}
BENCHMARK(BM_LogViewerPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the log of the parent, read alone or in the window.
int PeakOfOneShowing(const QString& path, bool window) {
  std::unique_ptr<utilities::TFormVisLog> form;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    if (window) {
      form = std::make_unique<utilities::TFormVisLog>(
          utilities::LogViewerRequest{QStringLiteral("File Accessi"), path, QString(), false, kTitles});
      form->show();
      QCoreApplication::processEvents();
      rows = form->StringGrid1_Vis->model()->rowCount();
    } else {
      rows = utilities::ReadLogGrid(path, kTitles).size() - 1;
    }
    return rows == kLines;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
    return bench_support::RunPreparedAsProgram(argc, argv, [argv] {
      return PeakOfOneShowing(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "1") == 0);
    });
  return bench_support::RunProgramBenchmarks(argc, argv);
}
