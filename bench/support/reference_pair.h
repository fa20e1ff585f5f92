#pragma once
// The fair comparison of a benchmark with its reference: both in the same process, warm,
// alternating each iteration (the machine's speed drifts between runs on a shared host). The
// time reported is the measured side's; the counters give both sides' mean milliseconds and
// the ratio of their sums, in wall time and in the thread's CPU time (`cpu_ratio`: the wall
// time also holds the waits for a core and for the disk's syncs). Each side returns false when
// its result is wrong: the benchmark then stops with an error instead of looking fast.
#include <benchmark/benchmark.h>

#include <functional>

namespace bench_support {

struct ReferencePair {
  std::function<bool()> measured;   // the code the program runs, its result checked
  std::function<bool()> reference;  // the least work giving the same result, checked too
  std::function<void()> between;    // optional: undoes the measured side's effect, untimed
  std::function<bool()> check;      // optional, untimed, before `between`: both sides' results agree
  // Optional, untimed, between the reference and the measured side: lets the reference's result go,
  // so that each side allocates on a heap that holds neither result.
  std::function<void()> afterReference;
};

void AlternateWithReference(benchmark::State& state, const ReferencePair& pair);

}  // namespace bench_support
