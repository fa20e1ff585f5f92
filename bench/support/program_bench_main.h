#pragma once
// The main of a benchmark of a user's path that reaches higher subsystems through the engine's
// hooks: the process prepared as the program prepares it before its windows (the allocator
// settings, an offscreen QApplication unless a platform is set, every subsystem's hooks through
// core::RegisterAllSeams), then the benchmarks asked for on the command line. A hook left
// uninstalled would pass as its placeholder and the benchmark would measure less than the user
// waits for.
namespace bench_support {

int RunProgramBenchmarks(int argc, char** argv);

}  // namespace bench_support
