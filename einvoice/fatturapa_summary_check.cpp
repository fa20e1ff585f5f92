// The exchange system's arithmetic of a written file: summaries against lines and fund
// contributions, tax against rate, total against summaries.
#include "einvoice/fatturapa_summary_check.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "documents/document_records.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace einvoice {

namespace fatturapa_summary_check {

// A cent, and what a binary fraction adds to it: the file's amounts are written to the cent.
constexpr double kCent = 0.01 + 1e-6;

// A value directly inside a block, as it stands in the text (its entities not yet read).
struct Leaf {
  QStringView name, text;
};

// An element's name against a block's or a value's, as views: most names differ in length.
template <qsizetype N>
bool SameName(QStringView name, const char16_t (&wanted)[N]) {
  return name.size() == N - 1 && std::char_traits<char16_t>::compare(name.utf16(), wanted, N - 1) == 0;
}

// A block of the file with the values directly inside it, seen in the file's text.
class Values {
 public:
  // The value of that name: a view of the text when it stands in one piece without entities (as
  // the writer writes every value), else its pieces (split by a comment) joined and their
  // entities read into `joined`, which the view then shows.
  template <qsizetype N>
  QStringView value(const char16_t (&name)[N], QString& joined) const {
    const Leaf* only = nullptr;
    int pieces = 0;
    for (const Leaf& leaf : leaves_)
      if (SameName(leaf.name, name)) {
        only = &leaf;
        ++pieces;
      }
    if (pieces == 0) return {};
    if (pieces == 1 && !only->text.contains(u'&')) return only->text;
    joined.clear();
    for (const Leaf& leaf : leaves_)
      if (SameName(leaf.name, name)) joined += Unescaped(leaf.text);
    return joined;
  }
  template <qsizetype N>
  QString text(const char16_t (&name)[N]) const {
    QString joined;
    return value(name, joined).toString();
  }
  template <qsizetype N>
  double amount(const char16_t (&name)[N]) const {
    QString joined;
    return XmlNumberValue(value(name, joined));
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

bool IsXmlBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// QChar::isSpace, its ASCII answer first.
bool IsSpace(char16_t c) { return c == u' ' || char16_t(c - u'\t') <= 4 || (c > 127 && QChar(c).isSpace()); }

// The first of the `wanted` characters from `from`, or `end`: eight characters a step where the
// processor compares them at once (the text between two tags is a line's indentation or a value).
template <typename... Wanted>
const char16_t* Find(const char16_t* from, const char16_t* end, Wanted... wanted) {
#if defined(__SSE2__)
  for (; end - from >= 8; from += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i hits = (_mm_cmpeq_epi16(chunk, _mm_set1_epi16(static_cast<short>(wanted))) | ...);
    if (const int mask = _mm_movemask_epi8(hits); mask != 0) return from + std::countr_zero(unsigned(mask)) / 2;
  }
#endif
  while (from < end && ((*from != wanted) && ...)) ++from;
  return from;
}

// The first character from `from` that may end a name or part its prefix: a space, '/', '>', ':'
// (or any character below '!' or beyond ASCII, which the caller tells apart), eight a step where
// the processor compares them at once.
const char16_t* NameStop(const char16_t* from, const char16_t* end) {
#if defined(__SSE2__)
  for (; end - from >= 8; from += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    // Signed: a character from 0x8000 up counts as below '!', one from 0x80 up as beyond ASCII.
    const __m128i stops = _mm_cmplt_epi16(chunk, _mm_set1_epi16(u'!')) | _mm_cmpgt_epi16(chunk, _mm_set1_epi16(0x7F)) |
                          _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'/')) | _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'>')) |
                          _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u':'));
    if (const int mask = _mm_movemask_epi8(stops); mask != 0) return from + std::countr_zero(unsigned(mask)) / 2;
  }
#endif
  while (from < end && *from >= u'!' && *from <= 0x7F && *from != u'/' && *from != u'>' && *from != u':') ++from;
  return from;
}

