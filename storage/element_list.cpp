// The element list: links kept by these routines, with the last element, the count and an
// index by code so that append, count and lookup by code do not walk the list; the elements
// in blocks, kept until the list is freed.
#include "storage/element_list.h"

#include "core/text_utils.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace storage {

namespace element_list_detail {

void IndexAdd(ElementStore& s, ELEM* e) {
  // A stale index needs no upkeep: the next lookup that uses it rebuilds it from the list.
  if (s.indexStale) return;
  // A duplicate code (a damaged archive): which one comes first depends on the list order.
  if (!s.byCode.insert(e->CodiceInt, e) && s.byCode.find(e->CodiceInt) != e) s.indexStale = true;
}

void RebuildIndex(ElementStore& s) {
  // Elements enter in list order and insert refuses a code it already holds, so the first element
  // of a duplicate code is the one found.
  s.byCode.clear();
  s.byCode.reserve(std::size_t(s.count));
  for (ELEM* e = s.archive->PE; e != nullptr; e = e->Psucc) s.byCode.insert(e->CodiceInt, e);
  s.indexStale = false;
}

PuntElem LinearFind(PuntElem first, int code) {
  for (ELEM* e = first; e != nullptr; e = e->Psucc)
    if (e->CodiceInt == code) return e;
  return nullptr;
}

// Blocks grow from 64 to 4096 elements: a small archive costs little, a large one few allocations.
inline ELEM* Allocate(ElementStore& s) {
  // Blocks are not resized once made, and the vector moves only their pointers, so an element's
  // address holds as long as its block.
  if (s.usedInLastBlock == s.lastBlockSize) {
    s.lastBlockSize = s.blocks.empty() ? 64 : qMin(s.lastBlockSize * 2, 4096);
    s.blocks.push_back(std::make_unique<ELEM[]>(std::size_t(s.lastBlockSize)));
    s.usedInLastBlock = 0;
  }
  return &s.blocks.back()[std::size_t(s.usedInLastBlock++)];
}

// The element that held the code before the reload, its fields back to a new element's.
inline ELEM* TakeRetired(ElementStore& s, int code) {
  // Giving a code its former element back keeps the address it had before the reload, so a pointer
  // kept across it meets the same code again.
  ELEM* e = s.retiredByCode.find(code);
  if (e == nullptr || e->owner != nullptr) return nullptr;  // none, or taken back already
  const REC_254 text = e->STR_ELEM;                         // its room serves the new text
  *e = ELEM{};
  e->STR_ELEM.room = text.room;
  e->STR_ELEM.roomCapacity = text.roomCapacity;
  return e;
}

// Out of the list, still readable: walks from it end at once.
void Retire(ELEM* e) {
  // A nil owner is what tells the other routines that an element is out of the list: RemoveElement
  // ignores it and TakeRetired may give it out again.
  e->owner = nullptr;
  e->Psucc = nullptr;
  e->Pprec = nullptr;
}

// A nil `after` puts the element at the front. The new element's own links are set first, from the
// old neighbours, before those are changed to point to it.
inline void LinkAfter(PArchivio a, PuntElem after, PuntElem e) {
  ElementStore& s = *a->store;
  e->owner = &s;
  e->Pprec = after;
  e->Psucc = after != nullptr ? after->Psucc : a->PE;
  if (e->Psucc != nullptr)
    e->Psucc->Pprec = e;
  else
    s.last = e;
  if (after != nullptr)
    after->Psucc = e;
  else
    a->PE = e;
  ++s.count;
  // In front of other elements, a code already indexed may now have a new first holder, which only
  // a rebuild in list order can settle.
  if (e->Psucc != nullptr && s.byCode.find(e->CodiceInt) != nullptr)
    s.indexStale = true;  // order decides the first
  else
    IndexAdd(s, e);
}

QString Upper(const QString& text) { return core::UpperText(core::TrimControls(text)); }

// The current element := the first element for which `match` holds.
template <class Match>
void LocateFirst(PArchivio a, Match match) {
  // The old current element is dropped before the search, so a search without a match leaves none.
  a->PElemtr = nullptr;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (match(e)) {
      a->PElemtr = e;
      return;
    }
  }
}

}  // namespace element_list_detail

