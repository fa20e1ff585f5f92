// The line list of the current document.
#include "documents/document_lines.h"

#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"

namespace documents {

namespace document_lines {
// Maintains document lines as a doubly linked list and counts, sums, reorders and clears them.
// Head and Tail are references into the current document's state, and LineChain carries references
// to both ends, so the same linking code serves the current list and any other. Whatever links or
// unlinks a node must keep both neighbours and both ends in step. Nodes come from new and belong
// to the list once linked. Lines with special codes are recognised by prefixes and reduced to a
// few fields.
ARTC*& Head() { return Doc().CurrentDocLines; }
ARTC*& Tail() { return Doc().CurrentDocLinesTail; }

// The next pointer is read after f returns, so f may change the record but must not delete or
// relink the node.
template <class F>
void ForEachLine(F f) {
  for (ARTC* p = Head(); p; p = p->Pasucc) f(p);
}

QString CodeWithoutBlanks(const QString& code) {
  QString s = code.toUpper();
  s.remove(QLatin1Char(' '));
  return s;
}
}  // namespace document_lines

using namespace document_lines;

ARTC* NewDocumentLine() {
  auto* node = new ARTC;
  ResetDocumentLine(node);
  return node;
}

// The chain is returned by value but holds references, so appending or deleting through it changes
// the document's own ends.
LineChain CurrentLineChain() { return {Head(), Tail()}; }

// The node must not be in another list: its links are overwritten here and its old neighbours are
// not told.
void AppendLineTo(LineChain chain, ARTC* node) {
  if (!node) return;
  node->Pasucc = nullptr;
  node->Paprec = chain.tail;
  if (chain.tail)
    chain.tail->Pasucc = node;
  else
    chain.head = node;
  chain.tail = node;
}

void AppendDocumentLine(ARTC* node) { AppendLineTo(CurrentLineChain(), node); }

void PrependDocumentLine(ARTC* node) {
  if (!node) return;
  node->Paprec = nullptr;
  node->Pasucc = Head();
  if (Head())
    Head()->Paprec = node;
  else
    Tail() = node;
  // This comes last because the steps above still need the old head.
  Head() = node;
}

void InsertLineBeforeLast(ARTC* node) { InsertLineBeforeLastIn(CurrentLineChain(), node); }

// With A, B in the list, X gives A, X, B. With B alone it gives X, B, and X becomes the head. The
// tail stays the same unless the list was empty.
void InsertLineBeforeLastIn(LineChain chain, ARTC* node) {
  if (!node) return;
  ARTC* last = chain.tail;
  if (!last) {
    AppendLineTo(chain, node);
    return;
  }
  node->Pasucc = last;
  node->Paprec = last->Paprec;
  if (last->Paprec)
    last->Paprec->Pasucc = node;
  else
    chain.head = node;
  last->Paprec = node;
}

void AppendDescriptionLine(const QString& text) { AppendDescriptionLineTo(CurrentLineChain(), text); }

void AppendDescriptionLineTo(LineChain chain, const QString& text) {
  ARTC* node = NewDocumentLine();
  node->REC.DSCR = text;
  AppendLineTo(chain, node);
}

void PrependDescriptionLine(const QString& text) {
  ARTC* node = NewDocumentLine();
  node->REC.DSCR = text;
  PrependDocumentLine(node);
}

void DeleteDocumentLine(ARTC*& node) { DeleteLineFrom(CurrentLineChain(), node); }

// The node must be a pointer variable of its own, not the list's head, tail or a link field,
// because those are rewritten before the delete reads it. A loop that deletes has to fetch Pasucc
// beforehand.
void DeleteLineFrom(LineChain chain, ARTC*& node) {
  if (!node) return;
  if (node->Paprec) node->Paprec->Pasucc = node->Pasucc;
  if (node->Pasucc) node->Pasucc->Paprec = node->Paprec;
  if (chain.head == node) chain.head = node->Pasucc;
  if (chain.tail == node) chain.tail = node->Paprec;
  delete node;
  node = nullptr;
}

void FreeLineChain(LineChain chain) {
  FreeLineList(chain.head);
  // Without this the tail would still point to a freed node and the next append would write into
  // it.
  chain.tail = nullptr;
}

void FreeDocumentLines() { FreeLineChain(CurrentLineChain()); }

void ClearLineRecord(Rec_DettFatt2v& line) {
  line = Rec_DettFatt2v{};
  line.IVA3 = DefaultLineVatRate();
}

// The links are cleared without telling the neighbours, so this is for a node outside a list;
// inside one, the lines after it would be lost.
void ResetDocumentLine(ARTC* node) {
  if (!node) return;
  ClearLineRecord(node->REC);
  node->PArtc3 = nullptr;
  node->Pasucc = nullptr;
  node->Paprec = nullptr;
  node->ArtcRaggrOk = false;
  node->Importo3 = 0;
  node->Peso3 = 0;
  node->SpVarie3 = 0;
  node->QtaReale = 0;
  node->ecAnno = 0;
  node->ecNdoc = 0;
  node->Tp = 0;
  node->Note_FE.clear();
}

int CountLinesFrom(const ARTC* node) {
  int n = 0;
  for (; node; node = node->Pasucc) ++n;
  return n;
}

int CountDocumentLines() { return CountLinesFrom(Head()); }

int CountCodedLines(const ARTC* node) {
  int n = 0;
  for (; node; node = node->Pasucc)
    if (!node->REC.CODART.trimmed().isEmpty()) ++n;
  return n;
}

// Ncolli is summed here as parcels, while the routines below subtract the same field from QTA1 as
// the delivered quantity.
double SumLineParcels(const ARTC* node) {
  double s = 0;
  for (; node; node = node->Pasucc) s += node->REC.Ncolli;
  return s;
}

double SumLineQuantities() { return SumLineQuantitiesFrom(Head()); }

// Lines with a point-of-sale or reference code are left out. Internal notes have special kind 0
// and so are included.
double SumLineQuantitiesFrom(const ARTC* node) {
  double s = 0;
  for (; node; node = node->Pasucc)
    if (GetLineSpecialCodeKind(node) == 0) s += node->REC.QTA1;
  return s;
}

double SumLineQuantitiesLessDelivered(bool subtract) { return SumLineQuantitiesLessDeliveredFrom(Head(), subtract); }

// Every line counts here, those with special codes too. A line with QTA1 10 and Ncolli 4 adds 6
// when subtract is set, else 10.
double SumLineQuantitiesLessDeliveredFrom(const ARTC* node, bool subtract) {
  double s = 0;
  for (; node; node = node->Pasucc) s += node->REC.QTA1 - (subtract ? node->REC.Ncolli : 0);
  return s;
}

// Ncolli is zeroed once subtracted, so a second call changes nothing: 10 and 4 become 6 and 0, and
// stay so.
void SubtractDeliveredQuantities() {
  ForEachLine([](ARTC* p) {
    p->REC.QTA1 -= p->REC.Ncolli;
    p->REC.Ncolli = 0;
  });
}

void NegateLineQuantities() {
  ForEachLine([](ARTC* p) {
    p->REC.QTA1 = -p->REC.QTA1;
    p->REC.Ncolli = -p->REC.Ncolli;
  });
}

void NegateQuantitiesWhenNonePositive() { NegateQuantitiesWhenNonePositiveFrom(Head()); }

void NegateQuantitiesWhenNonePositiveFrom(ARTC* first) {
  // One positive quantity is enough to leave the whole list untouched. Quantities -3 and 0 become
  // 3 and 0, but -3 and 2 stay as they are.
  for (const ARTC* p = first; p; p = p->Pasucc)
    if (p->REC.QTA1 > 0) return;
  for (ARTC* p = first; p; p = p->Pasucc) {
    p->REC.QTA1 = -p->REC.QTA1;
    p->REC.Ncolli = -p->REC.Ncolli;
  }
}

// Without detach the link to the bill of materials is dropped. With it a positive number turns
// negative, the mark DuplicateMarkedLineBoms looks for. Zero and already negative numbers are
// kept, so repeating the call does not undo the mark.
void ResetLineRecordLinks(bool detach) {
  ForEachLine([&](ARTC* p) {
    if (!detach)
      p->REC.nRecDbase = 0;
    else if (p->REC.nRecDbase > 0)
      p->REC.nRecDbase = -p->REC.nRecDbase;
  });
}

void ClearLineGroupedMarks() {
  ForEachLine([](ARTC* p) { p->ArtcRaggrOk = false; });
}

void ReorderDescriptiveLines(DescriptiveLineOrder order) {
  ARTC* old = Head();
  // The ends are emptied first so that the appends below build a new list, while old still holds
  // the first node of the former one.
  Head() = nullptr;
  Tail() = nullptr;
  // Two passes over the old list: first the group that goes first, then the other.
  const bool codedFirst = order == DescriptiveLineOrder::CodedLinesFirst;
  for (int pass = 0; pass < 2; ++pass) {
    // For CodedLinesFirst pass 0 wants coded lines and pass 1 the others; for TextLinesFirst it is
    // the reverse. Within each group the lines keep their order.
    const bool wantCoded = (pass == 0) == codedFirst;
    for (ARTC* p = old; p; p = p->Pasucc) {
      if (p->REC.DSCR.trimmed().isEmpty()) continue;
      const bool coded = !p->REC.CODART.trimmed().isEmpty();
      if (coded != wantCoded) continue;
      // A copy is appended because appending rewrites the links, and the old list must remain
      // walkable for the second pass. Pointers to the former nodes are no longer valid after this
      // routine.
      auto* copy = new ARTC(*p);
      AppendDocumentLine(copy);
    }
  }
  FreeLineList(old);
}

namespace {

int SpecialCodeKind(const QString& code) {
  // Blanks go before the cut to five characters, so "pv. c. 01" becomes "PV.C.01" and then matches
  // "PV.C.".
  const QString c = CodeWithoutBlanks(code).left(5);
  if (c == QLatin1String("PV.C.")) return 1;
  if (c == QLatin1String("PV.D.")) return 2;
  if (c == QLatin1String("RF.N.")) return 3;
  return 0;
}

}  // namespace

int GetLineSpecialCodeKind(const ARTC* node) { return node ? SpecialCodeKind(node->REC.CODART) : 0; }

// Unlike the codes above, this prefix is compared as written: lower case or a leading blank does
// not match.
bool IsInternalNoteLine(const QString& code) { return code.startsWith(QLatin1String("NOTE_INT")); }

bool IsSubtotalLineCode(const QString& code) { return IsSubtotalLineCodeOf(code, SubtotalCodePrefix()); }

bool IsSubtotalLineCode(const QString& code, const DocumentParameters& p) {
  return IsSubtotalLineCodeOf(code, SubtotalCodePrefixOf(p));
}

bool IsSubtotalLineCodeOf(const QString& code, const QString& prefix) {
  // The empty test is needed because every text starts with an empty prefix, which would make each
  // line a subtotal.
  return !prefix.isEmpty() && code.startsWith(prefix);
}

bool IsNonPrintingLine(const QString& code) { return IsSubtotalLineCode(code) || IsInternalNoteLine(code); }

bool ResetInternalNoteLines() {
  bool any = false;
  ForEachLine([&](ARTC* p) {
    if (IsInternalNoteLine(p->REC.CODART) && ResetSpecialLine(p->REC)) any = true;
  });
  return any;
}

bool IsSpecialLineCode(const QString& code) { return IsInternalNoteLine(code) || SpecialCodeKind(code) != 0; }

bool ResetSpecialLine(Rec_DettFatt2v& line) {
  if (!IsSpecialLineCode(line.CODART)) return false;
  // The copy is taken before the clearing, which wipes the fields to be put back. The VAT rate is
  // not among them and returns to the default.
  const Rec_DettFatt2v keep = line;
  ClearLineRecord(line);
  line.CODART = keep.CODART;
  line.DSCR = keep.DSCR;
  line.ColAgg[6] = keep.ColAgg[6];
  const int kind = SpecialCodeKind(keep.CODART);
  if (kind == 1 || kind == 2) {
    line.QTA1 = keep.QTA1;
    line.UM3 = keep.UM3;
  }
  return true;
}

// True means that a special line was found, not that its content changed.
bool NormaliseSpecialLines() {
  bool any = false;
  ForEachLine([&](ARTC* p) {
    if (ResetSpecialLine(p->REC)) any = true;
  });
  return any;
}

bool IsGiftLine(const QString& description) { return IsGiftLine(description, DocHeader().DAA); }

// "Omaggio" in a 2018 document counts when VatOnFreeGoods is set; in a 2019 document it does not.
bool IsGiftLine(const QString& description, int documentYear) {
  return core::SystemData().VatOnFreeGoods && documentYear < 2019 &&
         core::UpperText(description).contains(QStringLiteral("OMAGGIO"));
}

}  // namespace documents
