// An invoice of 250, 500 and 1,000 lines printed to PDF through the default A4 layout. Goal:
// linear in the number of lines (the time per line stays flat), and font attributes set on the
// device only when they change (the "font changes" counter, per line, stays small and flat).
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "printing/default_layouts.h"
#include "printing/document_print_engine.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"

namespace {

void BM_PrintInvoiceToPdf(benchmark::State& state) {
  core::ResetAllState();
  bench_support::BenchDocumentsFolder folder(1);
  printing::PdpLayoutState layout = printing::DefaultLayout();
  printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura.Pdp")), layout);
  static const double kVat[] = {22, 10};
  bench_support::AppendVariedDocumentLines(int(state.range(0)), 0, kVat);
  printing::PrintRun().PdfFileName = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("fattura.pdf"));
  int fontChanges = 0;
  for (auto _ : state) {
    printing::PrintRun().FontChanges = 0;
    const printing::PrintOutcome outcome = printing::PrintDocumentWithLayout(
        {.layoutName = QStringLiteral("Fattura.Pdp"), .device = printing::PrintDeviceKind::Pdf, .showMessages = false});
    if (outcome != printing::PrintOutcome::Printed) state.SkipWithError("not printed");
    fontChanges = printing::PrintRun().FontChanges;
  }
  state.counters["font changes per line"] = double(fontChanges) / double(state.range(0));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintInvoiceToPdf)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
