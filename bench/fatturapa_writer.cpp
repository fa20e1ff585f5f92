// Writing and validating the FatturaPA file of a shop's invoice with the program's blocks (the
// real header, lines, summaries and payment), at 100, 1,000 and 9,999 lines: four VAT rates
// (one exempt with its nature), discounts, article codes, an order and two delivery notes,
// payment in two instalments to an IBAN. The reference is lxml (bench/fatturapa_lxml.py,
// Debian's python3-lxml) building and serialising the same tree, then parsing and validating
// it against the same schema, run alternately with ours in the same sitting. Goals: writing at
// most a third of lxml's build and serialisation, writing and validation together at most half
// of lxml's, both linear in the lines. The same comparison with the tests' sample blocks is the
// second line.
#include "einvoice/fatturapa_writer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "../tests/einvoice/sample_invoice_blocks.h"
#include "../tests/einvoice/shop_invoice_document.h"
#include "core/allocator_settings.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_summary_check.h"
#include "einvoice/xml_schema_validation.h"
#include "support/reference_pair.h"

using namespace einvoice;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A fresh state and folder, and the current document: a shop's invoice of `lines` lines.
void MakeShopInvoice(const QTemporaryDir& dir, int lines, bool sampleBlocks) {
  invoice_fixture::MakeShopInvoice(dir.path() + QLatin1Char('/'), lines);
  // A company's folder in use was last changed long before (a folder changed within the last
  // second is listed again at each lookup of a name in another case).
  const QByteArray folder = QFile::encodeName(dir.path());
  const struct timespec past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, folder.constData(), past, 0);
  if (sampleBlocks) {
    // The sample blocks read only the lines' plain values and one VAT slot.
    documents::DocHeader().nf_Xml = QStringLiteral("IT01234560017_00A01");
    sample_invoice::UseSampleInvoice();
  }
}

struct Sides {
  double write = 1e9, validate = 1e9, lxmlBuild = 1e9, lxmlValidate = 1e9;
};

// Rounds of `repetitions` of ours then lxml's on the same file; the best of each side.
// Empty text when a side failed (the message).
QString Compare(const QTemporaryDir& dir, int rounds, int repetitions, Sides& sides, qsizetype& fileBytes) {
  const QString schema = ShippedSchemaFile(EInvoiceSchema::Ordinary);
  const QString signature = core::FindShippedFile(QStringLiteral("fatturapa/xmldsig-core-schema.xsd"));
  const QString script = QStringLiteral(BRISOVAL_BENCH_SOURCE_DIR "/fatturapa_lxml.py");
  const QString file = dir.path() + QStringLiteral("/written.xml");
  const documents::Document document = documents::CurrentDocumentValue();
  const XmlWriterContext first = ComposeFatturaPaXml(document, documents::DocParams(), false);
  if (first.errorCount != 0)
    return QStringLiteral("the writer reported errors: ") + first.errors.join(QLatin1Char('|'));
  const QByteArray reference = FatturaPaFileBytes(first.text);
  fileBytes = reference.size();
  const SchemaCheck check = ValidateEInvoiceXml(reference, EInvoiceSchema::Ordinary);
  if (!check.valid()) return QStringLiteral("the invoice is not valid: ") + check.messages.join(QLatin1Char('|'));
  if (!core::WriteFileBytes(file, reference)) return QStringLiteral("cannot save the file for lxml");
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < repetitions; ++i) {
      const auto t0 = Clock::now();
      const QByteArray bytes = FatturaPaFileBytes(ComposeFatturaPaXml(document, documents::DocParams(), false).text);
      const auto t1 = Clock::now();
      const bool valid = ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid();
      const auto t2 = Clock::now();
      if (!valid || bytes != reference) return QStringLiteral("a write differs from the first or is not valid");
      sides.write = std::min(sides.write, Ms(t1 - t0));
      sides.validate = std::min(sides.validate, Ms(t2 - t1));
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script, schema, signature, file, QString::number(repetitions)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
      return QStringLiteral("the lxml reference failed (python3-lxml missing?): ") +
             QString::fromUtf8(python.readAllStandardError());
    const QStringList figures = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    sides.lxmlBuild = std::min(sides.lxmlBuild, figures.value(0).toDouble());
    sides.lxmlValidate = std::min(sides.lxmlValidate, figures.value(1).toDouble());
  }
  return {};
}

void Report(benchmark::State& state, const Sides& s, int lines, qsizetype bytes) {
  state.counters["write_ms"] = s.write;
  state.counters["validate_ms"] = s.validate;
  state.counters["lxml_build_ms"] = s.lxmlBuild;
  state.counters["lxml_validate_ms"] = s.lxmlValidate;
  state.counters["write_ratio"] = s.write / s.lxmlBuild;                                    // goal <= 0.33
  state.counters["total_ratio"] = (s.write + s.validate) / (s.lxmlBuild + s.lxmlValidate);  // goal <= 0.5
  state.counters["write_us_line"] = s.write * 1000 / lines;                                 // linear: flat
  state.counters["validate_us_line"] = s.validate * 1000 / lines;
  state.counters["file_kB"] = double(bytes) / 1024;
}

