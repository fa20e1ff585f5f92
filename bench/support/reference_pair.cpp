#include "support/reference_pair.h"

#include <chrono>

namespace bench_support {

void AlternateWithReference(benchmark::State& state, const ReferencePair& pair) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  // Warm: the code, the caches and the buffers of both sides.
  if (!pair.reference() || !pair.measured()) {
    state.SkipWithError("warm-up failed: a wrong result");
    return;
  }
  if (pair.between) pair.between();
  double measuredTotal = 0;
  double referenceTotal = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool referenceRight = pair.reference();
    const auto t1 = Clock::now();
    const bool measuredRight = pair.measured();
    const auto t2 = Clock::now();
    if (!referenceRight || !measuredRight) {
      state.SkipWithError(referenceRight ? "wrong result" : "wrong reference result");
      return;
    }
    referenceTotal += seconds(t1 - t0);
    measuredTotal += seconds(t2 - t1);
    state.SetIterationTime(seconds(t2 - t1));
    if (pair.between) pair.between();
  }
  const double n = double(state.iterations() > 0 ? state.iterations() : 1);
  state.counters["ms"] = measuredTotal / n * 1000;
  state.counters["reference_ms"] = referenceTotal / n * 1000;
  state.counters["ratio"] = referenceTotal > 0 ? measuredTotal / referenceTotal : 0;
  state.SetComplexityN(state.range(0));
}

}  // namespace bench_support