// Just past the end of the markup opened at `at` ("<?" to "?>", a comment to "-->", a tag to its
// ">" outside quoted attribute values); nullptr when the text ends first.
const char16_t* MarkupEnd(const char16_t* at, const char16_t* end) {
  const char16_t kind = end - at > 1 ? at[1] : 0;
  const QStringView rest(at, end - at);
  const QStringView closing = kind == u'?'                               ? QStringView(u"?>")
                              : kind == u'!' && rest.startsWith(u"<!--") ? QStringView(u"-->")
                                                                         : QStringView();
  if (!closing.isEmpty()) {
    const qsizetype found = rest.indexOf(closing);
    return found < 0 ? nullptr : at + found + closing.size();
  }
  for (const char16_t* c = at + 1;;) {
    c = Find(c, end, u'>', u'"', u'\'');
    if (c == end) return nullptr;
    if (*c == u'>') return c + 1;
    c = Find(c + 1, end, *c);  // a quoted value: its '>' are text
    if (c == end) return nullptr;
    ++c;
  }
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
  std::vector<Open> open;
  int depth = 0;
  QStringView leaf;
  const auto close = [&] {
    if (!open.empty() && depth == open.back().depth) open.pop_back();
    --depth;
  };
  const char16_t* const end = text.utf16() + text.size();
  const char16_t* at = text.utf16();
  while (at < end) {
    const char16_t* const markup = Find(at, end, u'<');
    // A value: characters right inside an element right inside a block (not the blanks between
    // the elements of a deeper one).
    if (markup > at && !open.empty() && depth == open.back().depth + 1 &&
        std::any_of(at, markup, [](char16_t c) { return !IsXmlBlank(c); }))
      open.back().values->add({leaf, QStringView(at, markup - at)});
    if (markup == end) break;
    const char16_t kind = markup + 1 < end ? markup[1] : 0;  // '/' an end tag, '?' an instruction, '!' a comment
    if (kind == u'?' || kind == u'!' || kind == u'/') {
      const char16_t* const markupEnd = MarkupEnd(markup, end);
      if (markupEnd == nullptr) break;
      at = markupEnd;
      if (kind == u'/') close();
      continue;
    }
    // A start tag: its local name, the namespace prefix left out, and its end, right after the
    // name unless attributes follow (a name holds no quote).
    const char16_t* nameBegin = markup + 1;
    const char16_t* nameEnd = nameBegin;
    for (;; ++nameEnd) {
      nameEnd = NameStop(nameEnd, end);
      if (nameEnd == end || IsSpace(*nameEnd) || *nameEnd == u'/' || *nameEnd == u'>') break;
      if (*nameEnd == u':' && nameBegin == markup + 1) nameBegin = nameEnd + 1;
    }
    const char16_t* const markupEnd = nameEnd < end && *nameEnd == u'>' ? nameEnd + 1 : MarkupEnd(markup, end);
    if (markupEnd == nullptr) break;
    at = markupEnd;
    const QStringView name(nameBegin, nameEnd - nameBegin);
    ++depth;
    leaf = name;
    QList<Values>* list = SameName(name, u"DettaglioLinee")           ? &blocks.lines
                          : SameName(name, u"DatiCassaPrevidenziale") ? &blocks.funds
                          : SameName(name, u"DatiRiepilogo")          ? &blocks.summaries
                                                                      : nullptr;
    if (list != nullptr) {
      list->append(Values());
      open.push_back({&list->last(), depth});
    } else if (SameName(name, u"DatiGeneraliDocumento")) {
      open.push_back({&blocks.general, depth});
    }
    if (markupEnd[-2] == u'/') close();  // an empty element: <Name/>
  }
  return blocks;
}

QString AmountText(double value) { return XmlNumberText(12, false, value); }

// A VAT value as the exchange system tells summaries apart: its rate and its nature, as the file
// writes them. Read as views of the text; a key is copied only when first met (a document has a
// few VAT values).
struct VatKey {
  QString rate, natura;
  QString text() const { return rate + QLatin1Char('|') + natura; }  // the order keys are told in
  QString caption() const {
    return QStringLiteral("AliquotaIVA ") + rate + (natura.isEmpty() ? QString() : QStringLiteral(" Natura ") + natura);
  }
};

// What the lines and the fund contributions put under one VAT value, and what the summaries of
// that value hold.
struct UnderVat {
  VatKey key;
  double linesAmount = 0;
  std::vector<const Values*> lines;  // named in an error only: "linea 3"
  int funds = 0;                     // "contributo cassa previdenziale"
  bool summarised = false;           // a summary is of it
  double taxable = 0, rounding = 0;  // the summaries'
};

