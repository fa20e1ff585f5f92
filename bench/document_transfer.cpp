// Transferring delivery notes of 20 lines into invoices, four notes of a client to an invoice,
// by number of notes (goal: linear).
#include "documents/document_transfer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/custom_parameters_state.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/archive_types.h"

namespace {

using namespace documents;

struct Company {
  QTemporaryDir dir;
  Company() {
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dir.path() + QLatin1Char('/');
    wf.DocumentsFolder = wf.ServerFolder = wf.DataFolder;
    storage::ClientsArchive()->NUMARCH = 1;
  }
  void removeFiles() {
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      QFile::remove(dir.path() + QLatin1Char('/') + name);
  }
};

// Delivery notes 1..n of 2026, series A, 20 lines each, for n / 4 clients.
bool MakeDeliveryNotes(int n) {
  DocumentState& d = Doc();
  d.CurrentDocKind = 2;
  d.CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  for (int number = 1; number <= n; ++number) {
    d.CurrentDocNumber = number;
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = 100 + number % qMax(1, n / 4);
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(h.NOMECLIFATT);
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = 10;
    h.DMM = 11;
    h.DAA = 2026;
    FreeDocumentLines();
    for (int i = 0; i < 20; ++i) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = QStringLiteral("ART%1").arg(i);
      node->REC.DSCR = QStringLiteral("Articolo di prova numero %1").arg(i);
      node->REC.QTA1 = i + 1;
      node->REC.PRZ = 12.5;
      AppendDocumentLine(node);
    }
    PrepareNewDocumentKey();
    if (!SaveCurrentDocument(true)) return false;
  }
  return true;
}

void BM_TransferDeliveryNotes(benchmark::State& state) {
  Company company;
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    company.removeFiles();
    if (!MakeDeliveryNotes(n)) {
      state.SkipWithError("delivery notes not saved");
      break;
    }
    TransferSettings s;
    s.mode = 5;
    s.year = 2026;
    s.fromNumber = 1;
    s.toNumber = n;
    s.group = true;
    s.startNumber = 1;
    s.newDay = 30;
    s.newMonth = 11;
    s.newYear = 2026;
    state.ResumeTiming();
    if (!ExecuteDocumentTransfer(s, false) || DocumentTransfer().LastGenerated != n / 4) {
      state.SkipWithError("transfer failed");
      break;
    }
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TransferDeliveryNotes)
    ->RangeMultiplier(2)
    ->Range(125, 1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
