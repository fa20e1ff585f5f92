#pragma once
// The main of a benchmark that shows windows: the program's allocator settings, an offscreen
// QApplication unless a platform is set, then the benchmarks asked for on the command line.
namespace bench_support {

int RunWidgetBenchmarks(int argc, char** argv);

}  // namespace bench_support
