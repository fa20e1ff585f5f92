// The journal search over a year of 1,000 to 100,000 postings, listed one row a posting and
// grouped by article code (goal: linear in the postings: a group row is found by its key, not by
// a walk of the rows already listed), each against a plain read of the same journal in the run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "warehouse/journal_store.h"
#include "warehouse/movement_lists.h"

namespace {

constexpr int kYear = 2025;

const QString& Folder() {
  static QTemporaryDir dir;
  static const QString folder = dir.path() + QLatin1Char('/');
  return folder;
}

// The journal of kYear with n postings of 5,000 articles.
void WriteJournal(int n) {
  core::ResetAllState();
  core::WorkingFolders().WarehouseJournalFolder = core::WorkingFolder(Folder());
  QByteArray bytes = warehouse::BlankJournalRecord();
  bytes.reserve(qsizetype(n + 1) * warehouse::kJournalRecordSize);
  for (int i = 1; i <= n; ++i) {
    warehouse::REC_PNOT2v p;
    p.NumPN = i;
    p.TpMovPN = quint16(i % 6);
    p.PNG = quint16(1 + (i * 7) % 28);
    p.PNM = quint16(1 + (i * 13) % 12);
    p.PNA = kYear;
    p.QTA = 1 + i % 17;
    p.PnImporto = 2.5;
    p.PnCosto = 1.25;
    p.CodArt3 = QStringLiteral("ART-%1").arg(i % 5000);
    p.Descr3 = QStringLiteral("Articolo di prova numero %1").arg(i % 5000);
    p.ForCli = QStringLiteral("Cliente %1").arg(i % 700);
    bytes += warehouse::PackJournalRecord(p);
  }
  if (!core::WriteFileBytes(core::WorkingFolders().WarehouseJournalFolder.file(
                                warehouse::GetJournalFileName(kYear, warehouse::JournalKind::Warehouse)),
                            bytes))
    std::abort();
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
