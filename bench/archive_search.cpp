// Search over 100,000 articles in memory. A description substring ("che contengono") against a
// scan of the stored bytes (the needle encoded once, a 256-entry case-fold table), alternating,
// both finding the same articles (goal: at most 1.5 times). A code range (">=" then "<=" among
// the rows) against a plain scan of the decoded codes (goal: at most 2 times). The complete
// search with the grid fill is measured beside them.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/ansi_codec.h"
#include "core/working_folders.h"
#include "masters/search.h"
#include "masters/search_run.h"
#include "masters/search_state.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/archive_generator.h"

namespace {

constexpr int kArticles = 100000;
const QString kDescriptionPart = QStringLiteral("n\u00B0 123");
const QString kCodeFrom = QStringLiteral("ART00040000");
const QString kCodeTo = QStringLiteral("ART00049999");

struct Fixture {
  QTemporaryDir dir;
  storage::PArchivio archive = nullptr;
  Fixture() {
    const QString folder = dir.path() + QLatin1Char('/');
    core::WorkingFolders().ArchivesFolder = folder;
    core::WorkingFolders().SysFolder = folder;
    core::WorkingFolders().TempFolder = folder;
    core::WorkingFolders().ServerFolder = folder;
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), kArticles);
    archive = storage::ArticlesArchive();
    storage::LoadArchive(archive, QStringLiteral("ARTICOLI"), false, false);
    masters::Search().archive = archive;
  }
};

Fixture& TheFixture() {
  static Fixture f;
  return f;
}

int CountShown(storage::PArchivio a) { return storage::CountShownElements(a->PE); }

// The byte scan: the description's stored bytes (characters 31..90) searched for the needle,
// encoded once, through a 256-entry case-fold table of the code page.
struct ByteScan {
  std::array<unsigned char, 256> fold{};
  QByteArray needle;
  ByteScan() {
    for (int b = 0; b < 256; ++b) {
      const QByteArray upper = core::EncodeAnsi(QString(core::AnsiCharOf(static_cast<unsigned char>(b)).toUpper()));
      fold[size_t(b)] = static_cast<unsigned char>(upper.size() == 1 ? upper[0] : char(b));
    }
    needle = core::EncodeAnsi(kDescriptionPart.toUpper());
  }
  int run(storage::PArchivio a) const {
    int hits = 0;
    const qsizetype m = needle.size();
    const auto* n = reinterpret_cast<const unsigned char*>(needle.constData());
    for (const storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      const QByteArray& bytes = e->STR_ELEM.bytes();
      const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData()) + 30;
      const qsizetype length = std::min<qsizetype>(60, bytes.size() - 30);
      for (qsizetype i = 0; i + m <= length; ++i) {
        qsizetype k = 0;
        while (k < m && fold[d[i + k]] == n[k]) ++k;
        if (k == m) {
          ++hits;
          break;
        }
      }
    }
    return hits;
  }
};

// The search of the description, alternating with the byte scan; both must find the same.
void BM_DescriptionSearchAgainstByteScan(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  masters::SearchControls& c = masters::Search().controls;
  const ByteScan scan;
  double searchTotal = 0, scanTotal = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    c.terms[0] = {3, 1, kDescriptionPart};
    masters::RunSearchTerm({.wholeArchive = true}, false, kDescriptionPart);
    const auto t1 = std::chrono::steady_clock::now();
    const int hits = scan.run(a);
    const auto t2 = std::chrono::steady_clock::now();
    int found = 0;
    for (const storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) found += e->ValidoGrd ? 1 : 0;
    if (found != hits || hits == 0) {
      state.SkipWithError("the search and the byte scan found different elements");
      return;
    }
    searchTotal += std::chrono::duration<double, std::milli>(t1 - t0).count();
    scanTotal += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["found"] = found;
  }
  const double n = double(qMax<qint64>(1, state.iterations()));
  state.counters["search_ms"] = searchTotal / n;
  state.counters["byte_scan_ms"] = scanTotal / n;
  state.counters["ratio"] = scanTotal > 0 ? searchTotal / scanTotal : 0;  // goal <= 1.5
}
BENCHMARK(BM_DescriptionSearchAgainstByteScan)->UseManualTime()->Unit(benchmark::kMillisecond);

// The code range's floor: the stored code (characters 1..15) decoded into one buffer.
QStringView PlainField(const storage::ELEM* e, int start, int length, QString& buffer) {
  const QByteArray& bytes = e->STR_ELEM.bytes();
  const qsizetype n = qMax<qsizetype>(0, qMin<qsizetype>(length, bytes.size() - start));
  if (buffer.size() < n) buffer.resize(n);
  core::DecodeAnsiInto(bytes.constData() + start, n, buffer.data());
  return QStringView(buffer.constData(), n);
}

void BM_ScanCodeRangeFloor(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  std::vector<char> candidate;
  for (auto _ : state) {
    // The same two terms as the search runs them, one after the other: the first over every
    // element, the second over the first one's hits.
    candidate.clear();
    QString buffer;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      candidate.push_back(PlainField(e, 0, 15, buffer).trimmed().compare(kCodeFrom) >= 0 ? 1 : 0);
    int hits = 0;
    std::size_t i = 0;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++i)
      if (candidate[i]) hits += PlainField(e, 0, 15, buffer).trimmed().compare(kCodeTo) <= 0 ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.counters["found"] = hits;
  }
}
BENCHMARK(BM_ScanCodeRangeFloor)->Unit(benchmark::kMillisecond);

void BM_SearchCodeRange(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  masters::SearchControls& c = masters::Search().controls;
  for (auto _ : state) {
    c.terms[0] = {1, 6, kCodeFrom};
    masters::RunSearchTerm({.wholeArchive = true}, false, kCodeFrom);
    c.terms[0] = {1, 7, kCodeTo};
    masters::RunSearchTerm({.interactive = true}, false, kCodeTo);
  }
  state.counters["found"] = CountShown(a);
}
BENCHMARK(BM_SearchCodeRange)->Unit(benchmark::kMillisecond);

// The whole command "Ricerca su archivio" with the grid written (about 1,100 rows of 50 columns).
void BM_RunSearchWithGridFill(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  masters::SearchState& s = masters::Search();
  masters::PrepareSearchForArchive(false, true);
  s.controls.optimiseColumns = false;
  for (auto _ : state) {
    s.controls.terms[0] = {3, 1, kDescriptionPart};
    masters::RunSearch({.wholeArchive = true});
  }
  state.counters["found"] = s.foundCount;
  (void)a;
}
BENCHMARK(BM_RunSearchWithGridFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