using namespace element_list_detail;

PuntElem NewElementAtEnd(PArchivio a, int code, int position) {
  ElementStore& s = *a->store;
  ELEM* e = TakeRetired(s, code);
  if (e == nullptr) e = Allocate(s);
  // The code must be set before LinkAfter, which enters it in the index.
  e->CodiceInt = code;
  e->NUM_REC = position;
  LinkAfter(a, s.last, e);
  return e;
}

// Gives the element its own room again when that is large enough; otherwise cuts one from the last
// text block. The store owns the blocks, so the element never frees its room.
char* LoadedTextRoom(PArchivio a, PuntElem e, int capacity) {
  REC_254& t = e->STR_ELEM;
  if (t.room != nullptr && t.roomCapacity >= capacity) return t.room;
  ElementStore& s = *a->store;
  if (s.textBlocks.empty() || s.textBlockSize - s.textBlockUsed < capacity) {
    // Blocks are of 1 MiB, or larger when a single text needs more. What is left of the block
    // before is not used again.
    s.textBlockSize = qMax<qsizetype>(1 << 20, capacity);
    s.textBlocks.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(s.textBlockSize)));
    s.textBlockUsed = 0;
  }
  t.room = s.textBlocks.back().get() + s.textBlockUsed;
  t.roomCapacity = capacity;
  s.textBlockUsed += capacity;
  return t.room;
}

char* NewRecordBlock(PArchivio a, qsizetype bytes) {
  ElementStore& s = *a->store;
  s.textBlocks.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(bytes)));
  s.textBlockSize = s.textBlockUsed = bytes;  // full: later rooms come from a block of their own
  return s.textBlocks.back().get();
}

// The element takes the pointer and copies nothing here, so the room must outlive it, as one
// within a block from NewRecordBlock does while the store keeps its blocks. Room and capacity are
// set before the text's shape is.
void AdoptLoadedPieces(PuntElem e, char* room, int capacity, PieceShape shape) {
  REC_254& t = e->STR_ELEM;
  t.room = room;
  t.roomCapacity = capacity;
  t.setPiecedRoomText(shape);
}

PuntElem NewElementAtEnd(PArchivio a, int code, int position, const QString& text) {
  PuntElem e = NewElementAtEnd(a, code, position);
  e->STR_ELEM.setText(text);
  return e;
}

void RemoveElement(PArchivio a, PuntElem e) {
  // An element of another archive or one already removed is left alone, so a second call does
  // nothing.
  if (e == nullptr || e->owner != a->store.get()) return;
  ElementStore& s = *a->store;
  if (e->Pprec != nullptr)
    e->Pprec->Psucc = e->Psucc;
  else
    a->PE = e->Psucc;
  if (e->Psucc != nullptr)
    e->Psucc->Pprec = e->Pprec;
  else
    s.last = e->Pprec;
  --s.count;
  // The index has no removal of a single code, so it is marked for a rebuild instead.
  if (s.byCode.find(e->CodiceInt) == e) s.indexStale = true;  // another element may carry the same code
  if (a->PElemtr == e) a->PElemtr = nullptr;
  Retire(e);
}

