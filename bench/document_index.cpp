// Listing the index of a year of documents from its key file, by number of documents, against
// a plain parse of the same key records into the same list (the file read in the same blocks,
// the fields taken in place, the same filter, one node a document), alternating in the same
// process. Goals: linear to 1,000,000; at most 2 times the plain parse.
#include "documents/document_index.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/packed_date.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "storage/archive_types.h"

namespace {

using namespace documents;

// A key file of `count` live documents of the year, dated through the year.
void WriteKeyFile(int count) {
  QByteArray bytes = PackKeyRecord(FILEKEY_TESTFATT2f{});
  for (int n = 1; n <= count; ++n) {
    FILEKEY_TESTFATT2f k;
    k.NumDocu = n;
    k.NumFatt = n;
    k.STATO1 = 'N';
    k.DataDoc = core::PackDateKey(1 + n % 28, 1 + n % 12, 2026);
    k.StampatoDoc3 = quint8(n % 4);
    k.REC.NUMRECTEST = n - 1;
    k.REC.NUMRECDETT3 = n - 1;
    k.REC.NOMECLIFATT = 1 + n % 500;
    bytes += PackKeyRecord(k);
  }
  QFile f(BuildDocumentFileName(QStringLiteral("KEY"), false));
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The reference: the key file read in blocks of 4,096 records from its end, each live record of
// the year's range put in front of the list.
int PlainIndex(const QString& path, DocumentIndexNode*& list, std::vector<char>& block) {
  FreeDocumentIndexList(list);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  constexpr qint64 kBlock = 4096;
  block.resize(size_t(kBlock * kKeyRecordSize));
  const qint64 last = f.size() / kKeyRecordSize - 1;
  int added = 0;
  for (qint64 high = last; high >= 1; high -= kBlock) {
    const qint64 low = std::max<qint64>(1, high - kBlock + 1);
    f.seek(low * kKeyRecordSize);
    const qint64 got = f.read(block.data(), (high - low + 1) * kKeyRecordSize);
    for (qint64 r = high; r >= low; --r) {
      const qint64 at = (r - low) * kKeyRecordSize;
      if (at + kKeyRecordSize > got) continue;
      const char* p = block.data() + at;
      qint32 number, date, header, lines, party;
      std::memcpy(&number, p, 4);
      std::memcpy(&date, p + 8, 4);
      std::memcpy(&header, p + 16, 4);
      std::memcpy(&lines, p + 20, 4);
      std::memcpy(&party, p + 24, 4);
      if (party < 0 || p[15] == 'A' || p[15] == 'V' || date < 0) continue;
      list = new DocumentIndexNode{number, 0, 2026, header, lines, false, true, list};
      ++added;
    }
  }
  return added;
}

void BM_IndexOfAYear(benchmark::State& state) {
  QTemporaryDir dir;
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = dir.path() + QLatin1Char('/');
  wf.DocumentsFolder = wf.ServerFolder = wf.DataFolder;
  storage::ClientsArchive()->NUMARCH = 1;
  Doc().CurrentDocKind = 1;
  Doc().CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  WriteKeyFile(int(state.range(0)));
  DocumentIndexFilter filter;
  filter.kind = 1;
  filter.yearFrom = filter.yearTo = 2026;
  DocumentIndexNode* list = nullptr;
  DocumentIndexNode* plain = nullptr;
  std::vector<char> block;
  const QString path = BuildDocumentFileName(QStringLiteral("KEY"), false);
  double indexTotal = 0, plainTotal = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    BuildDocumentIndexList(list, filter);
    const auto t1 = std::chrono::steady_clock::now();
    const int parsed = PlainIndex(path, plain, block);
    const auto t2 = std::chrono::steady_clock::now();
    if (CountDocumentIndexList(list) != state.range(0) || parsed != state.range(0)) {
      state.SkipWithError("documents missing from the index");
      break;
    }
    indexTotal += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plainTotal += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["documents"] = CountDocumentIndexList(list);
  state.counters["index_ms"] = indexTotal / n;
  state.counters["plain_ms"] = plainTotal / n;
  state.counters["ratio"] = plainTotal > 0 ? indexTotal / plainTotal : 0;  // goal <= 2
  state.counters["ns_document"] = indexTotal / n * 1e6 / double(state.range(0));
  FreeDocumentIndexList(list);
  FreeDocumentIndexList(plain);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexOfAYear)
    ->RangeMultiplier(2)
    ->Range(12500, 1000000)
    ->Complexity(benchmark::oN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
