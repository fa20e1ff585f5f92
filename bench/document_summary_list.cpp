// Listing a year of documents in the document summary (the index from the key file, each header
// read, tested and written as a row), by number of documents, against the index alone of the
// same key file in the same run. Goal: linear in the documents.
#include <benchmark/benchmark.h>

#include <QFile>
#include <chrono>

#include "core/packed_date.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_index.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "summaries/document_summary.h"
#include "support/bench_documents_folder.h"

namespace {

using namespace documents;

// The key file and the header file of `count` live invoices of 2026.
bool WriteYear(int count) {
  QByteArray keys = PackKeyRecord(FILEKEY_TESTFATT2f{});
  QFile headers(BuildDocumentFileName(QStringLiteral("TST"), false));
  if (!headers.open(QIODevice::WriteOnly)) return false;
  for (int n = 1; n <= count; ++n) {
    FILEKEY_TESTFATT2f k;
    k.NumDocu = n;
    k.NumFatt = n;
    k.STATO1 = 'N';
    k.DataDoc = core::PackDateKey(1 + n % 28, 1 + n % 12, 2026);
    k.REC.NUMRECTEST = n - 1;
    k.REC.NUMRECDETT3 = documents::kNoRecord;
    k.REC.NOMECLIFATT = 1 + n % 500;
    keys += PackKeyRecord(k);
    FileRec_TestFatt2v h;
    h.Stato2 = 'N';
    h.NumDoc = n;
    h.REC.NumDoc = n;
    h.REC.NUM_FATT = n;
    h.REC.ALFN_FATT2 = QString::number(n);
    h.REC.DGG = quint16(1 + n % 28);
    h.REC.DMM = quint16(1 + n % 12);
    h.REC.DAA = 2026;
    h.REC.DestFattNom1 = QStringLiteral("Cliente %1").arg(1 + n % 500);
    h.REC.DestFattCit = QStringLiteral("Bologna");
    h.REC.TOTALI_IMP[1] = 100 + n % 97;
    h.REC.ALQ_IVA[1] = 22;
    h.REC.TOT_IMPONIBILE = h.REC.TOTALI_IMP[1];
    h.REC.TOT_IMPOSTA = h.REC.TOT_IMPONIBILE * 0.22;
    h.REC.TOT_FATTURA = h.REC.TOT_IMPONIBILE + h.REC.TOT_IMPOSTA;
    h.REC.NotaCreditoOk = n % 50 == 0;
    if (headers.write(PackHeaderRecord(h)) != kHeaderRecordSize) return false;
  }
  QFile key(BuildDocumentFileName(QStringLiteral("KEY"), false));
  return key.open(QIODevice::WriteOnly) && key.write(keys) == keys.size();
}

void BM_SummaryOfAYear(benchmark::State& state) {
  bench_support::BenchDocumentsFolder folder(1);
  Doc().CurrentDocKind = 1;
  Doc().CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  const int count = int(state.range(0));
  if (!WriteYear(count)) {
    state.SkipWithError("the document files could not be written");
    return;
  }
  summaries::DocumentSummaryState s;
  s.kind = 1;
  s.mode = 1;
  s.filter.YearFrom = s.filter.YearTo = 2026;
  s.filter.SeriesLetters = QStringLiteral("A");
  s.layout = summaries::CurrentSummaryLayout(1, 1);
  DocumentIndexFilter indexFilter;
  indexFilter.yearFrom = indexFilter.yearTo = 2026;
  DocumentIndexNode* index = nullptr;
  double listTotal = 0, indexTotal = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    summaries::GatherDocumentSummary(s);
    const auto t1 = std::chrono::steady_clock::now();
    BuildDocumentIndexList(index, indexFilter);
    const auto t2 = std::chrono::steady_clock::now();
    if (s.list.rows.size() != count + 1) {
      state.SkipWithError("documents missing from the list");
      break;
    }
    listTotal += std::chrono::duration<double, std::milli>(t1 - t0).count();
    indexTotal += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  FreeDocumentIndexList(index);
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["list_ms"] = listTotal / n;
  state.counters["index_ms"] = indexTotal / n;
  state.counters["us_document"] = listTotal / n * 1e3 / count;
  state.SetComplexityN(count);
  folder.removeFiles();
}
BENCHMARK(BM_SummaryOfAYear)->RangeMultiplier(2)->Range(6250, 50000)->Complexity(benchmark::oN)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
