// The backup's folder copy over the bench generator's large company: the first copy of every
// file, then a second "only changed" copy that finds nothing to copy (goal: it copies nothing
// and grows linearly with the files: two folder listings, one status read a file, no open).
#include "exchange/backup_copy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/archive_generator.h"

namespace {

using exchange::CopyKind;
using exchange::CopyOptions;
using exchange::CopyTally;

QByteArray FileBytes(int i) {
  QByteArray bytes;
  const int size = 1024 * (1 + i % 8);
  bytes.reserve(size + 64);
  for (int line = 0; bytes.size() < size; ++line)
    bytes += "DOC" + QByteArray::number(i) + ";" + QByteArray::number(line) + ";ART" +
             QByteArray::number((i * 31 + line * 7) % 5000) + ";" + QByteArray::number((i + line) % 97 * 1.35, 'f', 2) +
             "\r\n";
  bytes.truncate(size);
  return bytes;
}

// A company: the large articles archive and `files` further data files of 1 to 8 KB, each
// its own contents (document-like records numbered by file and line).
struct Company {
  QTemporaryDir dir;
  QString data, target;
  explicit Company(int files) {
    const QString base = dir.path() + QLatin1Char('/');
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.BaseFolder = wf.DataFolder = wf.SysFolder = wf.OthersFolder = base;
    data = base + QStringLiteral("Archivi/");
    target = base + QStringLiteral("Salva1/");
    QDir().mkpath(data);
    bench_support::GenerateArticlesArchive(data, QStringLiteral("ARTICOLI"), 100000);
    for (int i = 0; i < files; ++i)
      if (!core::WriteFileBytes(data + QStringLiteral("DOC%1.Dat").arg(i, 6, 10, QLatin1Char('0')), FileBytes(i))) {
        std::fprintf(stderr, "cannot write the company's files\n");
        std::exit(1);
      }
  }
  CopyTally copy() const {
    CopyTally tally;
    if (!exchange::CopyFolderFiles(data, target, QStringLiteral("*.*"), exchange::WaitMessage::Off,
                                   exchange::SpareCopy::No, exchange::ProgressLines::Off, CopyKind::FirstFolder,
                                   CopyOptions{}, tally) ||
        tally.failed > 0) {
      std::fprintf(stderr, "the backup copy failed\n");
      std::exit(1);
    }
    return tally;
  }
};

void BM_FirstFullCopy(benchmark::State& state) {
  Company company(int(state.range(0)));
  int copied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QDir(company.target).removeRecursively();
    state.ResumeTiming();
    copied = company.copy().copied;
  }
  state.counters["files"] = double(state.range(0) + 2);
  state.counters["copied"] = copied;
  state.counters["per_file"] = benchmark::Counter(
      double(state.range(0) + 2), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SecondOnlyChanged(benchmark::State& state) {
  Company company(int(state.range(0)));
  company.copy();
  int copied = 0;
  for (auto _ : state) copied = company.copy().copied;
  if (copied != 0) {
    std::fprintf(stderr, "the second copy copied %d files\n", copied);
    std::exit(1);
  }
  state.counters["files"] = double(state.range(0) + 2);
  state.counters["copied"] = copied;
  state.counters["per_file"] = benchmark::Counter(
      double(state.range(0) + 2), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FirstFullCopy)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondOnlyChanged)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