// The entry of the block's VAT value, added when first met.
UnderVat& EntryOf(std::vector<UnderVat>& entries, const Values& block) {
  QString rateJoined, naturaJoined;
  const QStringView rate = block.value(u"AliquotaIVA", rateJoined);
  const QStringView natura = block.value(u"Natura", naturaJoined);
  for (UnderVat& e : entries)
    if (e.key.rate == rate && e.key.natura == natura) return e;
  entries.push_back({{rate.toString(), natura.toString()}});
  return entries.back();
}

// The entries in the order of their keys' texts, as the errors name them.
std::vector<const UnderVat*> InKeyOrder(const std::vector<UnderVat>& entries) {
  std::vector<std::pair<QString, const UnderVat*>> keyed;
  for (const UnderVat& e : entries) keyed.emplace_back(e.key.text(), &e);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const UnderVat*> ordered;
  for (const auto& [text, e] : keyed) ordered.push_back(e);
  return ordered;
}

QString WhatIsUnder(const UnderVat& e) {
  QStringList what;
  for (const Values* line : e.lines) what << QStringLiteral("linea ") + line->text(u"NumeroLinea");
  for (int i = 0; i < e.funds; ++i) what << QStringLiteral("contributo cassa previdenziale");
  return what.join(QStringLiteral(", "));
}

// Each break of the sums as an error.
void CheckSums(XmlWriterContext& ctx, const Blocks& b) {
  std::vector<UnderVat> entries;
  for (const Values& line : b.lines) {
    UnderVat& e = EntryOf(entries, line);
    e.linesAmount += line.amount(u"PrezzoTotale");
    e.lines.push_back(&line);
  }
  for (const Values& fund : b.funds) {
    UnderVat& e = EntryOf(entries, fund);
    e.linesAmount += fund.amount(u"ImportoContributoCassa");
    ++e.funds;
  }
  double summariesTotal = 0;
  ctx.blockNumber = QStringLiteral("2.2.2");
  for (const Values& s : b.summaries) {
    const double taxable = s.amount(u"ImponibileImporto"), tax = s.amount(u"Imposta");
    const double rate = s.amount(u"AliquotaIVA");
    const double due = std::round(taxable * rate) / 100;
    UnderVat& e = EntryOf(entries, s);
    if (std::fabs(tax - due) > kCent)
      AddXmlError(ctx, QStringLiteral("Il riepilogo IVA con ") + e.key.caption() + QStringLiteral(" ha Imposta ") +
                           AmountText(tax) + QStringLiteral(" invece di ") + AmountText(due) + QStringLiteral(" (") +
                           AmountText(rate) + QStringLiteral("% di ") + AmountText(taxable) +
                           QStringLiteral("): il Sistema di Interscambio scarta il file (codice 00421)"));
    e.summarised = true;
    e.taxable += taxable;
    e.rounding += s.amount(u"Arrotondamento");
    summariesTotal += taxable + tax;
  }
  const std::vector<const UnderVat*> ordered = InKeyOrder(entries);
  for (const UnderVat* e : ordered) {
    if (e->summarised) continue;  // else a line or a contribution made it
    AddXmlError(ctx, QStringLiteral("Manca il riepilogo IVA con ") + e->key.caption() + QStringLiteral(" (") +
                         WhatIsUnder(*e) +
                         QStringLiteral("): il Sistema di Interscambio scarta il file (codice 00419)"));
  }
  for (const UnderVat* e : ordered) {
    if (!e->summarised) continue;
    const double expected = e->linesAmount + e->rounding;
    if (std::fabs(e->taxable - expected) <= kCent) continue;
    AddXmlError(ctx, QStringLiteral("Il riepilogo IVA con ") + e->key.caption() +
                         QStringLiteral(" ha ImponibileImporto ") + AmountText(e->taxable) +
                         QStringLiteral(", ma le linee e i contributi cassa di quell'aliquota, con l'arrotondamento, "
                                        "sommano ") +
                         AmountText(expected) +
                         QStringLiteral(": il Sistema di Interscambio scarta il file (codice 00422)"));
  }
  const QString totalText = b.general.text(u"ImportoTotaleDocumento");
  const double rounding = b.general.amount(u"Arrotondamento");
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
