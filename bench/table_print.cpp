// A list of 200, 2,000 and 20,000 rows printed as a graphic table to PDF, against the least
// work of the same PDF (the same texts drawn row by row on A4 pages by one painter, a line under
// each row, nothing measured); and the same table's column layout and page fitting alone (a
// count pass, which measures every cell and fits every page but draws nothing), against every
// cell's text measured once in its font. Both sides alternate in the same run. Goal: both linear
// in the rows (the ratios flat).
#include "printing/table_print.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/state.h"
#include "printing/print_device.h"
#include "printing/table_print_actions.h"
#include "support/minimal_pdf.h"
#include "support/reference_pair.h"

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

constexpr int kReferenceRowsPerPage = 60;

// Both benchmarks run at three sizes a decade apart, timed by hand (the pair alternates).
void ThreeSizes(benchmark::internal::Benchmark* b) {
  b->Arg(200)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

QString CellText(const QString& cell) { return cell.startsWith(QStringLiteral("<Bold>")) ? cell.mid(6) : cell; }

// The reference PDF: each row's cells drawn at fixed places, a line under the row.
bool ReferenceTablePdf(const printing::TablePrintJob& job, const QString& path) {
  const int rows = int(job.rows.size());
  const int pages = (rows + kReferenceRowsPerPage - 1) / kReferenceRowsPerPage;
  static const int kColumnX[] = {100, 300, 1100, 1600, 2100};
  return bench_support::WriteMinimalPdf(path, pages, [&](QPainter& painter, int page) {
    const int first = page * kReferenceRowsPerPage;
    for (int r = first; r < qMin(rows, first + kReferenceRowsPerPage); ++r) {
      const int y = 150 + (r - first) * 55;
      const QStringList& cells = job.rows.at(r);
      for (int c = 0; c < cells.size() && c < 5; ++c) painter.drawText(kColumnX[c], y, CellText(cells.at(c)));
      painter.drawLine(100, y + 12, 2400, y + 12);
    }
  });
}

void BM_TablePrintToPdf(benchmark::State& state) {
  core::ResetAllState();
  QTemporaryDir folder;
  const printing::TablePrintJob job = ClientsTable(int(state.range(0)));
  const QString path = folder.filePath(QStringLiteral("tabella.pdf"));
  const QString referencePath = folder.filePath(QStringLiteral("riferimento.pdf"));
  bench_support::AlternateWithReference(
      state, {.measured = [&] { return printing::MakeTablePdf(job, path) && QFileInfo(path).size() > 0; },
              .reference = [&] { return ReferenceTablePdf(job, referencePath); }});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TablePrintToPdf)->Apply(ThreeSizes);

// The reference of the layout: every cell's text measured once in its font (bold where marked),
// the widest of each column kept.
int ReferenceColumnWidths(const printing::TablePrintJob& job) {
  const QFont regular(QStringLiteral("Arial"), 9);
  QFont boldFont = regular;
  boldFont.setBold(true);
  const QFontMetrics plain(regular);
  const QFontMetrics bold(boldFont);
  int widths[8] = {};
  for (const QStringList& cells : job.rows)
    for (int c = 0; c < cells.size() && c < 8; ++c) {
      const QString& cell = cells.at(c);
      const bool isBold = cell.startsWith(QStringLiteral("<Bold>"));
      widths[c] = qMax(widths[c], (isBold ? bold : plain).horizontalAdvance(isBold ? cell.mid(6) : cell));
    }
  int total = 0;
  for (const int w : widths) total += w;
  return total;
}

void BM_TableLayoutAndFitting(benchmark::State& state) {
  core::ResetAllState();
  const printing::TablePrintJob job = ClientsTable(int(state.range(0)));
  const QSize page = printing::TablePreviewPageSize(1024, 0, 0);
  int pages = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      pages = printing::CountTablePages(job, page);
                                                      return pages >= 2;
                                                    },
                                                .reference = [&] { return ReferenceColumnWidths(job) > 0; }});
  state.counters["pages"] = pages;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableLayoutAndFitting)->Apply(ThreeSizes);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
