/*
 * Warms both sides up, then runs the reference and the measured side in turn, reading wall and
 * thread CPU clocks around each and summing them apart. Means and ratios are worked out once after
 * the loop. A wrong result ends the run before any counter is set.
 */
#include "support/reference_pair.h"

#include <time.h>

#include <chrono>

namespace bench_support {

namespace {

// CPU time of the calling thread only; work a side hands to other threads is not in it.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

void AlternateWithReference(benchmark::State& state, const ReferencePair& pair) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  // Warm: the code, the caches and the buffers of both sides.
  if (!pair.reference() || !pair.measured() || (pair.check && !pair.check())) {
    state.SkipWithError("warm-up failed: a wrong result");
    return;
  }
  // The warm-up's effect is undone too, so the first iteration starts like the later ones.
  if (pair.between) pair.between();
  double measuredTotal = 0, referenceTotal = 0;
  double measuredCpu = 0, referenceCpu = 0;
  for (auto _ : state) {
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    const bool referenceRight = pair.reference();
    auto t1 = Clock::now();
    double c1 = ThreadCpuSeconds();
    if (pair.afterReference) {
      pair.afterReference();
      referenceTotal += seconds(t1 - t0);
      referenceCpu += c1 - c0;
      // Both clocks start again, so the time of afterReference falls to neither side.
      t1 = Clock::now();
      c1 = ThreadCpuSeconds();
    }
    const bool measuredRight = pair.measured();
    const auto t2 = Clock::now();
    const double c2 = ThreadCpuSeconds();
    if (!referenceRight || !measuredRight) {
      state.SkipWithError(referenceRight ? "wrong result" : "wrong reference result");
      return;
    }
    if (pair.check && !pair.check()) {
      state.SkipWithError("the results of the two sides differ");
      return;
    }
    if (!pair.afterReference) {
      referenceTotal += seconds(t1 - t0);
      referenceCpu += c1 - c0;
    }
    measuredTotal += seconds(t2 - t1);
    measuredCpu += c2 - c1;
    // Only the measured side is reported, which needs UseManualTime on the benchmark.
    state.SetIterationTime(seconds(t2 - t1));
    if (pair.between) pair.between();
  }
  const double n = double(state.iterations() > 0 ? state.iterations() : 1);
  state.counters["ms"] = measuredTotal / n * 1000;
  state.counters["reference_ms"] = referenceTotal / n * 1000;
  state.counters["ratio"] = referenceTotal > 0 ? measuredTotal / referenceTotal : 0;
  state.counters["cpu_ms"] = measuredCpu / n * 1000;
  state.counters["reference_cpu_ms"] = referenceCpu / n * 1000;
  state.counters["cpu_ratio"] = referenceCpu > 0 ? measuredCpu / referenceCpu : 0;
  // Reads the first argument, so the benchmark has to be registered with one.
  state.SetComplexityN(state.range(0));
}

}  // namespace bench_support
