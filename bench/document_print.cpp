// An invoice of 100, 1,000 and 10,000 lines printed to PDF through the default A4 layout,
// against a minimal QPdfWriter loop that draws the same pages (the frame, the column titles and
// every line's texts in the layout's columns, the totals on the last page), measured alternately
// in the same run. Goal: at most 2 times the loop at every size, linear in the lines; font
// attributes set on the device only when they change ("font changes per line" small and flat).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>

#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_totals.h"
#include "printing/default_layouts.h"
#include "printing/document_print_engine.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"

namespace {

// The thread's CPU time: on a shared machine the wall time also holds the waits for a core and
// the disk's syncs, which both sides share.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The lines a page of the layout holds: from the band's start + 3 while 0.9 of a pitch fits.
int LinesPerPage(const printing::PdpLayoutState& l) {
  const double first = l.DetailStartY + 3;
  return int(std::floor((l.DetailEndY - 0.9 * l.DetailPitch - first) / l.DetailPitch)) + 1;
}

QString Amount(double value) { return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The reference: the same pages drawn straight on a QPdfWriter, written through the same
// checked write as the engine's PDF.
bool ReferencePdf(const printing::PdpLayoutState& l, const QString& file) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(96);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p;
  if (!p.begin(&writer)) return false;
  const double scale = writer.width() / double(l.SheetWidth);
  // A text at its placement: left-aligned at x1, or ending at x1 + width when right-aligned,
  // on the line's baseline (the cheapest drawing call, the text measured only where needed).
  const auto draw = [&](const printing::RecParDoc2& f, double y, const QString& text, bool right) {
    double x = f.x1 * scale;
    if (right) x += f.Lung1 * scale - p.fontMetrics().horizontalAdvance(text);
    p.drawText(QPointF(x, (y + 1.2) * scale), text);
  };
  QFont plain(QStringLiteral("Arial"), 9), bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  const auto frame = [&] {
    for (const printing::LayoutShape& s : l.Shapes)
      if (s.Kind == 1)
        p.drawRect(QRectF(QPointF(s.X1, s.Y1) * scale, QPointF(s.X2, s.Y2) * scale));
      else if (s.Kind == 2)
        p.drawLine(QPointF(s.X1, s.Y1) * scale, QPointF(s.X2, s.Y2) * scale);
    p.setFont(bold);
    for (int n = 1; n <= printing::kWideSectionCount; ++n)
      if (l.ConstantFields[n].isActive()) draw(l.ConstantFields[n], l.ConstantFields[n].y1, l.ConstantTexts[n], false);
    p.setFont(plain);
  };
  const int perPage = LinesPerPage(l);
  int onPage = 0;
  double y = l.DetailStartY + 3;
  frame();
  const int columns[] = {1, 2, 3, 5, 19, 6, 9};
  for (const documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc) {
    if (onPage == perPage) {
      if (!writer.newPage()) return false;
      frame();
      onPage = 0;
      y = l.DetailStartY + 3;
    }
    const documents::Rec_DettFatt2v& r = line->REC;
    const double net = r.PRZ * (1 - r.SC1 / 100);
    const QString texts[] = {r.CODART,
                             r.DSCR,
                             QString::number(r.QTA1),
                             Amount(r.PRZ),
                             r.SC1 != 0 ? QString::number(r.SC1) : QString(),
                             QString::number(r.IVA3),
                             Amount(net * r.QTA1)};
    for (int c = 0; c < 7; ++c)
      if (l.DetailFields[columns[c]].isActive()) draw(l.DetailFields[columns[c]], y, texts[c], c >= 2);
    y += l.DetailPitch;
    ++onPage;
  }
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  for (int n = 1; n <= 15; ++n)
    if (l.TotalFields[n].isActive()) draw(l.TotalFields[n], l.TotalFields[n].y1, Amount(h.TOT_FATTURA), true);
  if (!p.end()) return false;
  buffer.close();
  return core::WriteFileBytes(file, buffer.data());
}

void BM_PrintInvoiceToPdf(benchmark::State& state) {
  core::ResetAllState();
  bench_support::BenchDocumentsFolder folder(1);
  printing::PdpLayoutState layout = printing::DefaultLayout();
  printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Fattura.Pdp")), layout);
  static const double kVat[] = {22, 10};
  bench_support::AppendVariedDocumentLines(int(state.range(0)), 0, kVat);
  documents::RecalculateDocumentTotals();
  printing::PrintRun().PdfFileName = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("fattura.pdf"));
  const QString referenceFile = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("riferimento.pdf"));
  int fontChanges = 0;
  double ours = 0, reference = 0;
  for (auto _ : state) {
    printing::PrintRun().FontChanges = 0;
    double start = CpuSeconds();
    const printing::PrintOutcome outcome = printing::PrintDocumentWithLayout(
        {.layoutName = QStringLiteral("Fattura.Pdp"), .device = printing::PrintDeviceKind::Pdf, .showMessages = false});
    ours += CpuSeconds() - start;
    if (outcome != printing::PrintOutcome::Printed) state.SkipWithError("not printed");
    fontChanges = printing::PrintRun().FontChanges;
    start = CpuSeconds();
    if (!ReferencePdf(layout, referenceFile)) state.SkipWithError("reference not written");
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