void RunAgainstLxml(benchmark::State& state, bool sampleBlocks) {
  const int lines = int(state.range(0));
  QTemporaryDir dir;
  MakeShopInvoice(dir, lines, sampleBlocks);
  const int repetitions = lines >= 5000 ? 4 : 10;
  for (auto _ : state) {
    Sides sides;
    qsizetype bytes = 0;
    const QString failure = Compare(dir, 3, repetitions, sides, bytes);
    if (!failure.isEmpty()) {
      static std::string message;  // kept: the benchmark reports it after the run
      message = failure.toStdString();
      state.SkipWithError(message.c_str());
      return;
    }
    state.SetIterationTime((sides.write + sides.validate) / 1000);
    Report(state, sides, lines, bytes);
  }
}

void BM_ProductionBlocksAgainstLxml(benchmark::State& state) { RunAgainstLxml(state, false); }
BENCHMARK(BM_ProductionBlocksAgainstLxml)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(9999)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SampleBlocksAgainstLxml(benchmark::State& state) { RunAgainstLxml(state, true); }
BENCHMARK(BM_SampleBlocksAgainstLxml)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writing alone (compose and the bytes), on the production blocks.
void BM_ComposeFatturaPa(benchmark::State& state) {
  QTemporaryDir dir;
  MakeShopInvoice(dir, int(state.range(0)), false);
  const documents::Document document = documents::CurrentDocumentValue();
  for (auto _ : state)
    benchmark::DoNotOptimize(FatturaPaFileBytes(ComposeFatturaPaXml(document, documents::DocParams(), false).text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComposeFatturaPa)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(9999)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The closing check of the exchange system's sums (every summary against its lines, its tax
// against its rate, the total against the summaries) on the written file, against the compose
// of the same file (the reference): what the check adds to "Crea XML".
void BM_SummaryCheckAgainstCompose(benchmark::State& state) {
  QTemporaryDir dir;
  MakeShopInvoice(dir, int(state.range(0)), false);
  const documents::Document document = documents::CurrentDocumentValue();
  const XmlWriterContext composed = ComposeFatturaPaXml(document, documents::DocParams(), false);
  QByteArray bytes;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&composed] {
                    XmlWriterContext ctx = composed;
                    CheckSummaryArithmetic(ctx);
                    return ctx.errorCount == 0;
                  },
              .reference =
                  [&document, &bytes] {
                    bytes = FatturaPaFileBytes(ComposeFatturaPaXml(document, documents::DocParams(), false).text);
                    return !bytes.isEmpty();
                  }});
}
BENCHMARK(BM_SummaryCheckAgainstCompose)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(9999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole command "Crea XML" on the production blocks: compose, save (synced), validate,
// closing checks.
void BM_WriteFatturaPaXml(benchmark::State& state) {
  QTemporaryDir dir;
  MakeShopInvoice(dir, int(state.range(0)), false);
  const documents::Document document = documents::CurrentDocumentValue();
  for (auto _ : state) {
    if (!WriteFatturaPaXmlOf(document, documents::DocParams(), false) || !FatturaPaWriter().SchemaValid ||
        FatturaPaWriter().errorCount != 0) {
      state.SkipWithError("the file was not written, not valid or had errors");
      return;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteFatturaPaXml)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(9999)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// "Crea XML" against the same command without its closing checks (goal: at most 1.1 times): the
// reference composes the same text, validates its bytes against the schema, names the file and
// writes the bytes to it through the checked write, as the command does before and after its checks.
void BM_WriteFatturaPaXmlAgainstNoClosingCheck(benchmark::State& state) {
  QTemporaryDir dir;
  MakeShopInvoice(dir, int(state.range(0)), false);
  const documents::Document document = documents::CurrentDocumentValue();
  QString path;
  QByteArray written;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&document] {
                    return WriteFatturaPaXmlOf(document, documents::DocParams(), false) &&
                           FatturaPaWriter().SchemaValid && FatturaPaWriter().errorCount == 0;
                  },
              .reference =
                  [&document, &path, &written] {
                    const XmlWriterContext ctx = ComposeFatturaPaXml(document, documents::DocParams(), false);
                    written = FatturaPaFileBytes(ctx.text);
                    FatturaPaWriter().Memo1 = ctx.lines();
                    path = EInvoiceFilePathOf(document.ref, document.head(), false);
                    return ctx.errorCount == 0 && ValidateEInvoiceXml(written, EInvoiceSchema::Ordinary).valid() &&
                           core::WriteFileBytes(path, written);
                  },
              .check =
                  [&path, &written] {
                    QByteArray onDisk;
                    return FatturaPaWriter().FilePath == path && core::ReadFileBytes(path, onDisk) && onDisk == written;
                  }});
}
BENCHMARK(BM_WriteFatturaPaXmlAgainstNoClosingCheck)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(9999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  core::ConfigureAllocator();  // as the program starts
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
