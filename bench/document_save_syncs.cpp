// The waits for the disk of one document save (syncs of files and folders), beside the fewest an
// all-or-none save of these files needs: the journal's one write and its folder, then each file the
// save changed synced once before the journal goes. Three saves: a saved invoice whose lines change,
// its header alone, a new invoice. Each save is checked: it succeeds, leaves no journal and reads
// back as saved.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/posting_journal.h"
#include "support/bench_documents_folder.h"

namespace {

using namespace documents;

std::map<QString, QByteArray> FolderFiles(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly)) files[info.fileName()] = f.readAll();
  }
  return files;
}

void PutBack(const QString& folder, const std::map<QString, QByteArray>& files) {
  for (const auto& [name, bytes] : FolderFiles(folder))
    if (files.find(name) == files.end()) QFile::remove(QDir(folder).filePath(name));
  for (const auto& [name, bytes] : files) {
    QFile f(QDir(folder).filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }
}

void SetLines(int count, const QString& prefix) {
  FreeDocumentLines();
  for (int i = 1; i <= count; ++i) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = prefix + QString::number(i);
    node->REC.DSCR = QStringLiteral("Articolo di prova %1").arg(i);
    node->REC.QTA1 = i;
    node->REC.PRZ = 12.5;
    AppendDocumentLine(node);
  }
}

bool SaveNew(int number, int lines) {
  Doc().CurrentDocNumber = number;
  ClearDocumentHeader();
  DocHeader().NOMECLIFATT = 7;
  DocHeader().DestFattNom1 = QStringLiteral("Rossi Srl");
  SetLines(lines, QStringLiteral("ART"));
  PrepareNewDocumentKey();
  return SaveCurrentDocument(true);
}

enum Kind { kLinesChanged = 0, kHeaderAlone = 1, kNewDocument = 2 };
constexpr int kInvoices = 1;

// The save of the kind on the company of invoices 1 and 2, and what it reads back as.
bool RunSave(int kind) {
  if (kind == kNewDocument) return SaveNew(3, 20);
  Doc().CurrentDocNumber = 1;
  if (!ReadCurrentDocument()) return false;
  DocHeader().NOMECLIFATT = 9;
  DocHeader().DestFattNom1 = QStringLiteral("Bianchi Nuovo");
  if (kind == kHeaderAlone) return SaveCurrentDocumentHeader();
  SetLines(24, QStringLiteral("NUOVO"));
  return SaveCurrentDocument(false);
}

bool ReadsBackAsSaved(int kind) {
  Doc().CurrentDocNumber = kind == kNewDocument ? 3 : 1;
  if (!ReadCurrentDocument()) return false;
  const int lines = kind == kNewDocument ? 20 : kind == kHeaderAlone ? 20 : 24;
  const int party = kind == kNewDocument ? 7 : 9;
  return DocHeader().NOMECLIFATT == party && CountDocumentLines() == lines;
}

void BM_DocumentSaveSyncs(benchmark::State& state) {
  const int kind = int(state.range(0));
  const bench_support::BenchDocumentsFolder company(kInvoices);
  const QString folder = core::WorkingFolders().DataFolder;
  if (!SaveNew(1, 20) || !SaveNew(2, 20)) {
    state.SkipWithError("the company's invoices could not be saved");
    return;
  }
  const std::map<QString, QByteArray> before = FolderFiles(folder);
  qint64 syncs = 0;
  int fewest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PutBack(folder, before);
    state.ResumeTiming();
    const qint64 start = core::DataSyncCount();
    const bool saved = RunSave(kind);
    syncs += core::DataSyncCount() - start;
    state.PauseTiming();
    if (!saved || QFile::exists(PostingJournalFileName()) || !ReadsBackAsSaved(kind)) {
      state.SkipWithError("the save failed, left its journal or does not read back as saved");
      break;
    }
    // The fewest: the journal and its folder, then each file the save changed, once.
    int changed = 0;
    for (const auto& [name, bytes] : FolderFiles(folder)) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes) ++changed;
    }
    fewest = 2 + changed;
    state.ResumeTiming();
  }
  const double saves = double(state.iterations());
  // Fewer waits than files changed: a file left unsynced when the journal went.
  if (saves > 0 && double(syncs) / saves < fewest) state.SkipWithError("fewer syncs than the save's files");
  if (saves > 0) {
    state.counters["syncs"] = double(syncs) / saves;
    state.counters["fewest_syncs"] = fewest;
    state.counters["ratio"] = double(syncs) / saves / std::max(fewest, 1);
  }
}
BENCHMARK(BM_DocumentSaveSyncs)
    ->ArgName("kind")
    ->Arg(kLinesChanged)
    ->Arg(kHeaderAlone)
    ->Arg(kNewDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
