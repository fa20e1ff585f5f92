// The customers' personal price lists at 20,000 clients x 200 prices, the chains scattered
// over the file as documents leave them: records read to load one client's list (goal: its
// entries plus one index record) and by the pricing of further lines of the same document
// (goal: none), and the time of each.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/binary_record.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "masters/customer_price_list.h"
#include "storage/archive_types.h"

namespace {

using namespace masters;

constexpr int kClients = 20000;
constexpr int kPrices = 200;

// Entry k of client c lies at record 1 + k x clients + (c - 1): every chain crosses the file.
qint64 RecordOf(int client, int k) { return 1 + qint64(k) * kClients + (client - 1); }

QByteArray PriceRecord(int client, int k) {
  core::BinaryRecord r(kCustomerPriceRecordSize);
  r.setI32(0, k + 1 < kPrices ? qint32(RecordOf(client, k + 1)) : kNoPriceRecord);
  r.setI32(4, client);
  r.setU8(8, 'N');
  r.setF64(9, 1.5 + k);
  r.setU16(17, 12);
  r.setU16(19, 12);
  r.setU16(21, 2026);
  r.setShortString(33, kCustomerPriceCodeLength, QStringLiteral("ART%1").arg(k, 5, 10, QLatin1Char('0')));
  return r.bytes();
}

// The store written once for all the benchmarks of the run.
const QString& StoreFolder() {
  static QTemporaryDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QFile key(dir.path() + QStringLiteral("/ARTCL_7.KEY"));
    QFile dtt(dir.path() + QStringLiteral("/ARTCL_7.DTT"));
    if (!key.open(QIODevice::WriteOnly) || !dtt.open(QIODevice::WriteOnly)) std::abort();
    core::BinaryRecord value(kCustomerPriceKeySize);
    value.setI32(0, kNoPriceRecord);
    key.write(value.bytes());
    for (int c = 1; c <= kClients; ++c) {
      value.setI32(0, qint32(RecordOf(c, 0)));
      key.write(value.bytes());
    }
    core::BinaryRecord head(kCustomerPriceRecordSize);
    head.setI32(0, kNoPriceRecord);
    head.setI32(4, kNoPriceRecord);
    head.setU8(8, 'V');
    dtt.write(head.bytes());
    for (int k = 0; k < kPrices; ++k) {
      QByteArray block;
      block.reserve(qsizetype(kClients) * kCustomerPriceRecordSize);
      for (int c = 1; c <= kClients; ++c) block += PriceRecord(c, k);
      if (dtt.write(block) != block.size()) std::abort();
    }
  }
  static const QString folder = dir.path() + QLatin1Char('/');
  return folder;
}

void UseStore() {
  core::ResetAllState();
  core::WorkingFolders().DocumentsFolder = StoreFolder();
  storage::ClientsArchive()->NUMARCH = 7;
}

void BM_LoadOneClientList(benchmark::State& state) {
  UseStore();
  int client = 1;
  long long loads = 0;
  CustomerPrices().RecordsRead = 0;
  for (auto _ : state) {
    LoadCustomerPriceList(client, false);
    if (CustomerPrices().Entries.size() != kPrices) state.SkipWithError("list not loaded whole");
    client = (client - 1 + 7919) % kClients + 1;  // jump across the file
    ++loads;
  }
  state.counters["reads_per_load"] = double(CustomerPrices().RecordsRead) / double(loads);
  state.counters["goal"] = kPrices + 1;
}
BENCHMARK(BM_LoadOneClientList)->Unit(benchmark::kMicrosecond);

void BM_PriceFurtherLines(benchmark::State& state) {
  UseStore();
  EnsureCustomerPriceList(4321);
  CustomerPrices().RecordsRead = 0;
  int k = 0;
  for (auto _ : state) {
    EnsureCustomerPriceList(4321);
    benchmark::DoNotOptimize(GetCustomerPriceText(QStringLiteral("ART%1").arg(k, 5, 10, QLatin1Char('0')), QString()));
    k = (k + 37) % kPrices;
  }
  state.counters["reads"] = double(CustomerPrices().RecordsRead);
  state.counters["goal"] = 0;
}
BENCHMARK(BM_PriceFurtherLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
