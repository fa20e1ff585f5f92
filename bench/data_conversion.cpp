// The conversion of a year of old documents (keys, headers and lines of earlier versions) into
// today's files, against a fair reference measured in the same run: the same old files copied
// whole. Goal: the conversion grows linearly with the documents (one read and one write a
// record) and stays within a small factor of the plain copy.
#include "exchange/data_conversion.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/binary_record.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "storage/archive_types.h"

namespace {

// A year of old transport documents: one key, one header and two lines each.
struct OldYear {
  QTemporaryDir dir;
  QString docs, base;
  explicit OldYear(int documents) {
    docs = dir.path() + QStringLiteral("/Archivi/");
    QDir().mkpath(docs);
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DocumentsFolder = docs;
    base = docs + QStringLiteral("DT24A%1.").arg(storage::ClientsArchive()->NUMARCH);
    QByteArray keys, headers, lines;
    for (int d = 1; d <= documents; ++d) {
      core::BinaryRecord key(33);
      key.setI32(0, d - 1);
      key.setI32(4, 2 * (d - 1));
      key.setI32(12, d);
      key.setU8(32, 'N');
      keys += key.bytes();
      core::BinaryRecord header(2982);
      header.setShortString(0, 45, QStringLiteral("Cliente %1").arg(d));
      header.setU16(313, 1);
      header.setU16(315, 2);
      header.setU16(317, 2024);
      header.setF64(572, 100.0 + d);
      header.setI32(2977, d);
      header.setU8(2981, 'N');
      headers += header.bytes();
      for (int l = 0; l < 2; ++l) {
        core::BinaryRecord line(217);
        line.setShortString(0, 15, QStringLiteral("ART%1").arg(l));
        line.setShortString(16, 60, QStringLiteral("Articolo di prova"));
        line.setF64(80, 1 + l);
        line.setI32(187, d);
        line.setU8(216, 'N');
        lines += line.bytes();
      }
    }
    if (!core::WriteFileBytes(base + "KEY", keys) || !core::WriteFileBytes(base + "TST", headers) ||
        !core::WriteFileBytes(base + "DTT", lines)) {
      std::fprintf(stderr, "cannot write the old files\n");
      std::exit(1);
    }
  }
};

void BM_ConvertYearOfDocuments(benchmark::State& state) {
  OldYear year(int(state.range(0)));
  for (auto _ : state) {
    exchange::ConversionRun run;
    run.AskBeforeRewrite = false;
    exchange::ConvertOldDocuments(run, 2, 2024, 0);
    if (run.notConverted > 0) {
      std::fprintf(stderr, "the conversion failed\n");
      std::exit(1);
    }
  }
  state.counters["documents"] = double(state.range(0));
  state.counters["per_document"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reference: the three old files copied whole, as a restore copies them.
void BM_CopyYearOfDocuments(benchmark::State& state) {
  OldYear year(int(state.range(0)));
  for (auto _ : state)
    for (const char* e : {"KEY", "TST", "DTT"})
      if (!core::CopyWholeFile(year.base + e, year.docs + QStringLiteral("copia.") + e)) std::exit(1);
  state.counters["per_document"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ConvertYearOfDocuments)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CopyYearOfDocuments)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
