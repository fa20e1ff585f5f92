#include "support/program_bench_main.h"

#include "core/allocator_settings.h"
#include "core/seams.h"
#include "support/widgets_bench_main.h"

namespace bench_support {

int RunProgramBenchmarks(int argc, char** argv) {
  core::ConfigureAllocator();  // before the hooks' first allocations, as the program starts
  core::RegisterAllSeams();    // as shell::PrepareProgram does
  return RunWidgetBenchmarks(argc, argv);
}

}  // namespace bench_support
