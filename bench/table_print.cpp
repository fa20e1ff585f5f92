// A list of 5,000, 10,000 and 20,000 rows printed as a graphic table to PDF, and the same
// table's column layout and page fitting alone (a count pass, which measures every cell and
// fits every page but draws nothing). Goal: both linear in the rows.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/state.h"
#include "printing/print_device.h"
#include "printing/table_print.h"
#include "printing/table_print_actions.h"

namespace {

printing::TablePrintJob ClientsTable(int rows) {
  printing::TablePrintJob job;
  job.title = QStringLiteral("Elenco clienti");
  job.rows.append({QStringLiteral("N."), QStringLiteral("Ragione sociale"), QStringLiteral("Città"),
                   QStringLiteral("Partita IVA"), QStringLiteral("Fatturato")});
  for (int r = 1; r <= rows; ++r)
    job.rows.append({QString::number(r), QStringLiteral("Cliente di prova %1 S.r.l.").arg(r),
                     r % 3 == 0 ? QStringLiteral("Milano") : QStringLiteral("Reggio nell'Emilia"),
                     QStringLiteral("%1").arg(10000000000LL + r * 7919LL, 11, 10, QLatin1Char('0')),
                     QStringLiteral("<Bold>%1,%2").arg(r * 13 % 100000).arg(r % 100, 2, 10, QLatin1Char('0'))});
  job.lastRow = rows;
  job.alignments = {printing::CellAlignment::Right, printing::CellAlignment::Left, printing::CellAlignment::Left,
                    printing::CellAlignment::Centre, printing::CellAlignment::Right};
  job.gridLines = true;
  return job;
}

void BM_TablePrintToPdf(benchmark::State& state) {
  core::ResetAllState();
  QTemporaryDir folder;
  const printing::TablePrintJob job = ClientsTable(int(state.range(0)));
  for (auto _ : state)
    if (!printing::MakeTablePdf(job, folder.filePath(QStringLiteral("tabella.pdf")))) state.SkipWithError("not printed");
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TablePrintToPdf)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TableLayoutAndFitting(benchmark::State& state) {
  core::ResetAllState();
  const printing::TablePrintJob job = ClientsTable(int(state.range(0)));
  const QSize page = printing::TablePreviewPageSize(1024, 0, 0);
  int pages = 0;
  for (auto _ : state) {
    pages = printing::CountTablePages(job, page);
    if (pages < 2) state.SkipWithError("not counted");
  }
  state.counters["pages"] = pages;
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableLayoutAndFitting)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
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
