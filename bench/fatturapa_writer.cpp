// Writing and validating the FatturaPA file of an invoice of 125 to 2,000 lines, with the
// sample blocks of the tests (each line's number, description, quantity, prices and VAT). Goals: linear in the
// lines; at 1,000 lines, writing at most a third of the time lxml takes to build and serialise
// the same invoice (bench/fatturapa_lxml.py, Debian's python3-lxml), writing and validation
// together at most half of lxml's build, serialisation and validation.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "core/custom_parameters.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/xml_schema_validation.h"
#include "masters/municipalities.h"
#include "../tests/einvoice/sample_invoice_blocks.h"

using namespace einvoice;

namespace {

// The invoice of `lines` lines, the blocks and a fresh e-invoice folder.
void MakeInvoice(const QTemporaryDir& dir, int lines) {
  core::ResetAllState();
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = dir.path() + QLatin1Char('/');
  wf.DocumentsFolder = wf.ServerFolder = wf.DataFolder;
  wf.EInvoiceFolder = wf.DataFolder;
  core::ReferenceDateGlobals().EInvoiceRulesLevel = 2;
  using namespace documents;
  Doc().CurrentDocKind = 1;
  Doc().CurrentDocYear = 2026;
  Doc().CurrentDocNumber = 1;
  SetCurrentSeriesIndex(0);
  Rec_TestFatt2v& h = DocHeader();
  double taxable = 0;
  for (int i = 0; i < lines; ++i) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i % 500);
    node->REC.DSCR = QStringLiteral("Articolo %1 & <accessori> per l'università").arg(i);
    node->REC.QTA1 = 1 + i % 7;
    node->REC.PRZ = 3.15 + (i % 13) * 1.7;
    node->REC.IVA3 = 22;
    taxable += node->REC.QTA1 * node->REC.PRZ;
    AppendDocumentLine(node);
  }
  h.TOTALI_IMP[1] = taxable;
  h.ALQ_IVA[1] = 22;
  h.nf_Xml = QStringLiteral("IT01234560017_00A01");
  sample_invoice::UseSampleInvoice();
}

void BM_ComposeFatturaPa(benchmark::State& state) {
  QTemporaryDir dir;
  MakeInvoice(dir, int(state.range(0)));
  qsizetype size = 0;
  for (auto _ : state) {
    const XmlWriterContext ctx = ComposeFatturaPaXml(false);
    size = FatturaPaFileBytes(ctx.text).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["file_bytes"] = double(size);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComposeFatturaPa)->RangeMultiplier(2)->Range(125, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ValidateFatturaPa(benchmark::State& state) {
  QTemporaryDir dir;
  MakeInvoice(dir, int(state.range(0)));
  const QByteArray bytes = FatturaPaFileBytes(ComposeFatturaPaXml(false).text);
  if (!ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid()) {
    state.SkipWithError("the invoice is not valid");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ValidateFatturaPa)->RangeMultiplier(2)->Range(125, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The whole command: compose, save, validate, closing checks.
void BM_WriteFatturaPaXml(benchmark::State& state) {
  QTemporaryDir dir;
  MakeInvoice(dir, int(state.range(0)));
  for (auto _ : state) {
    if (!WriteFatturaPaXml(false) || !FatturaPaWriter().SchemaValid) {
      state.SkipWithError("the file was not written or not valid");
      return;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteFatturaPaXml)->RangeMultiplier(2)->Range(125, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Against lxml at 1,000 lines: the best of 20 runs of each side, the reference run between ours.
void BM_AgainstLxml(benchmark::State& state) {
  constexpr int kLines = 1000;
  QTemporaryDir dir;
  MakeInvoice(dir, kLines);
  const QString schema = ShippedSchemaFile(EInvoiceSchema::Ordinary);
  const QString signature = masters::FindShippedFile(QStringLiteral("fatturapa/xmldsig-core-schema.xsd"));
  const QString script = QStringLiteral(BRISOVAL_BENCH_SOURCE_DIR "/fatturapa_lxml.py");
  for (auto _ : state) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script, schema, signature, QString::number(kLines), QStringLiteral("20")});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
      state.SkipWithError("the lxml reference did not run (python3-lxml missing?)");
      return;
    }
    const QStringList reference = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    const double lxmlBuild = reference.value(0).toDouble();
    const double lxmlValidate = reference.value(1).toDouble();
    double write = 1e9, validate = 1e9;
    for (int i = 0; i < 20; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const QByteArray bytes = FatturaPaFileBytes(ComposeFatturaPaXml(false).text);
      const auto t1 = std::chrono::steady_clock::now();
      const bool valid = ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid();
      const auto t2 = std::chrono::steady_clock::now();
      if (!valid) {
        state.SkipWithError("the invoice is not valid");
        return;
      }
      write = std::min(write, std::chrono::duration<double, std::milli>(t1 - t0).count());
      validate = std::min(validate, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["write_ms"] = write;
    state.counters["validate_ms"] = validate;
    state.counters["lxml_build_ms"] = lxmlBuild;
    state.counters["lxml_validate_ms"] = lxmlValidate;
    state.counters["write_ratio"] = write / lxmlBuild;                                  // goal <= 0.33
    state.counters["total_ratio"] = (write + validate) / (lxmlBuild + lxmlValidate);  // goal <= 0.5
  }
}
BENCHMARK(BM_AgainstLxml)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
