// Search over 100,000 articles in memory: a description substring ("che contengono") and a code
// range (">=" then "<=" among the rows), against the floor of a plain scan of the same record
// texts (the description or code of each text compared directly). Goal: each search at most 3
// times its floor. The complete search with the grid fill is measured beside them.
#include <benchmark/benchmark.h>

#include <vector>

#include <QTemporaryDir>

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

// The plain scan's field: its stored bytes decoded with the code page table into one buffer.
QStringView PlainField(const storage::ELEM* e, int start, int length, QString& buffer) {
  const QByteArray& bytes = e->STR_ELEM.bytes;
  const qsizetype n = qMax<qsizetype>(0, qMin<qsizetype>(length, bytes.size() - start));
  if (buffer.size() < n) buffer.resize(n);
  core::DecodeAnsiInto(bytes.constData() + start, n, buffer.data());
  return QStringView(buffer.constData(), n);
}

// Field 3 (description) holds characters 31..90, field 1 (code) characters 1..15.
void BM_ScanDescriptionFloor(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  for (auto _ : state) {
    int hits = 0;
    QString buffer;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      hits += PlainField(e, 30, 60, buffer).contains(kDescriptionPart, Qt::CaseInsensitive) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.counters["found"] = hits;
  }
}
BENCHMARK(BM_ScanDescriptionFloor)->Unit(benchmark::kMillisecond);

void BM_SearchDescriptionSubstring(benchmark::State& state) {
  storage::PArchivio a = TheFixture().archive;
  masters::SearchControls& c = masters::Search().controls;
  for (auto _ : state) {
    c.terms[0] = {3, 1, kDescriptionPart};
    masters::RunSearchTerm({.wholeArchive = true}, false, kDescriptionPart);
  }
  state.counters["found"] = CountShown(a);
}
BENCHMARK(BM_SearchDescriptionSubstring)->Unit(benchmark::kMillisecond);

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
