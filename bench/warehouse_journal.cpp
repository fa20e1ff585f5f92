// The warehouse journal of a year holding 1,000 to 100,000 postings: appending one posting
// (goal: the same time whatever the file holds) and rewriting the whole journal as a cancellation
// does (goal: no faster growth than n log n), each against a plain read of the same file in the
// same run, alternating.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <cstdlib>

#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/journal_generator.h"
#include "warehouse/journal_rewrite.h"
#include "warehouse/journal_store.h"

namespace {

constexpr int kYear = bench_support::kJournalYear;

// The journal of kYear with n postings of varied dates and document numbers.
QString WriteJournal(int n) {
  return bench_support::WriteWarehouseJournal(n, [](warehouse::REC_PNOT2v& p, int i) {
    p.TpMovPN = quint16(i % 8);
    p.QTA = i % 17;
    p.CodArt3 = QStringLiteral("ART-%1").arg(i % 5000);
    p.Descr3 = QStringLiteral("Articolo di prova numero %1").arg(i);
    p.nBolFat = QString::number((i * 31) % 9000);
    p.ForCli = QStringLiteral("Cliente %1").arg(i % 700);
  });
}

// One plain read of the whole file, in nanoseconds.
qint64 PlainRead(const QString& path) {
  QElapsedTimer t;
  t.start();
  QByteArray bytes;
  if (!core::ReadFileBytes(path, bytes) || bytes.isEmpty()) std::abort();
  benchmark::DoNotOptimize(bytes.data());
  return t.nsecsElapsed();
}

void BM_AppendPosting(benchmark::State& state) {
  const QString path = WriteJournal(int(state.range(0)));
  qint64 appendNs = 0, rounds = 0;
  for (auto _ : state) {
    warehouse::REC_PNOT2v p;
    p.CodArt3 = QStringLiteral("NUOVO");
    p.PNG = 1;
    p.PNM = 1;
    p.PNA = kYear;
    QElapsedTimer t;
    t.start();
    if (!warehouse::AppendJournalPosting(p, warehouse::JournalKind::Warehouse)) {
      state.SkipWithError("the posting was not appended");
      return;
    }
    appendNs += t.nsecsElapsed();
    ++rounds;
  }
  // The reference after the appends: a read of the whole file between two appends would empty
  // the caches the append runs in and time the read's aftermath instead.
  qint64 readNs = 0;
  constexpr int kReads = 5;
  for (int i = 0; i < kReads; ++i) readNs += PlainRead(path);
  state.counters["postings"] = double(state.range(0));
  state.counters["append_us"] = double(appendNs) / double(rounds) / 1000.0;
  state.counters["plain_read_us"] = double(readNs) / kReads / 1000.0;
}
BENCHMARK(BM_AppendPosting)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_RewriteJournal(benchmark::State& state) {
  const QString path = WriteJournal(int(state.range(0)));
  warehouse::JournalRewriteCriteria c;
  c.SpinEdit1 = kYear;
  c.CheckBox4 = c.CheckBox1 = c.CheckBox6 = true;
  c.RadioGroup2 = 3;
  c.Edit4 = QStringLiteral("nessuno");  // nothing matches: every posting is sorted and written again
  qint64 rewriteNs = 0, readNs = 0, rounds = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (warehouse::RewriteJournalFile(c, warehouse::JournalKind::Warehouse, QStringLiteral("Nessuno")) !=
        warehouse::RewriteOutcome::Rewritten) {
      state.SkipWithError("the journal was not rewritten");
      return;
    }
    rewriteNs += t.nsecsElapsed();
    state.PauseTiming();
    readNs += PlainRead(path);
    ++rounds;
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["rewrite_ms"] = double(rewriteNs) / double(rounds) / 1e6;
  state.counters["plain_read_ms"] = double(readNs) / double(rounds) / 1e6;
  state.counters["times_read"] = double(rewriteNs) / double(readNs);
}
BENCHMARK(BM_RewriteJournal)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
