// The print-and-post run over 250, 500 and 1,000 saved invoices: each made into a PDF through the
// default A4 layout and posted to the client's statement, the deadlines and the cash book. Goal:
// linear in the number of invoices (the time per invoice stays flat). The run's pauses between
// posted documents are left out: the clock is fixed, so they pass at once.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QGuiApplication>

#include "accounts/journal_counters.h"
#include "core/clock.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "printing/default_layouts.h"
#include "printing/pdp_layout_file.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"

namespace {

void SaveInvoices(int count) {
  static const double kVat[] = {22};
  for (int n = 1; n <= count; ++n) {
    documents::Doc().CurrentDocKind = 1;
    documents::Doc().CurrentDocYear = 2026;
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    bench_support::AppendVariedDocumentLines(5, 0, kVat);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    h.DGG = 12;
    h.DMM = 12;
    h.DAA = 2026;
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(n);
    h.NOMECLIFATT = 7;
    h.TOT_IMPOSTA = 22;
    h.TOT_FATTURA = 122;
    h.sScadDoc = QStringLiteral("1|31/12/2026|122|");
    documents::Doc().CurrentDocNumber = n;
    documents::PrepareNewDocumentKey();
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 7;
    if (!documents::SaveCurrentDocument(false)) std::abort();
  }
  documents::UpdateLastDocumentNumber();
}

void BM_PdfAndPostInvoices(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    core::ResetAllState();
    core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    bench_support::BenchDocumentsFolder folder(1);
    core::WorkingFolders().ExchangeFolder = core::WorkingFolders().DocumentsFolder;
    core::WorkingFolders().StatementsFolder = core::WorkingFolders().DocumentsFolder;
    core::WorkingFolders().CashBookFolder = core::WorkingFolders().DocumentsFolder;
    accounts::LoadJournalCounters(true);
    storage::PArchivio clients = storage::ClientsArchive();
    clients->NUMARCH = 1;
    clients->DAT.CreatoEC_Ok = true;
    storage::NewElementAtEnd(clients, 7, 1);
    SaveInvoices(count);
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Print});
    printing::PdpLayoutState layout = printing::DefaultLayout();
    printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(posting::CurrentLayoutFile()), layout);
    posting::PrintPostState& s = posting::PrintPost();
    s.selection.severalDocuments = true;
    s.selection.fromNumber = 1;
    s.selection.toNumber = count;
    s.choices.warehouse = false;
    s.choices.statement = s.choices.deadlines = s.choices.cashBook = true;
    s.choices.cashBookLines = entry::ParseCashBookFrameText(QStringLiteral("S|1|EIF01|S|1|EIF02|S|2|EIF03|"));
    state.ResumeTiming();
    if (posting::CreatePdfsForSelection({.layoutFile = posting::CurrentLayoutFile()}).size() != count)
      state.SkipWithError("PDFs missing");
    posting::PrintAndPostDocuments(posting::CurrentLayoutFile(), {.noPrint = true, .post = true});
    state.PauseTiming();
    folder.removeFiles();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PdfAndPostInvoices)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
