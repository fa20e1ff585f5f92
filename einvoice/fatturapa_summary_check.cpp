// The exchange system's arithmetic of a written file: summaries against lines and fund
// contributions, tax against rate, total against summaries.
#include "einvoice/fatturapa_summary_check.h"

#include <QMap>
#include <QXmlStreamReader>
#include <cmath>

#include "documents/document_records.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

namespace einvoice {

namespace fatturapa_summary_check {

// A cent, and what a binary fraction adds to it: the file's amounts are written to the cent.
constexpr double kCent = 0.01 + 1e-6;

// A block of the file with the values directly inside it.
using Values = QMap<QString, QString>;
struct Blocks {
  QList<Values> lines, funds, summaries;
  Values general;  // DatiGeneraliDocumento
};

// The blocks by name; DatiCassaPrevidenziale lies inside DatiGeneraliDocumento, so the blocks
// open are kept as a stack.
Blocks ReadBlocks(const QString& text) {
  Blocks blocks;
  QXmlStreamReader reader(text);
  struct Open {
    Values* values;
    int depth;
  };
  QList<Open> open;
  int depth = 0;
  QString leaf;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      ++depth;
      leaf = reader.name().toString();
      QList<Values>* list = leaf == QLatin1String("DettaglioLinee")           ? &blocks.lines
                            : leaf == QLatin1String("DatiCassaPrevidenziale") ? &blocks.funds
                            : leaf == QLatin1String("DatiRiepilogo")          ? &blocks.summaries
                                                                              : nullptr;
      if (list != nullptr) {
        list->append(Values());
        open.append({&list->last(), depth});
      } else if (leaf == QLatin1String("DatiGeneraliDocumento")) {
        open.append({&blocks.general, depth});
      }
    } else if (reader.isCharacters() && !open.isEmpty() && depth == open.last().depth + 1 && !reader.isWhitespace()) {
      (*open.last().values)[leaf] += reader.text().toString();
    } else if (reader.isEndElement()) {
      if (!open.isEmpty() && depth == open.last().depth) open.removeLast();
      --depth;
    }
  }
  return blocks;
}

double Amount(const Values& values, const char* name) { return XmlNumberValue(values.value(QLatin1String(name))); }
QString AmountText(double value) { return XmlNumberText(12, false, value); }

// A VAT value as the exchange system tells summaries apart: its rate and its nature.
QString VatKey(const Values& values) {
  return values.value(QStringLiteral("AliquotaIVA")) + QLatin1Char('|') + values.value(QStringLiteral("Natura"));
}
QString VatKeyText(const QString& key) {
  const QString rate = key.section(QLatin1Char('|'), 0, 0), natura = key.section(QLatin1Char('|'), 1);
  return QStringLiteral("AliquotaIVA ") + rate + (natura.isEmpty() ? QString() : QStringLiteral(" Natura ") + natura);
}

// What the lines and the fund contributions put under one VAT value.
struct Under {
  double amount = 0;
  QStringList what;  // "linea 3", "contributo cassa previdenziale"
};
struct Summarised {
  double taxable = 0, rounding = 0;
};

