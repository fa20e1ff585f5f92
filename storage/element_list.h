#pragma once
// The element list of an archive: the doubly linked elements (stable pointers) with the
// bookkeeping that keeps append, count and lookup by code constant-time, and the operations
// that walk, filter, select and locate elements.
#include <QString>
#include <memory>
#include <vector>

#include "storage/archive_types.h"
#include "storage/code_index.h"

namespace storage {

// Bookkeeping of one list. The links of the elements are the list; this only speeds it up.
// The elements live in blocks that never move: one allocation for many elements, and an
// element that leaves the list stays where it is until FreeElementList.
struct ElementStore {
  RecArchivio* archive = nullptr;
  ELEM* last = nullptr;
  int count = 0;
  CodeIndex byCode;  // code -> first element with it (rebuilt when stale)
  bool indexStale = false;
  std::vector<std::unique_ptr<ELEM[]>> blocks;
  int lastBlockSize = 0;
  int usedInLastBlock = 0;
  CodeIndex retiredByCode;                          // left the list at a reload, taken back by code while still out
  std::vector<std::unique_ptr<char[]>> textBlocks;  // the rooms of loaded texts
  qsizetype textBlockSize = 0;
  qsizetype textBlockUsed = 0;
  bool searchHistoryMarks = false;  // an element of the list may carry a search history mark
  // The list holds the archive's file as last loaded, even with no element: an empty archive
  // is not read again at each use.
  bool loaded = false;
};

// ---- Changing the list (the only ways elements enter or leave it) ----
// An element of `code` at the end of the list (the one that held the code before the last
// RetireAllElements when there is one, its fields reset), with an empty text.
PuntElem NewElementAtEnd(PArchivio archive, int code, int position);
// ... holding `text`.
PuntElem NewElementAtEnd(PArchivio archive, int code, int position, const QString& text);
// The element's text := the `size` bytes that `write` puts at the pointer it is given, in the
// element's room of `capacity` bytes (made once, kept by a reload: no allocation per record).
template <class Write>
void SetLoadedText(PArchivio archive, PuntElem element, int capacity, Write write);
char* LoadedTextRoom(PArchivio archive, PuntElem element, int capacity);
// A block of `bytes` kept with the list's texts until FreeElementList, for records read
// straight into it; the element's text then lies in it (AdoptLoadedPieces), with no copy.
char* NewRecordBlock(PArchivio archive, qsizetype bytes);
// The element's room := `room` (of `capacity` bytes, in a record block), its text the pieces
// of `shape` as they were read there (joined only when a reader wants them as one run).
void AdoptLoadedPieces(PuntElem element, char* room, int capacity, PieceShape shape);
// Unlinks the element; it stays readable (see ELEM). The current element is cleared when it was this one.
void RemoveElement(PArchivio archive, PuntElem element);
// Empties the list for a reload: the elements stay readable, and NewElementAtEnd takes an
// element back for its code, so a pointer kept elsewhere leads to the reloaded record.
void RetireAllElements(PArchivio archive);
// Gives the element another internal code, keeping the index by code true.
void SetElementCode(PuntElem element, int code);
// Room for `n` more elements in one block (a first load knows how many records it reads):
// no half-used last block, no growing blocks on the way.
void ReserveElements(PArchivio archive, int n);
// The index by code is left out while the list fills and built by the first lookup by code
// (a whole load adds every element at once; many loads are never searched by code).
void DeferCodeIndex(PArchivio archive);
// Search history marks (ELEM::NumPrecRic) are added only through this, so that the list knows
// whether any of its elements may carry one (an element enters the list without marks).
void AddSearchHistoryMark(PuntElem element, int bit);
// False when no element of the list carries a search history mark (true: it may).
bool MayCarrySearchHistoryMarks(PArchivio archive);
// Number of elements, constant-time.
int ElementCount(PArchivio archive);

// ---- Walks ----
PuntElem GetLastElement(PuntElem element);
int CountElements(PuntElem first);
int CountShownElements(PuntElem first);
int CountSelectedElements(PuntElem first);
void SetAllShown(PuntElem first, bool value);
void ShowFirstElements(PuntElem first, int n);
void ShowLastElements(PuntElem first, int n);
void SetAllSelected(PuntElem first, bool value);
void SetAllShownAndSelected(PuntElem first, bool value);
// The first element with that code from `first` on, or nil (constant-time from the list's start).
PuntElem FindElementByCode(PuntElem first, int code);
bool IsCodeSelected(PuntElem first, int code);
// The first element whose predefined field 1 equals the text (trimmed, in capitals).
PuntElem FindElementByMainName(PArchivio archive, const QString& text);
bool HasCurrentElement(PArchivio archive);
void SelectCurrentElement(PArchivio archive);

// ---- Locate: PElemtr := the first match, nil when none ----
void LocateElementByField(PArchivio archive, const QString& text, int predefined);
void LocateElementByTwoFields(PArchivio archive, const QString& text, int predefined1, int predefined2);
void LocateElementContaining(PArchivio archive, const QString& text, int predefined);
bool LocateElementByNumber(PArchivio archive, int number, int predefined);

template <class Write>
void SetLoadedText(PArchivio archive, PuntElem element, int capacity, Write write) {
  char* room = LoadedTextRoom(archive, element, capacity);
  element->STR_ELEM.setRoomText(write(room));
}

}  // namespace storage
