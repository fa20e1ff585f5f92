// The exchange system's arithmetic of a written file: summaries against lines and fund
// contributions, tax against rate, total against summaries.
#include "einvoice/fatturapa_summary_check.h"

#include <QAnyStringView>
#include <QMap>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "documents/document_records.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

namespace einvoice {

namespace fatturapa_summary_check {

// A cent, and what a binary fraction adds to it: the file's amounts are written to the cent.
constexpr double kCent = 0.01 + 1e-6;

// A value directly inside a block, as it stands in the text (its entities not yet read).
struct Leaf {
  QStringView name, text;
};

// A block of the file with the values directly inside it, seen in the file's text.
class Values {
 public:
  // The value of that name (the pieces of one split by a comment joined), its entities read.
  QString value(QAnyStringView name) const {
    QString joined;
    for (const Leaf& leaf : leaves_)
      if (QAnyStringView::equal(leaf.name, name)) joined += Unescaped(leaf.text);
    return joined;
  }
  void add(const Leaf& leaf) {
    if (leaves_.empty()) leaves_.reserve(16);  // a detail line's values, in one allocation
    leaves_.push_back(leaf);
  }

 private:
  // The text with the entities the writer escapes read back.
  static QString Unescaped(QStringView text) {
    QString out = text.toString();
    if (!text.contains(u'&')) return out;
    static const std::pair<QString, QString> kEntities[] = {{QStringLiteral("&lt;"), QStringLiteral("<")},
                                                            {QStringLiteral("&gt;"), QStringLiteral(">")},
                                                            {QStringLiteral("&quot;"), QStringLiteral("\"")},
                                                            {QStringLiteral("&apos;"), QStringLiteral("'")},
                                                            {QStringLiteral("&amp;"), QStringLiteral("&")}};
    for (const auto& [entity, character] : kEntities) out.replace(entity, character);
    return out;
  }

  std::vector<Leaf> leaves_;
};

struct Blocks {
  QList<Values> lines, funds, summaries;
  Values general;  // DatiGeneraliDocumento
};

// The index just past the end of the markup opened at `at` ("<?" to "?>", a comment to "-->",
// a tag to its ">" outside quoted attribute values); -1 when the text ends first.
qsizetype MarkupEnd(QStringView text, qsizetype at) {
  const QChar kind = at + 1 < text.size() ? text[at + 1] : QChar();
  const QStringView closing = kind == u'?'                                          ? QStringView(u"?>")
                              : kind == u'!' && text.sliced(at).startsWith(u"<!--") ? QStringView(u"-->")
                                                                                    : QStringView();
  if (!closing.isEmpty()) {
    const qsizetype end = text.indexOf(closing, at);
    return end < 0 ? -1 : end + closing.size();
  }
  QChar quote;
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      return i + 1;
    }
  }
  return -1;
}

// An element's name against a block's: most names differ in length.
template <qsizetype N>
bool SameName(QStringView name, const char16_t (&block)[N]) {
  return name.size() == N - 1 && name == QStringView(block, N - 1);
}

bool IsXmlBlank(QStringView text) {
  return std::all_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

// The blocks by name, read in one pass over the text with no copy of it: only the values directly
// inside the blocks are kept, as views of the text. DatiCassaPrevidenziale lies inside
// DatiGeneraliDocumento, so the blocks open are kept as a stack. The text is the writer's, whole
// and well formed (elements and instructions, no CDATA); one that ends inside a markup gives what
// was read before it.
Blocks ReadBlocks(QStringView text) {
  Blocks blocks;
  struct Open {
    Values* values;
    int depth;
  };
  QList<Open> open;
  int depth = 0;
  QStringView leaf;
  const auto close = [&] {
    if (!open.isEmpty() && depth == open.last().depth) open.removeLast();
    --depth;
  };
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype markup = text.indexOf(u'<', at);
    const QStringView characters = text.sliced(at, (markup < 0 ? text.size() : markup) - at);
    if (!open.isEmpty() && depth == open.last().depth + 1 && !characters.isEmpty() && !IsXmlBlank(characters))
      open.last().values->add({leaf, characters});
    const qsizetype end = markup < 0 ? -1 : MarkupEnd(text, markup);
    if (end < 0) break;
    at = end;
    const QChar kind = text[markup + 1];  // '/' an end tag, '?' an instruction, '!' a comment
    if (kind == u'?' || kind == u'!') continue;
    if (kind == u'/') {
      close();
      continue;
    }
    // A start tag: its local name, the namespace prefix left out.
    qsizetype nameEnd = markup + 1;
    while (nameEnd < end - 1 && !text[nameEnd].isSpace() && text[nameEnd] != u'/' && text[nameEnd] != u'>') ++nameEnd;
    QStringView name = text.sliced(markup + 1, nameEnd - markup - 1);
    if (const qsizetype colon = name.indexOf(u':'); colon >= 0) name = name.sliced(colon + 1);
    ++depth;
    leaf = name;
    QList<Values>* list = SameName(name, u"DettaglioLinee")           ? &blocks.lines
                          : SameName(name, u"DatiCassaPrevidenziale") ? &blocks.funds
                          : SameName(name, u"DatiRiepilogo")          ? &blocks.summaries
                                                                      : nullptr;
    if (list != nullptr) {
      list->append(Values());
      open.append({&list->last(), depth});
    } else if (SameName(name, u"DatiGeneraliDocumento")) {
      open.append({&blocks.general, depth});
    }
    if (text[end - 2] == u'/') close();  // an empty element: <Name/>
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
  const QString text = ctx.text;  // the blocks are views of it
  CheckSums(ctx, ReadBlocks(text));
  ctx.blockNumber = block;
  ctx.inLines = inLines;
}

}  // namespace einvoice
