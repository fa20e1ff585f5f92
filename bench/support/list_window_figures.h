#pragma once
// What every list window's benchmark measures beside its showing: a resize step of the window and
// a cursor move in its grid (each against the showing's time), a plain table view of the same rows
// (the least a view of them costs), and the peak memory of a showing, run in a fresh process of
// this program so that each side's figure is what its own work adds.
#include <benchmark/benchmark.h>

#include <QList>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace bench_support {

// False, with `notMade` as the benchmark's error, when the data it runs on were not made.
bool DataMade(benchmark::State& state, bool made, const char* notMade);
// The mean milliseconds of one resize step: the window made smaller and larger again, each step
// drawn, `steps` times.
double ResizeStepMs(QWidget& window, int steps = 10);
// The mean milliseconds of one cursor move: Down then Up pressed in the grid, each drawn.
double CursorMoveMs(QAbstractItemView& grid, int steps = 20);
// The milliseconds of a plain QTableView over the rows (row 0 the titles) through the least model,
// shown and drawn once, in a window of the given size.
double PlainViewShowMs(const QList<QStringList>& rows, int width = 1300, int height = 640);

// The counters every window benchmark gives for the window it has shown: the resize and cursor
// figures and their share of the showing (`ms` of the reference pair).
void CountResizeAndCursor(benchmark::State& state, QWidget& window, QAbstractItemView& grid);

// In the child: runs `work` (true when right), then prints the growth of the peak resident memory
// over it and the rows it listed; the process's exit status.
int PrintPeakOf(const std::function<bool(qint64& rows)>& work);
// The child's main: the process prepared as the program prepares it (the allocator settings,
// every subsystem's hooks, an offscreen QApplication unless a platform is set), then `run`.
int RunPreparedAsProgram(int argc, char** argv, const std::function<int()>& run);
// The main of a list window's benchmark: "--peak 0" or "--peak 1" runs `peakOfOneShowing` (the
// rows made alone, or shown in the window) in the prepared child, anything else the benchmarks.
int RunListWindowBenchmarks(int argc, char** argv, const std::function<int(bool window)>& peakOfOneShowing);
// In the parent: this program run again with `args`; bytes a row of the growth it printed (0 and
// false when the child failed or listed fewer than minimumRows).
bool ChildPeakPerRow(const QStringList& args, qint64 minimumRows, double& bytesPerRow);
// The peak memory benchmark of a list window: this program run with `args` then "0" (the rows
// made alone, counted as `alone`, "<alone>_bytes_a_row") and with "1" (shown in the window,
// "window_bytes_a_row"); an error when a run fails.
void CountPeakPerRow(benchmark::State& state, const QStringList& args, qint64 minimumRows, const char* alone);

}  // namespace bench_support
