// An invoice of 100, 1,000 and 10,000 lines printed to PDF through the default A4 layout,
// against a minimal QPdfWriter loop that draws the same pages (the frame, the column titles and
// the header's texts, every line's texts in the layout's columns, the totals on the last page;
// `support/reference_invoice_pdf.h`), measured alternately
// in the same run. Goal: at most 2 times the loop at every size, linear in the lines; font
// attributes set on the device only when they change ("font changes per line" small and flat).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <ctime>
#include <vector>

#include "core/letterhead.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "printing/default_layouts.h"
#include "printing/document_print_engine.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "support/reference_invoice_pdf.h"

namespace {

// The thread's CPU time: on a shared machine the wall time also holds the waits for a core and
// the disk's syncs, which both sides share.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_PrintInvoiceToPdf(benchmark::State& state) {
  core::ResetAllState();
  bench_support::BenchDocumentsFolder folder(1);
  // A company's letterhead, as the default layout's constants print it on every page.
  const char* const kLetterhead[] = {"Ferramenta Rossi S.r.l.",  "Via Garibaldi 12", "40121 Bologna (BO)",
                                     "P.IVA 01234567897",        "Tel. 051 123456",  "info@ferramentarossi.example",
                                     "Cap. soc. 10.000,00 i.v.", "REA BO-123456"};
  for (std::size_t k = 0; k < std::size(kLetterhead); ++k)
    core::Letterhead().UserDataLines[k] = QString::fromUtf8(kLetterhead[k]);
  printing::PdpLayoutState layout = printing::DefaultLayout();
  printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura.Pdp")), layout);
  static const double kVat[] = {22, 10};
  bench_support::AppendVariedDocumentLines(int(state.range(0)), 0, kVat);
  documents::RecalculateDocumentTotals();
  printing::PrintRun().PdfFileName = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("fattura.pdf"));
  const QString referenceFile = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("riferimento.pdf"));
  std::vector<documents::Rec_DettFatt2v> lines;
  for (const documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
    lines.push_back(line->REC);
  const documents::Document document = documents::CurrentDocumentValue();
  int fontChanges = 0;
  double ours = 0, reference = 0;
  for (auto _ : state) {
    printing::PrintRun().FontChanges = 0;
    double start = CpuSeconds();
    const printing::PrintOutcome outcome = printing::PrintDocumentWithLayout(
        document,
        {.layoutName = QStringLiteral("Fattura.Pdp"), .device = printing::PrintDeviceKind::Pdf, .showMessages = false});
    ours += CpuSeconds() - start;
    if (outcome != printing::PrintOutcome::Printed) state.SkipWithError("not printed");
    fontChanges = printing::PrintRun().FontChanges;
    start = CpuSeconds();
    if (bench_support::WriteReferenceInvoicePdf(layout, documents::DocHeader(), lines, referenceFile) == 0)
      state.SkipWithError("reference not written");
    reference += CpuSeconds() - start;
  }
  state.counters["font changes per line"] = double(fontChanges) / double(state.range(0));
  state.counters["cpu_ms"] = 1000 * ours / double(state.iterations());
  state.counters["reference_cpu_ms"] = 1000 * reference / double(state.iterations());
  state.counters["ratio"] = reference > 0 ? ours / reference : 0;
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintInvoiceToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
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
