// Reading a received FatturaPA invoice of 100 / 1,000 / 10,000 lines (four VAT rates, varied
// quantities, prices and discounts) into a document value, as the import does
// (the tree, then every header, line and payment value read back by its path), against a
// reference in the same run and alternating with it: libxml2 parsing the same bytes and every
// element's name and text made a QString, which the reader cannot do with less. Goal: linear
// (no walk of the siblings from the first per line), at most 6 times the reference. Saving the
// document read is timed beside it.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>

#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader.h"
#include "storage/archive_types.h"
#include "support/bench_documents_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The text depends on the line count alone, so each run parses the same bytes. The sums are kept
// while the lines are written, so the summaries and the payment agree with the lines above them.
QByteArray InvoiceOfLines(int lines) {
  QByteArray x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronica versione=\"FPR12\" "
      "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"><FatturaElettronicaHeader>"
      "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>09876540015</IdCodice></IdTrasmittente>"
      "<ProgressivoInvio>1</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
      "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione><CedentePrestatore><DatiAnagrafici>"
      "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876540015</IdCodice></IdFiscaleIVA><Anagrafica>"
      "<Denominazione>Forniture Rossi S.r.l.</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale>"
      "</DatiAnagrafici><Sede><Indirizzo>Via Roma 1</Indirizzo><CAP>41121</CAP><Comune>Modena</Comune>"
      "<Nazione>IT</Nazione></Sede></CedentePrestatore><CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA>"
      "<IdPaese>IT</IdPaese><IdCodice>01234560017</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Bianchi"
      "</Denominazione></Anagrafica></DatiAnagrafici></CessionarioCommittente></FatturaElettronicaHeader>"
      "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
      "<Divisa>EUR</Divisa><Data>2026-03-15</Data><Numero>FT-1</Numero></DatiGeneraliDocumento></DatiGenerali>"
      "<DatiBeniServizi>";
  // The lines vary as a shop's do: four VAT rates in turn (one exempt, with its nature),
  // quantities 1 to 7, prices in 13 steps, every third line 10 % off; one summary per rate.
  struct Rate {
    // The rate stands twice, as the text written to the XML and as the number the tax is computed
    // with; the two must agree. A null nature leaves out both Natura and RiferimentoNormativo.
    const char* rate;
    double percent;
    const char* nature;
    // Sum of the line totals at this rate, in whole cents so that thousands of additions gather no
    // rounding error.
    qint64 cents = 0;
  };
  Rate rates[] = {{"22.00", 22, nullptr}, {"10.00", 10, nullptr}, {"4.00", 4, nullptr}, {"0.00", 0, "N2.2"}};
  // 315 gives "3.15": QByteArray::number writes a dot whatever the locale, as the XML needs.
  const auto money = [](qint64 cents) { return QByteArray::number(double(cents) / 100, 'f', 2); };
  for (int i = 1; i <= lines; ++i) {
    Rate& r = rates[i % 4];
    const int quantity = 1 + i % 7;
    const qint64 priceCents = 315 + (i % 13) * 170;
    const bool discounted = i % 3 == 0;
    const qint64 totalCents = (quantity * priceCents * (discounted ? 90 : 100) + 50) / 100;
    r.cents += totalCents;
    x += "<DettaglioLinee><NumeroLinea>" + QByteArray::number(i) +
         "</NumeroLinea><CodiceArticolo><CodiceTipo>INTERNO</CodiceTipo><CodiceValore>ART" + QByteArray::number(i) +
         "</CodiceValore></CodiceArticolo><Descrizione>Articolo di prova numero " + QByteArray::number(i) +
         "</Descrizione><Quantita>" + QByteArray::number(quantity) +
         ".00</Quantita><UnitaMisura>PZ</UnitaMisura>"
         "<PrezzoUnitario>" +
         money(priceCents) + "</PrezzoUnitario>" +
         (discounted ? QByteArray("<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale>"
                                  "</ScontoMaggiorazione>")
                     : QByteArray()) +
         "<PrezzoTotale>" + money(totalCents) + "</PrezzoTotale><AliquotaIVA>" + r.rate + "</AliquotaIVA>" +
         (r.nature ? "<Natura>" + QByteArray(r.nature) + "</Natura>" : QByteArray()) + "</DettaglioLinee>";
  }
  qint64 totalCents = 0;
  for (const Rate& r : rates) {
    // With fewer than four lines some rates have no line, and they get no summary.
    if (r.cents == 0) continue;
    // Half a cent is added before the cut to an integer, which rounds rightly because the sums are
    // never negative. With four lines the 22.00 rate holds 4975 cents, its tax is 1094.5 and
    // becomes 1095.
    const qint64 taxCents = qint64(double(r.cents) * r.percent / 100 + 0.5);
    totalCents += r.cents + taxCents;
    x += "<DatiRiepilogo><AliquotaIVA>" + QByteArray(r.rate) + "</AliquotaIVA>" +
         (r.nature ? "<Natura>" + QByteArray(r.nature) + "</Natura>" : QByteArray()) + "<ImponibileImporto>" +
         money(r.cents) + "</ImponibileImporto><Imposta>" + money(taxCents) + "</Imposta>" +
         (r.nature ? QByteArray("<RiferimentoNormativo>Art. 15</RiferimentoNormativo>") : QByteArray()) +
         "</DatiRiepilogo>";
  }
  // The single instalment is the sum of all taxable amounts and their taxes as already rounded, so
  // it equals the summaries to the cent.
  x += "</DatiBeniServizi><DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento>"
       "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-04-30"
       "</DataScadenzaPagamento><ImportoPagamento>" +
       money(totalCents) +
       "</ImportoPagamento></DettaglioPagamento></DatiPagamento></FatturaElettronicaBody></p:FatturaElettronica>";
  return x;
}

