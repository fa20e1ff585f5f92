// The journal search over a year of 1,000 to 100,000 postings, listed one row a posting and
// grouped by article code (goal: linear in the postings: a group row is found by its key, not by
// a walk of the rows already listed), each against a plain read of the same journal in the run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdlib>

#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "warehouse/journal_store.h"
#include "warehouse/movement_lists.h"
#include "support/journal_generator.h"

namespace {

constexpr int kYear = bench_support::kJournalYear;

// The journal of kYear with n postings of 5,000 articles.
void WriteJournal(int n) {
  bench_support::WriteWarehouseJournal(n, [](warehouse::REC_PNOT2v& p, int i) {
    p.TpMovPN = quint16(i % 6);
    p.QTA = 1 + i % 17;
    p.PnImporto = 2.5;
    p.PnCosto = 1.25;
    p.CodArt3 = QStringLiteral("ART-%1").arg(i % 5000);
    p.Descr3 = QStringLiteral("Articolo di prova numero %1").arg(i % 5000);
    p.ForCli = QStringLiteral("Cliente %1").arg(i % 700);
  });
}

void BM_JournalSearch(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool grouped = state.range(1) != 0;
  WriteJournal(n);
  warehouse::MovementSelection s;
  s.from = QDate(kYear, 1, 1);
  s.to = QDate(kYear, 12, 31);
  s.groupOn = grouped;
  s.separate = false;
  qint64 searchNs = 0, readNs = 0, rounds = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const warehouse::MovementListResult r = warehouse::RunJournalSearch(s);
    benchmark::DoNotOptimize(r.rows.size());
    searchNs += t.nsecsElapsed();
    state.PauseTiming();
    t.restart();
    benchmark::DoNotOptimize(warehouse::ReadJournalPostings(kYear, warehouse::JournalKind::Warehouse).size());
    readNs += t.nsecsElapsed();
    ++rounds;
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.counters["search_ms"] = double(searchNs) / double(rounds) / 1e6;
  state.counters["plain_read_ms"] = double(readNs) / double(rounds) / 1e6;
  state.counters["times_read"] = double(searchNs) / double(readNs);
}
BENCHMARK(BM_JournalSearch)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
