// 100, 1,000 and 10,000 labels of a 3 x 8 sheet printed to PDF, each with two texts and a
// Code 128 item barcode, against the least work of the same sheets in the same run: one painter
// on A4 drawing each label's two texts and its bars (102 filled rectangles, as many as the
// Code 128 of the second text has) at fixed places. Goal: linear in the number of labels (the
// ratio flat).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/state.h"
#include "printing/label_print_run.h"
#include "support/minimal_pdf.h"
#include "support/reference_pair.h"

namespace {

void BM_PrintLabelsToPdf(benchmark::State& state) {
  core::ResetAllState();
  QTemporaryDir folder;
  printing::ResetLabelParameters();
  printing::LabelSheetModel& m = printing::LabelSheet();
  m.ConstantTexts[1] = QStringLiteral("Etichetta di prova");
  m.ConstantItems[1] = {QStringLiteral("Arial"), 60, 1, 10, 0, 3, 6};
  m.ConstantTexts[2] = QStringLiteral("Via Roma 12 - 20121 Milano (MI)");
  m.ConstantItems[2] = {QStringLiteral("Arial"), 40, 0, 9, 0, 3, 12};
  m.ConstantItems[2].hCodBar = 10;
  m.ConstantItems[2].xCodBar = 3;
  m.ConstantItems[2].yCodBar = 18;
  const int labels = int(state.range(0));
  const QList<printing::LabelSubject> subjects(labels);
  const printing::LabelRunOptions options;
  const QString path = folder.filePath(QStringLiteral("etichette.pdf"));
  const auto reference = [&] {
    constexpr int kPerSheet = 24;
    return bench_support::WriteMinimalPdf(folder.filePath(QStringLiteral("riferimento.pdf")),
                                          (labels + kPerSheet - 1) / kPerSheet, [&](QPainter& painter, int page) {
                                            for (int i = page * kPerSheet; i < qMin(labels, (page + 1) * kPerSheet);
                                                 ++i) {
                                              const int x = 60 + (i % 3) * 820;
                                              const int y = 80 + (i % kPerSheet / 3) * 430;
                                              painter.drawText(x, y + 60, m.ConstantTexts[1]);
                                              painter.drawText(x, y + 140, m.ConstantTexts[2]);
                                              for (int bar = 0; bar < 102; ++bar)
                                                painter.fillRect(x + bar * 5, y + 210, 1 + bar % 4, 110, Qt::black);
                                            }
                                          });
  };
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&] {
                    std::unique_ptr<printing::PrintDevice> device = printing::MakePdfDevice(path);
                    return device->begin(false) && printing::RenderLabels(m, options, subjects, *device, false) &&
                           device->end() && QFileInfo(path).size() > 0;
                  },
              .reference = reference});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintLabelsToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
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