// Empties the list for a reload but keeps the elements in retiredByCode, from which
// NewElementAtEnd takes them back by code.
void RetireAllElements(PArchivio a) {
  ElementStore& s = *a->store;
  for (ELEM* e = a->PE; e != nullptr;) {
    // Retire clears Psucc, so the next element must be read before.
    ELEM* next = e->Psucc;
    // The first element of a code wins; an entry left from an earlier reload whose element is
    // in the list again (owner set) gives way.
    const ELEM* held = s.retiredByCode.find(e->CodiceInt);
    if (held == nullptr || held->owner != nullptr) s.retiredByCode.assign(e->CodiceInt, e);
    Retire(e);
    e = next;
  }
  a->PE = nullptr;
  a->PElemtr = nullptr;
  s.last = nullptr;
  s.count = 0;
  s.byCode.clear();
  s.indexStale = false;
  s.searchHistoryMarks = false;  // every element that enters again comes without marks
  s.loaded = false;
}

// Changes of code should come through here: a lookup can notice an indexed element whose code has
// changed, but not that a code it misses now exists.
void SetElementCode(PuntElem e, int code) {
  if (e == nullptr) return;
  e->CodiceInt = code;
  if (e->owner != nullptr) e->owner->indexStale = true;
}

// Makes the next n new elements come from one block. The places left in the current block are
// given up, and later blocks grow from n, again up to 4096.
void ReserveElements(PArchivio a, int n) {
  ElementStore& s = *a->store;
  if (n <= s.lastBlockSize - s.usedInLastBlock) return;
  s.blocks.push_back(std::make_unique<ELEM[]>(std::size_t(n)));
  s.lastBlockSize = n;
  s.usedInLastBlock = 0;
}

// While the index is stale, IndexAdd returns at once, so many elements can be appended without
// upkeep; the first lookup by code from the head of the list then builds it in one pass.
void DeferCodeIndex(PArchivio a) {
  ElementStore& s = *a->store;
  s.byCode.clear();
  s.indexStale = true;
}

// The list's flag only goes on here and RetireAllElements puts it off, so it says that marks may
// exist, not that some do.
void AddSearchHistoryMark(PuntElem e, int bit) {
  e->NumPrecRic |= bit;
  if (e->owner != nullptr) e->owner->searchHistoryMarks = true;
}

bool MayCarrySearchHistoryMarks(PArchivio a) { return a->store->searchHistoryMarks; }

int ElementCount(PArchivio a) { return a->store->count; }

PuntElem GetLastElement(PuntElem e) {
  if (e == nullptr) return nullptr;
  // An element out of the list has no owner and no successor, so the walk below gives back the
  // element itself.
  if (e->owner != nullptr && e->owner->last != nullptr) return e->owner->last;
  while (e->Psucc != nullptr) e = e->Psucc;
  return e;
}

int CountElements(PuntElem first) {
  // The stored count holds only for the head of the list; from a later element the rest is counted
  // by walking.
  if (first != nullptr && first->owner != nullptr && first->owner->archive->PE == first) return first->owner->count;
  int n = 0;
  for (ELEM* e = first; e != nullptr; e = e->Psucc) ++n;
  return n;
}

int CountShownElements(PuntElem first) {
  int n = 0;
  for (ELEM* e = first; e != nullptr; e = e->Psucc) n += e->ValidoGrd ? 1 : 0;
  return n;
}

int CountSelectedElements(PuntElem first) {
  int n = 0;
  for (ELEM* e = first; e != nullptr; e = e->Psucc) n += e->ValidoSel ? 1 : 0;
  return n;
}

void SetAllShown(PuntElem first, bool value) {
  for (ELEM* e = first; e != nullptr; e = e->Psucc) e->ValidoGrd = value;
}

void ShowFirstElements(PuntElem first, int n) {
  int i = 0;
  for (ELEM* e = first; e != nullptr; e = e->Psucc) e->ValidoGrd = i++ < n;
}

// Walks back from the end of the list and stops at `first`, leaving elements before it unchanged.
// With five elements and n = 2, the last two are shown and the other three hidden.
void ShowLastElements(PuntElem first, int n) {
  int i = 0;
  for (ELEM* e = GetLastElement(first); e != nullptr; e = e->Pprec) {
    e->ValidoGrd = i++ < n;
    if (e == first) break;
  }
}

