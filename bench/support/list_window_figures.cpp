/*
 * Times a shown window by driving it through Qt's event loop, and measures memory by running this
 * same executable again. For memory, CountPeakPerRow appends side 0 or 1 to the arguments,
 * ChildPeakPerRow starts the child, RunListWindowBenchmarks recognises "--peak" there, and
 * PrintPeakOf sends two numbers back on standard output. CountResizeAndCursor takes its shares
 * from the "ms" counter, so it has to run after AlternateWithReference has set it.
 */
#include "support/list_window_figures.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/allocator_settings.h"
#include "core/seams.h"
#include "support/process_memory.h"
#include "support/program_bench_main.h"

namespace bench_support {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least model of a list: the texts themselves, nothing else.
class PlainRows : public QAbstractTableModel {
 public:
  // Keeps a reference, so the rows have to outlive the model.
  explicit PlainRows(const QList<QStringList>& rows) : rows_(rows) {}
  // Row 0 holds the titles: 60,001 stored rows give 60,000, and an empty list gives 0 instead of
  // -1.
  int rowCount(const QModelIndex& = {}) const override { return std::max(int(rows_.size()) - 1, 0); }
  int columnCount(const QModelIndex& = {}) const override { return int(rows_.value(0).size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::DisplayRole ? QVariant(rows_[index.row() + 1].value(index.column())) : QVariant();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return rows_[0].value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  const QList<QStringList>& rows_;
};

}  // namespace

bool DataMade(benchmark::State& state, bool made, const char* notMade) {
  // SkipWithError does not leave the benchmark function, so the caller has to return on false.
  if (!made) state.SkipWithError(notMade);
  return made;
}

double ResizeStepMs(QWidget& window, int steps) {
  const QSize size = window.size();
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) {
    window.resize(i % 2 == 0 ? size - QSize(60, 40) : size);
    QCoreApplication::processEvents();
  }
  // An odd number of steps ends on the smaller size, so the window is put back; this time counts
  // in the mean.
  window.resize(size);
  QCoreApplication::processEvents();
  return MsSince(start) / steps;
}

double CursorMoveMs(QAbstractItemView& grid, int steps) {
  // Focus is given and drawn before the clock starts, so its repaint is not charged to the moves.
  grid.setFocus();
  QCoreApplication::processEvents();
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) {
    QKeyEvent press(QEvent::KeyPress, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &press);
    QCoreApplication::processEvents();
  }
  return MsSince(start) / steps;
}

double PlainViewShowMs(const QList<QStringList>& rows, int width, int height) {
  const auto start = Clock::now();
  PlainRows model(rows);
  QTableView view;
  view.setModel(&model);
  view.resize(width, height);
  view.show();
  QCoreApplication::processEvents();
  // The figure is taken before the view and then the model are destroyed, so teardown is not in
  // it.
  return MsSince(start);
}

void CountResizeAndCursor(benchmark::State& state, QWidget& window, QAbstractItemView& grid) {
  const double resize = ResizeStepMs(window), cursor = CursorMoveMs(grid);
  // A missing counter reads as 0 and leaves both shares 0; a 2 ms step after a 40 ms showing gives
  // 0.05.
  const double shown = state.counters["ms"].value;
  state.counters["resize_ms"] = resize;
  state.counters["cursor_ms"] = cursor;
  state.counters["resize_share"] = shown > 0 ? resize / shown : 0;
  state.counters["cursor_share"] = shown > 0 ? cursor / shown : 0;
}

int PrintPeakOf(const std::function<bool(qint64& rows)>& work) {
  // The resident size now is the base; VmHWM is the process's peak since its start, which is why
  // the work needs a fresh process.
  const qint64 before = ProcessStatusBytes("VmRSS:");
  qint64 rows = 0;
  if (!work(rows)) return 1;
  std::printf("%lld %lld\n", static_cast<long long>(ProcessStatusBytes("VmHWM:") - before),
              static_cast<long long>(rows));
  return 0;
}

int RunPreparedAsProgram(int argc, char** argv, const std::function<int()>& run) {
  core::ConfigureAllocator();
  core::RegisterAllSeams();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return run();
}

int RunListWindowBenchmarks(int argc, char** argv, const std::function<int(bool window)>& peakOfOneShowing) {
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0)
    return RunPreparedAsProgram(argc, argv, [&] { return peakOfOneShowing(std::strcmp(argv[2], "1") == 0); });
  return RunProgramBenchmarks(argc, argv);
}

bool ChildPeakPerRow(const QStringList& args, qint64 minimumRows, double& bytesPerRow) {
  bytesPerRow = 0;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), args);
  bool ok = child.waitForFinished(-1) && child.exitCode() == 0;
  const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
  // A figure that is absent or not a number clears ok, so damaged output fails like a bad exit
  // code.
  const double peak = ok ? figures.value(0).toDouble(&ok) : 0;
  const double rows = ok ? figures.value(1).toDouble(&ok) : 0;
  // A minimum above zero also keeps a zero row count out of the division; 120,000,000 bytes over
  // 60,000 rows give 2,000.
  if (!ok || rows < double(minimumRows)) return false;
  bytesPerRow = peak / rows;
  return true;
}

void CountPeakPerRow(benchmark::State& state, const QStringList& args, qint64 minimumRows, const char* alone) {
  double perRow[2] = {0, 0};
  for (auto _ : state)
    for (const int side : {0, 1})
      if (!ChildPeakPerRow(args + QStringList{QString::number(side)}, minimumRows, perRow[side])) {
        state.SkipWithError("peak run failed");
        return;
      }
  state.counters[std::string(alone) + "_bytes_a_row"] = perRow[0];
  state.counters["window_bytes_a_row"] = perRow[1];
}

}  // namespace bench_support