// Each break of the sums as an error.
void CheckSums(XmlWriterContext& ctx, const Blocks& b) {
  QMap<QString, Under> under;
  for (const Values& line : b.lines) {
    Under& u = under[VatKey(line)];
    u.amount += Amount(line, "PrezzoTotale");
    u.what << QStringLiteral("linea ") + line.value(QStringLiteral("NumeroLinea"));
  }
  for (const Values& fund : b.funds) {
    Under& u = under[VatKey(fund)];
    u.amount += Amount(fund, "ImportoContributoCassa");
    u.what << QStringLiteral("contributo cassa previdenziale");
  }
  QMap<QString, Summarised> summarised;
  double summariesTotal = 0;
  ctx.blockNumber = QStringLiteral("2.2.2");
  for (const Values& s : b.summaries) {
    const double taxable = Amount(s, "ImponibileImporto"), tax = Amount(s, "Imposta");
    const double rate = Amount(s, "AliquotaIVA");
    const double due = std::round(taxable * rate) / 100;
    if (std::fabs(tax - due) > kCent)
      AddXmlError(ctx, QStringLiteral("Il riepilogo IVA con ") + VatKeyText(VatKey(s)) +
                           QStringLiteral(" ha Imposta ") + AmountText(tax) + QStringLiteral(" invece di ") +
                           AmountText(due) + QStringLiteral(" (") + AmountText(rate) + QStringLiteral("% di ") +
                           AmountText(taxable) +
                           QStringLiteral("): il Sistema di Interscambio scarta il file (codice 00421)"));
    Summarised& sum = summarised[VatKey(s)];
    sum.taxable += taxable;
    sum.rounding += Amount(s, "Arrotondamento");
    summariesTotal += taxable + tax;
  }
  for (auto it = under.cbegin(); it != under.cend(); ++it) {
    if (summarised.contains(it.key())) continue;
    AddXmlError(ctx, QStringLiteral("Manca il riepilogo IVA con ") + VatKeyText(it.key()) + QStringLiteral(" (") +
                         it.value().what.join(QStringLiteral(", ")) +
                         QStringLiteral("): il Sistema di Interscambio scarta il file (codice 00419)"));
  }
  for (auto it = summarised.cbegin(); it != summarised.cend(); ++it) {
    const double expected = under.value(it.key()).amount + it.value().rounding;
    if (std::fabs(it.value().taxable - expected) <= kCent) continue;
    AddXmlError(ctx, QStringLiteral("Il riepilogo IVA con ") + VatKeyText(it.key()) +
                         QStringLiteral(" ha ImponibileImporto ") + AmountText(it.value().taxable) +
                         QStringLiteral(", ma le linee e i contributi cassa di quell'aliquota, con l'arrotondamento, "
                                        "sommano ") +
                         AmountText(expected) +
                         QStringLiteral(": il Sistema di Interscambio scarta il file (codice 00422)"));
  }
  const QString totalText = b.general.value(QStringLiteral("ImportoTotaleDocumento"));
  const double rounding = Amount(b.general, "Arrotondamento");
  if (!totalText.isEmpty() && std::fabs(XmlNumberValue(totalText) - summariesTotal - rounding) > kCent) {
    ctx.blockNumber = QStringLiteral("2.1.1");
    AddXmlError(ctx, QStringLiteral("ImportoTotaleDocumento ") + totalText +
                         QStringLiteral(" non è la somma dei riepiloghi IVA (") + AmountText(summariesTotal) +
                         QStringLiteral(") più l'arrotondamento (") + AmountText(rounding) + QLatin1Char(')'));
  }
}

}  // namespace fatturapa_summary_check

// A contribution taken off the total is a withholding of the agent's, not a fund contribution
// with VAT: written in a summary or as a fund contribution it breaks the sums. The options that
// write it so, and the one that declares it as a withholding.
void NameWithheldContributionOptions(XmlWriterContext& ctx) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  if (ctx.simplified || ctx.errorCount == 0 || !ContributionWithheld(h)) return;
  const FatturaPaOptionsState& o = FatturaPaOptions();
  QStringList untick;
  if (o.CheckBox_EnRpIva) untick << QStringLiteral("\"sul \"Riepilogo IVA\"\"");
  if (o.CheckBox_EnCsPrv) untick << QStringLiteral("\"nei \"Dati Cassa Previdenziale\"\"");
  if (untick.isEmpty()) return;
  const QString block = ctx.blockNumber;
  const bool inLines = ctx.inLines;
  ctx.inLines = false;
  ctx.blockNumber = QStringLiteral("2.1.1.5");
  AddXmlError(ctx,
              QStringLiteral("Il contributo \"Enasarco\" di ") + fatturapa_summary_check::AmountText(h.TotaleContrb) +
                  QStringLiteral(" è trattenuto dal totale: è una ritenuta (RT04), non un contributo con IVA. "
                                 "Nella scheda \"Parametri\", in \" Riportare il contributo \"Enasarco\" ... \", "
                                 "togliere la spunta a ") +
                  untick.join(QStringLiteral(" e a ")) +
                  (o.CheckBox_EnRitAc ? QString() : QStringLiteral(" e spuntare \"nei \"Dati Ritenuta d’Acconto\"\"")));
  ctx.blockNumber = block;
  ctx.inLines = inLines;
}

void CheckSummaryArithmetic(XmlWriterContext& ctx) {
  using namespace fatturapa_summary_check;
  if (ctx.simplified) return;
  const QString block = ctx.blockNumber;
  const bool inLines = ctx.inLines;
  ctx.inLines = false;
  CheckSums(ctx, ReadBlocks(ctx.text));
  ctx.blockNumber = block;
  ctx.inLines = inLines;
}

}  // namespace einvoice
