// A town looked up in the shipped cadastral list by binary search: records read per lookup
// (goal: at most 15 for an exact hit, at most 2 x ceil(log2 n) + 2 for any lookup) and time.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <cmath>

#include "core/state.h"
#include "masters/municipalities.h"

namespace {

using namespace masters;

void RunLookups(benchmark::State& state, const QStringList& towns) {
  core::ResetAllState();
  const MunicipalityListFile file = ChooseMunicipalityFile(false);
  const double n = double(QFile(file.path).size() / file.recordSize());
  long long lookups = 0;
  Municipalities().RecordsRead = 0;
  for (auto _ : state) {
    for (const QString& town : towns) {
      benchmark::DoNotOptimize(LookUpMunicipality(town, false, false));
      ++lookups;
    }
  }
  state.counters["records"] = n;
  state.counters["reads_per_lookup"] = double(Municipalities().RecordsRead) / double(lookups);
  state.counters["limit_any"] = 2 * std::ceil(std::log2(n)) + 2;
}

void BM_ExactHit(benchmark::State& state) {
  RunLookups(state, {QStringLiteral("Monte Sant'Angelo"), QStringLiteral("Abano Terme"), QStringLiteral("Zuglio"),
                     QStringLiteral("Francia"), QStringLiteral("Roma")});
}
BENCHMARK(BM_ExactHit)->Unit(benchmark::kMicrosecond);

void BM_DashHitAndMiss(benchmark::State& state) {
  RunLookups(state, {QStringLiteral("Bellaria"), QStringLiteral("Nessun Paese Qui"), QStringLiteral("Aaaa")});
}
BENCHMARK(BM_DashHitAndMiss)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