void SetAllSelected(PuntElem first, bool value) {
  for (ELEM* e = first; e != nullptr; e = e->Psucc) e->ValidoSel = value;
}

void SetAllShownAndSelected(PuntElem first, bool value) {
  for (ELEM* e = first; e != nullptr; e = e->Psucc) e->ValidoGrd = e->ValidoSel = value;
}

// The index serves only a search from the head of the list. From a later element the list is
// walked, so that an element before it is not found.
PuntElem FindElementByCode(PuntElem first, int code) {
  if (first == nullptr) return nullptr;
  ElementStore* s = first->owner;
  if (s == nullptr || s->archive->PE != first) return LinearFind(first, code);
  if (s->indexStale) RebuildIndex(*s);
  ELEM* e = s->byCode.find(code);
  if (e != nullptr && e->CodiceInt != code) {  // a code changed behind the index's back
    RebuildIndex(*s);
    e = s->byCode.find(code);
  }
  return e;
}

bool IsCodeSelected(PuntElem first, int code) {
  const PuntElem e = FindElementByCode(first, code);
  return e != nullptr && e->ValidoSel;
}

// Compares trimmed capitals and returns the first match without touching the current element,
// unlike the Locate routines below.
PuntElem FindElementByMainName(PArchivio a, const QString& text) {
  if (a == nullptr || !HasPredefinedField(a, kMainField)) return nullptr;
  const QString wanted = Upper(text);
  const int field = GetPredefinedFieldNumber(a, kMainField);
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (Upper(GetElementRawField(a, e, field)) == wanted) return e;
  return nullptr;
}

bool HasCurrentElement(PArchivio a) { return a != nullptr && a->PElemtr != nullptr; }

void SelectCurrentElement(PArchivio a) {
  if (HasCurrentElement(a)) a->PElemtr->ValidoSel = true;
}

void LocateElementByField(PArchivio a, const QString& text, int p) {
  const int field = GetPredefinedFieldNumber(a, p);
  const QString wanted = Upper(text);
  // The field test sits inside the match so that a field the archive lacks matches nothing, yet
  // the current element is still cleared.
  LocateFirst(a, [&](ELEM* e) { return field > 0 && Upper(GetElementRawField(a, e, field)) == wanted; });
}

// The text must hold both values in the order of p1 and p2 with one blank between them, since the
// two fields are joined that way before the comparison.
void LocateElementByTwoFields(PArchivio a, const QString& text, int p1, int p2) {
  const int f1 = GetPredefinedFieldNumber(a, p1);
  const int f2 = GetPredefinedFieldNumber(a, p2);
  const QString wanted = Upper(text);
  LocateFirst(a, [&](ELEM* e) {
    return f1 > 0 && f2 > 0 &&
           Upper(GetElementRawField(a, e, f1) + QLatin1Char(' ') + GetElementRawField(a, e, f2)) == wanted;
  });
}

void LocateElementContaining(PArchivio a, const QString& text, int p) {
  const int field = GetPredefinedFieldNumber(a, p);
  const QString wanted = core::UpperText(text);
  LocateFirst(a, [&](ELEM* e) {
    // An empty text is contained in every other, so without the test for it the first element
    // would be taken.
    return field > 0 && !wanted.isEmpty() && Upper(GetElementRawField(a, e, field)).contains(wanted);
  });
}

bool LocateElementByNumber(PArchivio a, int number, int p) {
  const int field = GetPredefinedFieldNumber(a, p);
  LocateFirst(a, [&](ELEM* e) {
    // Zero and negative numbers match nothing, but the search still clears the current element. A
    // field that is not a whole number is passed over, so it is not mistaken for the 0 that toInt
    // returns on failure.
    if (field <= 0 || number <= 0) return false;
    bool ok = false;
    const int v = core::TrimControls(GetElementRawField(a, e, field)).toInt(&ok);
    return ok && v == number;
  });
  return a->PElemtr != nullptr;
}

}  // namespace storage
