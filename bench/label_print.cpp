// 2,500, 5,000 and 10,000 labels of a 3 x 8 sheet printed to PDF, each with two texts and a
// Code 128 item barcode. Goal: linear in the number of labels (the time per label stays flat).
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/state.h"
#include "printing/label_print_run.h"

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
  const QList<printing::LabelSubject> subjects(int(state.range(0)));
  const printing::LabelRunOptions options;
  for (auto _ : state) {
    std::unique_ptr<printing::PrintDevice> device = printing::MakePdfDevice(folder.filePath(QStringLiteral("etichette.pdf")));
    if (!device->begin(false) || !printing::RenderLabels(m, options, subjects, *device, false) || !device->end())
      state.SkipWithError("not printed");
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintLabelsToPdf)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
