/*
 * Sets up the allocator, the platform and QApplication in that order, then runs the benchmarks; an
 * argument the benchmark library does not know ends it with 1.
 */
#include "support/widgets_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/allocator_settings.h"

namespace bench_support {

int RunWidgetBenchmarks(int argc, char** argv) {
  core::ConfigureAllocator();  // as the program starts
  // Qt reads the platform when QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
