// Saving a new document and reading it back, by number of lines (goal: linear; 1,000 lines
// well under 50 ms each way on the reference machine).
#include "documents/document_store.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/custom_parameters.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "storage/archive_types.h"

namespace {

using namespace documents;

// Points the working folders it sets at one temporary directory, which is deleted with the object.
// The settings are global, so a Company must exist before the first document call and outlive the
// last.
struct Company {
  QTemporaryDir dir;
  Company() {
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dir.path() + QLatin1Char('/');
    wf.DocumentsFolder = wf.ServerFolder = wf.DataFolder;
    storage::ClientsArchive()->NUMARCH = 1;
    Doc().CurrentDocKind = 1;
    Doc().CurrentDocYear = 2026;
    SetCurrentSeriesIndex(0);
  }
  void removeFiles() {
    // Five extensions under both flag values make ten names. Removing a file that does not exist
    // just returns false, so the first pass needs no special case.
    for (const char* ext : {"KEY", "TST", "DTT", "DAT", "DSV"})
      for (bool mirror : {false, true}) QFile::remove(BuildDocumentFileName(QString::fromLatin1(ext), mirror));
  }
};

// Fills only the global current document; nothing reaches the disk until a save. Quantities start
// at 1, so no line amounts to zero: line i = 3 is 4 x 12.5 = 50.
void MakeDocument(int lines) {
  Doc().CurrentDocNumber = 1;
  ClearDocumentHeader();
  Doc().CurrentDocHeader.REC.NOMECLIFATT = 7;
  Doc().CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
  FreeDocumentLines();
  for (int i = 0; i < lines; ++i) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i);
    node->REC.DSCR = QStringLiteral("Articolo di prova numero %1").arg(i);
    node->REC.QTA1 = i + 1;
    node->REC.PRZ = 12.5;
    AppendDocumentLine(node);
  }
  PrepareNewDocumentKey();
}

void BM_SaveNewDocument(benchmark::State& state) {
  Company company;
  for (auto _ : state) {
    // Clearing the files and rebuilding the document stay untimed, and each pass saves number 1 as
    // new without the files of the pass before.
    state.PauseTiming();
    company.removeFiles();
    MakeDocument(int(state.range(0)));
    state.ResumeTiming();
    if (!SaveCurrentDocument(true)) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
// The steps between the bounds are powers of two: 250, 256, 512, 1024, 2048, 4000.
BENCHMARK(BM_SaveNewDocument)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state) {
  Company company;
  MakeDocument(int(state.range(0)));
  // Saved once, outside the timed loop; after an error here the loop body does not run.
  if (!SaveCurrentDocument(true)) state.SkipWithError("save failed");
  for (auto _ : state) {
    Doc().CurrentDocNumber = 1;
    // The line count, also timed, must match what was saved.
    if (!ReadCurrentDocument() || CountDocumentLines() != state.range(0)) {
      state.SkipWithError("read failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadDocument)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
