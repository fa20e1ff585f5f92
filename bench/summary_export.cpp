// The summary export of 100 / 1,000 / 10,000 invoices (each document read whole, its party looked
// up, three fields formatted and the file written whole), by number of documents, against the
// least work of the same file in the same run, alternating: each invoice's header record read
// (one pread) and unpacked, three of its fields written as a line, the text written whole through
// the checked write. Both files are removed between runs, so both sides write. Goal: linear (the
// ratio flat).
#include "summaries/summary_export.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "support/bench_documents_folder.h"
#include "support/invoice_year.h"
#include "support/reference_pair.h"

namespace {

void BM_ExportOfDocuments(benchmark::State& state) {
  bench_support::BenchDocumentsFolder folder(1);
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  const int count = int(state.range(0));
  if (!bench_support::WriteInvoiceYear(count)) {
    state.SkipWithError("the document files could not be written");
    return;
  }
  summaries::SummaryExportLayout layout = summaries::NewExportLayout(0);
  layout.fileName = QStringLiteral("bench_export");
  layout.delimiter = 3;
  const int rows[][2] = {{1, 1}, {1, 9}, {3, 15}};
  for (int i = 0; i < 3; ++i) {
    QStringList& cells = layout.tables[rows[i][0] - 1][rows[i][1]];
    cells[summaries::kExpPos] = QString::number(i + 1);
    cells[summaries::kExpExport] = QStringLiteral("S");
  }
  QList<summaries::SummaryDocumentRef> refs;
  for (int n = 1; n <= count; ++n) refs.append({n, 0, 2026});
  QTemporaryDir scratch;
  const QString referencePath = scratch.filePath(QStringLiteral("riferimento.txt"));
  const auto reference = [&] {
    bench_support::InvoiceHeaderReader headers;
    QStringList lines;
    for (const summaries::SummaryDocumentRef& ref : refs) {
      if (!headers.read(ref.number - 1)) return false;
      const documents::FileRec_TestFatt2v h = documents::UnpackHeaderRecord(headers.bytes());
      lines.append(QString::number(h.REC.NumDoc) + u';' +
                   QStringLiteral("%1/%2/%3").arg(h.REC.DGG).arg(h.REC.DMM).arg(h.REC.DAA) + u';' +
                   QString::number(h.REC.TOT_FATTURA, 'f', 2));
    }
    return core::WriteFileBytes(referencePath, core::TextLinesBytes(lines));
  };
  QString exportPath;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      const summaries::ExportRunResult r =
                                                          summaries::RunSummaryExport(layout, refs, {});
                                                      exportPath = r.path;
                                                      return r.written && r.records == count;
                                                    },
                                                .reference = reference,
                                                .between =
                                                    [&] {
                                                      QFile::remove(exportPath);
                                                      QFile::remove(referencePath);
                                                    }});
  state.counters["us_document"] = state.counters["ms"] * 1e3 / count;
  state.SetComplexityN(count);
  folder.removeFiles();
}
BENCHMARK(BM_ExportOfDocuments)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
