// Listing the index of a year of documents from its key file, by number of documents (goal:
// linear to 1,000,000; 50,000 documents well under 200 ms on the reference machine).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/packed_date.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_index.h"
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
  filter.yearFrom = filter.yearTo = 2026;
  DocumentIndexNode* list = nullptr;
  for (auto _ : state) {
    BuildDocumentIndexList(list, filter);
    if (CountDocumentIndexList(list) != state.range(0)) {
      state.SkipWithError("documents missing from the index");
      break;
    }
  }
  state.counters["documents"] = CountDocumentIndexList(list);
  FreeDocumentIndexList(list);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexOfAYear)->RangeMultiplier(2)->Range(12500, 1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