// The reference: the same bytes parsed, every element's name and text turned into QStrings.
qsizetype ReferenceRead(const QByteArray& bytes) {
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  qsizetype total = 0;
  // Nodes still to be visited. A stack in place of recursion; siblings come off it last first,
  // which does not matter because only sizes are added up.
  std::vector<const xmlNode*> stack{xmlDocGetRootElement(doc)};
  while (!stack.empty()) {
    const xmlNode* n = stack.back();
    stack.pop_back();
    for (const xmlNode* c = n->children; c; c = c->next) {
      if (c->type == XML_ELEMENT_NODE) {
        stack.push_back(c);
        // The size enters the returned total, which the benchmark hands to DoNotOptimize, so the
        // conversion cannot be dropped as unused work.
        total += QString::fromUtf8(reinterpret_cast<const char*>(c->name)).size();
      } else if (c->type == XML_TEXT_NODE && c->content) {
        total += QString::fromUtf8(reinterpret_cast<const char*>(c->content)).size();
      }
    }
  }
  xmlFreeDoc(doc);
  return total;
}

// A purchase invoice of 2026, book A, by its kind's parameters.
struct ImportTarget {
  documents::Document document;
  documents::DocumentParameters parameters = documents::ReadDocumentParametersOf(5, 0);
  // The number stays 0 for reading; the save benchmark sets it before it saves.
  ImportTarget() { document.ref = {.kind = 5, .year = 2026, .series = 0, .number = 0}; }
};

// The tree is not passed between the two calls, so the load must come directly before the read.
// The target is reused by later iterations, and the exact line count fails the run both when lines
// are lost and when earlier ones remain.
bool ReadInvoice(const QByteArray& bytes, int lines, ImportTarget& target) {
  if (!exchange::LoadXmlBytesIntoTree(bytes, QStringLiteral("IT09876540015_00001.xml"))) return false;
  const exchange::EInvoiceReadResult r =
      exchange::ReadEInvoiceInto(target.document, target.parameters, storage::SuppliersArchive(),
                                 QStringLiteral("IT09876540015_00001.xml"), false, {.importYear = 2026});
  return r.read && target.document.lines.count() == lines;
}

// Reference and reader run back to back in each iteration, so a slow spell of the machine weighs
// on both sides of the ratio. The bytes are built once, outside the timed part.
void BM_ReadEInvoiceAgainstReference(benchmark::State& state) {
  const bench_support::BenchDocumentsFolder company(5);
  const int lines = int(state.range(0));
  const QByteArray bytes = InvoiceOfLines(lines);
  ImportTarget target;
  double reader = 0, reference = 0;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    benchmark::DoNotOptimize(ReferenceRead(bytes));
    const Clock::time_point b = Clock::now();
    if (!ReadInvoice(bytes, lines, target)) {
      state.SkipWithError("read failed");
      break;
    }
    const Clock::time_point c = Clock::now();
    reference += std::chrono::duration<double>(b - a).count();
    reader += std::chrono::duration<double>(c - b).count();
    // Only the reader's share is reported as the iteration's time; the reference shows in the
    // ratio alone.
    state.SetIterationTime(std::chrono::duration<double>(c - b).count());
  }
  // A ratio of summed times, so long iterations weigh more than short ones. The guard covers a run
  // without any completed iteration.
  state.counters["ratio_to_reference"] = reference > 0 ? reader / reference : 0;
  // Seconds to microseconds per line: 0.5 s over 10 iterations of 1,000 lines gives 50. Linear
  // reading keeps this figure flat across the sizes.
  state.counters["us_per_line"] = state.iterations() ? reader / double(state.iterations()) / lines * 1e6 : 0;
  state.SetComplexityN(state.range(0));
}
// UseManualTime makes the library take the time set in the loop; without it the reference would be
// counted too.
BENCHMARK(BM_ReadEInvoiceAgainstReference)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Removing the files and reading the invoice again happen with the clock paused, so each iteration
// times the save of a newly read document numbered 1.
void BM_SaveImportedEInvoice(benchmark::State& state) {
  const bench_support::BenchDocumentsFolder company(5);
  const int lines = int(state.range(0));
  const QByteArray bytes = InvoiceOfLines(lines);
  ImportTarget target;
  for (auto _ : state) {
    state.PauseTiming();
    company.removeFiles();
    const bool read = ReadInvoice(bytes, lines, target);
    target.document.ref.number = 1;
    state.ResumeTiming();
    // The read's result is tested here, after the clock resumes, so one exit serves both failures;
    // a failed read is never saved.
    if (!read || !documents::SaveNewDocumentOf(target.document, target.parameters)) {
      state.SkipWithError("read or save failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
// No manual time here: the library's own clock runs, less the paused parts.
BENCHMARK(BM_SaveImportedEInvoice)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's own main, which sets up nothing of the program before the benchmarks run.
BENCHMARK_MAIN();
