// The text imports over large files: a "solo i nuovi" METEL import into the bench generator's
// archive of 100,000 articles (every line finds its article: goal, linear in the lines, the key
// found through a map and not by a walk of the list per line) and the split of a file of many
// documents (goal: no worse than linear in its lines). Each is set against the plain reading of
// the same file, measured in the same run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "exchange/master_data_import.h"
#include "exchange/text_document_import.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "support/archive_generator.h"

namespace {

// Times two kinds of import, each beside a benchmark that only reads the same input. All four
// share one Fixture, built on first use: it points the global working folders at a temporary
// directory and loads the generated archive there. MetelFile and DocumentsFile write the input
// before the timed loop, so setup stays out of the figures, and each iteration then works on that
// one path.
constexpr int kArticles = 100000;

struct Fixture {
  // Declared first and kept by the static fixture, so the directory and the files in it last until
  // the process exits.
  QTemporaryDir dir;
  QString folder;
  QStringList codes;
  Fixture() {
    folder = dir.path() + QLatin1Char('/');
    // The folders are set before LoadArchive, which is given the archive's name but no path.
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.ArchivesFolder = core::MakeDataRelativeFolder(folder);
    wf.SysFolder = folder;
    wf.TempFolder = folder;
    wf.ServerFolder = folder;
    wf.DataFolder = folder;
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), kArticles);
    storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, false);
    // One walk of the linked list copies the codes into an indexable list, so MetelFile can pick
    // any of them directly.
    for (storage::PuntElem e = storage::ArticlesArchive()->PE; e; e = e->Psucc)
      codes << storage::GetElementRawField(storage::ArticlesArchive(), e, 1).trimmed();
  }
};

Fixture& TheFixture() {
  static Fixture f;
  return f;
}

QString MetelFile(int lines) {
  Fixture& f = TheFixture();
  QStringList text{QStringLiteral("LISTINO")};
  for (int i = 0; i < lines; ++i) {
    QString line(140, u' ');
    // The index wraps round when there are more lines than codes, which needs at least one code.
    // Padding and then cutting to 16 characters keeps the width fixed: a 5-character code gets 11
    // blanks, and the columns after it don't move.
    line.replace(0, 16, f.codes.at(i % f.codes.size()).leftJustified(16).left(16));
    line.replace(108, 11, QStringLiteral("00000012345"));
    // Starts where the 11 digits placed at 108 end, 108 + 11 = 119, and fills 119 to 124.
    line.replace(119, 6, QStringLiteral("000001"));
    text << line;
  }
  const QString path = f.folder + QStringLiteral("metel%1.txt").arg(lines);
  core::WriteTextLines(path, text);
  return path;
}

void BM_MetelOnlyNew(benchmark::State& state) {
  const QString path = MetelFile(int(state.range(0)));
  exchange::MasterImportParameters p;
  p.options.delimiterSet = exchange::DelimiterSet::MasterData;
  p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, 0);
  exchange::ApplyMetelLayout(p, storage::ArticlesArchive());
  p.dataFile = path;
  for (auto _ : state) benchmark::DoNotOptimize(exchange::RunMasterImport(storage::ArticlesArchive(), p).linesRead);
  // Iterations times lines over the time, inverted, gives seconds per line: 2 passes of 10,000
  // lines in 0.2 s show as 10 µs.
  state.counters["per_line"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MetelReadOnly(benchmark::State& state) {
  const QString path = MetelFile(int(state.range(0)));
  for (auto _ : state) {
    QStringList lines;
    core::ReadTextLines(path, lines);
    benchmark::DoNotOptimize(lines.size());
  }
  state.counters["per_line"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

QString DocumentsFile(int documents) {
  QStringList text;
  for (int d = 1; d <= documents; ++d) {
    // Each document is one 01 row and three 02 rows carrying the same number, so 1,000 documents
    // make 4,000 lines.
    text << QStringLiteral("01\t%1\tN%1\tFattura\tCliente %1\t").arg(d);
    for (int l = 0; l < 3; ++l) text << QStringLiteral("02\t%1\tART%2\tArticolo\t1,0000\t").arg(d).arg(l);
  }
  const QString path = TheFixture().folder + QStringLiteral("docs%1.csv").arg(documents);
  core::WriteTextLines(path, text);
  return path;
}

void BM_SplitDocuments(benchmark::State& state) {
  const QString path = DocumentsFile(int(state.range(0)));
  exchange::DocumentImportParameters p = exchange::NewDocumentImportParameters();
  for (auto _ : state) benchmark::DoNotOptimize(exchange::SplitDocumentText(p, path));
  state.counters["per_document"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SplitReadOnly(benchmark::State& state) {
  const QString path = DocumentsFile(int(state.range(0)));
  for (auto _ : state) {
    QStringList lines;
    core::ReadTextLines(path, lines);
    benchmark::DoNotOptimize(lines.size());
  }
  state.counters["per_document"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MetelReadOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MetelOnlyNew)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SplitReadOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SplitDocuments)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
