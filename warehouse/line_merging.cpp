// The condensing of the current document's lines: later lines of the same article added into
// the first, empty lines dropped, and descriptive lines regrouped before or after the articles.
#include "warehouse/line_merging.h"

#include "core/number_format_rounding.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"

namespace warehouse {

namespace {

constexpr int kWholeCode = 35;

bool HasAmount(const documents::ARTC* line) { return !core::IsZero(line->REC.QTA1) || !core::IsZero(line->REC.Ncolli); }

bool HasCode(const documents::ARTC* line) { return !line->REC.CODART.trimmed().isEmpty(); }

bool SameArticle(const QString& a, const QString& b, int prefixLength) {
  if (prefixLength <= 0 || prefixLength >= kWholeCode) return a == b;
  return a.left(prefixLength) == b.left(prefixLength);
}

// The year a line's free gift is judged by: its document's, or, for lines of several documents
// (no year given), the one each line carries.
int MergedLineYear(const documents::ARTC& line, int documentYear) {
  return documentYear > 0 ? documentYear : line.ecAnno;
}

bool SamePrices(const documents::ARTC& a, const documents::ARTC& b, int documentYear) {
  const documents::Rec_DettFatt2v& x = a.REC;
  const documents::Rec_DettFatt2v& y = b.REC;
  return x.PRZ == y.PRZ && x.SC1 == y.SC1 && x.SC2 == y.SC2 && x.SC_3 == y.SC_3 && x.IVA3 == y.IVA3 &&
         documents::IsGiftLine(x.DSCR, MergedLineYear(a, documentYear)) ==
             documents::IsGiftLine(y.DSCR, MergedLineYear(b, documentYear));
}

double DiscountFactor(const documents::Rec_DettFatt2v& r) {
  return documents::ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3);
}

void MergeInto(documents::LineChain lines, documents::ARTC* target, documents::ARTC*& later, bool pricesDiffer) {
  documents::Rec_DettFatt2v& t = target->REC;
  const documents::Rec_DettFatt2v& m = later->REC;
  target->ArtcRaggrOk = true;
  // A later line with nothing in it only goes: it sets no price and no discount of the first.
  if (!HasAmount(later)) {
    documents::DeleteLineFrom(lines, later);
    return;
  }
  t.QTA1 += m.QTA1;
  t.Ncolli += m.Ncolli;
  t.SC1 = m.SC1;
  t.SC2 = m.SC2;
  t.SC_3 = m.SC_3;
  if (pricesDiffer) {
    target->Importo3 += later->Importo3;
    t.PRZ = core::SafeDivide(target->Importo3, DiscountFactor(t) * t.QTA1);
  } else {
    t.PRZ = m.PRZ;
    target->Importo3 += later->Importo3;
  }
  documents::DeleteLineFrom(lines, later);
}

bool StaysEmpty(const documents::ARTC* line, GroupArticlesMode mode) {
  if (HasAmount(line)) return false;
  const bool described = !line->REC.DSCR.trimmed().isEmpty();
  return HasCode(line) || mode == GroupArticlesMode::DropUncoded || !described;
}

// The descriptive lines (no code) before or after the article lines, each group in its order. A
// line with a code and no description stays with the articles.
void Regroup(documents::LineChain lines, GroupArticlesMode mode) {
  const bool first = mode == GroupArticlesMode::UncodedFirst;
  if (!first && mode != GroupArticlesMode::UncodedLast) return;
  documents::ARTC*& head = lines.head;
  QList<documents::ARTC*> articles, descriptive;
  for (documents::ARTC* p = head; p != nullptr; p = p->Pasucc) (HasCode(p) ? articles : descriptive).append(p);
  QList<documents::ARTC*> order = first ? descriptive + articles : articles + descriptive;
  documents::ARTC* previous = nullptr;
  for (documents::ARTC* p : order) {
    p->Paprec = previous;
    p->Pasucc = nullptr;
    if (previous != nullptr) previous->Pasucc = p;
    previous = p;
  }
  head = order.isEmpty() ? nullptr : order.first();
  lines.tail = previous;
}

}  // namespace

void MergeEqualDocumentLines(MergePrices prices, GroupArticlesMode mode, int prefixLength) {
  MergeEqualLinesOf(documents::CurrentLineChain(), prices, mode, prefixLength, documents::DocHeader().DAA);
}

void MergeEqualLinesOf(documents::LineChain lines, MergePrices prices, GroupArticlesMode mode, int prefixLength,
                       int documentYear) {
  // Every amount is needed to merge different prices; with equal prices the amounts add up too.
  for (documents::ARTC* p = lines.head; p != nullptr; p = p->Pasucc)
    p->Importo3 = documents::LineAmount(p->REC, MergedLineYear(*p, documentYear));
  documents::ARTC* line = lines.head;
  while (line != nullptr) {
    line->ArtcRaggrOk = false;
    if (HasCode(line) && HasAmount(line)) {
      documents::ARTC* later = line->Pasucc;
      while (later != nullptr) {
        documents::ARTC* next = later->Pasucc;
        if (SameArticle(line->REC.CODART, later->REC.CODART, prefixLength)) {
          const bool matches = !HasAmount(later) || SamePrices(*line, *later, documentYear);
          if (matches || prices == MergePrices::Any) MergeInto(lines, line, later, !matches);
        }
        later = next;
      }
    }
    documents::ARTC* next = line->Pasucc;
    if (StaysEmpty(line, mode)) documents::DeleteLineFrom(lines, line);
    line = next;
  }
  Regroup(lines, mode);
}

}  // namespace warehouse
