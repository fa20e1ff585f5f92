// Loading statements and posting to the statement of a party with 10,000 movements, in a movement file of 50,000
// records where the party's chain is scattered among 1,000 others: the records read and
// written by a posting after the party's last movement (goal: the chain's last record read, one
// record appended and one link rewritten; beside it the same posting with the chain read whole, as
// the first posting of a run reads it), and the records read to load statements of
// 100 / 1,000 / 10,000 movements from the same file (goal: the party's own movements, whatever
// the file holds).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "accounts/journal_counters.h"
#include "accounts/statement_chain_ends.h"
#include "accounts/statement_records.h"
#include "accounts/statement_store.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"

namespace {

constexpr int kParties = 1000;
constexpr int kRecords = 50000;
// Party p (1..kParties) owns these many movements: party 1 10,000, party 2 1,000, party 3
// 100, the rest share what is left.
int MovementsOf(int party) {
  if (party == 1) return 10000;
  if (party == 2) return 1000;
  if (party == 3) return 100;
  return (kRecords - 11100) / (kParties - 3);
}

// Writes the key and movement files: round r puts the r-th movement of every party that has
// one, so each chain crosses the whole file.
const QString& StoreFolder() {
  static QTemporaryDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QList<qint32> first(kParties + 1, accounts::kNoMovement), last(kParties + 1, -1);
    QList<accounts::StatementMovementRecord> records;
    for (int round = 0; round < MovementsOf(1); ++round) {
      for (int p = 1; p <= kParties; ++p) {
        if (round >= MovementsOf(p)) continue;
        accounts::StatementMovementRecord r;
        r.data.day = 1 + round % 28;
        r.data.month = 1 + (round / 28) % 12;
        r.data.year = 1990 + round / 336;
        r.data.description = QStringLiteral("Fattura %1").arg(round);
        r.data.reference = QString::number(round);
        r.data.debit = 100;
        r.data.documentNumber = round + 1;
        r.data.documentYear = r.data.year;
        r.data.progressive = round + 1;
        r.party = p;
        const qint32 at = qint32(records.size());
        if (last[p] >= 0)
          records[last[p]].next = at;
        else
          first[p] = at;
        last[p] = at;
        records.append(r);
      }
    }
    QFile keys(dir.path() + QStringLiteral("/EstCon1.KEY"));
    QFile movements(dir.path() + QStringLiteral("/EstCon1.ARC"));
    if (!keys.open(QIODevice::WriteOnly) || !movements.open(QIODevice::WriteOnly)) std::abort();
    for (int p = 1; p <= kParties; ++p) keys.write(accounts::EncodeStatementKey({p, first[p], 'N'}));
    QByteArray block;
    for (const accounts::StatementMovementRecord& r : records) block += accounts::EncodeStatementMovement(r);
    if (movements.write(block) != block.size()) std::abort();
  }
  static const QString folder = dir.path() + QLatin1Char('/');
  return folder;
}

storage::PArchivio UseStore() {
  core::ResetAllState();
  core::WorkingFolders().StatementsFolder = StoreFolder();
  core::WorkingFolders().DocumentsFolder = StoreFolder();
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  clients->DAT.CreatoEC_Ok = true;
  for (int p = 1; p <= kParties; ++p) storage::NewElementAtEnd(clients, p, p);
  accounts::MapStatementKeys(clients, false);
  return clients;
}

void BM_LoadStatement(benchmark::State& state) {
  storage::PArchivio clients = UseStore();
  storage::ELEM* party = clients->PE;
  while (party != nullptr && MovementsOf(party->CodiceInt) != state.range(0)) party = party->Psucc;
  if (party == nullptr) {
    state.SkipWithError("no party with that many movements");
    return;
  }
  long long loads = 0;
  accounts::StatementFileStats() = {};
  for (auto _ : state) {
    if (!accounts::LoadStatementMovements(clients, party) || accounts::CountStatementMovements() != state.range(0)) {
      state.SkipWithError("the statement did not load whole");
      return;
    }
    ++loads;
  }
  state.counters["movements_read"] = double(accounts::StatementFileStats().movementsRead) / double(loads);
  state.counters["file_records"] = kRecords;
}
BENCHMARK(BM_LoadStatement)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Posts to the party of 10,000 movements; with Chains::ReadWhole the chain ends kept between
// postings are forgotten before each, so that each reads the chain as the first posting of a run does.
enum class Chains { EndsKept, ReadWhole };

// Each benchmark posts in a year of its own, after every movement posted before it in the file:
// the state (and the progressives) start again with each, the file does not.
bool PostOnce(storage::PArchivio clients, long long number, Chains chains) {
  const int year = chains == Chains::EndsKept ? 2030 : 2031;
  return accounts::PostStatementMovement({.archive = clients,
                                          .party = clients->PE,
                                          .day = 31,
                                          .month = 12,
                                          .year = year,
                                          .documentYear = year,
                                          .description = QStringLiteral("Ns Fattura"),
                                          .reference = QString::number(number),
                                          .debit = 10});
}

void PostToALongStatement(benchmark::State& state, Chains chains) {
  storage::PArchivio clients = UseStore();
  const QString movements = accounts::StatementFilePath(clients, accounts::StatementFileKind::Movements);
  // The run's first posting reads the chain whatever is kept: not measured with the ends kept.
  if (chains == Chains::EndsKept && !PostOnce(clients, -1, chains)) {
    state.SkipWithError("the posting failed");
    return;
  }
  accounts::StatementFileCounts total;
  long long posts = 0;
  for (auto _ : state) {
    if (chains == Chains::ReadWhole) accounts::ForgetChainEnds(movements);
    accounts::StatementFileStats() = {};
    if (!PostOnce(clients, posts, chains)) {
      state.SkipWithError("the posting failed");
      return;
    }
    const accounts::StatementFileCounts& c = accounts::StatementFileStats();
    total.movementsRead += c.movementsRead;
    total.movementsWritten += c.movementsWritten;
    total.keysRead += c.keysRead;
    total.keysWritten += c.keysWritten;
    ++posts;
  }
  // The chain as the last posting left it (the file keeps the postings of the benchmarks before).
  if (!accounts::LoadStatementMovements(clients, clients->PE)) {
    state.SkipWithError("the statement did not load");
    return;
  }
  state.counters["chain"] = accounts::CountStatementMovements();
  state.counters["movements_read"] = double(total.movementsRead) / double(posts);
  state.counters["movements_written"] = double(total.movementsWritten) / double(posts);
  state.counters["keys_read"] = double(total.keysRead) / double(posts);
  state.counters["keys_written"] = double(total.keysWritten) / double(posts);
}

void BM_PostToALongStatement(benchmark::State& state) { PostToALongStatement(state, Chains::EndsKept); }
void BM_PostToALongStatementReadWhole(benchmark::State& state) { PostToALongStatement(state, Chains::ReadWhole); }
BENCHMARK(BM_PostToALongStatement)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PostToALongStatementReadWhole)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
