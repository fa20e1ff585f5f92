// A search term over the element list and the complete search of up to three terms.
#include "masters/search_run.h"

#include <QElapsedTimer>
#include <QHash>

#include "core/number_format_parse.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "masters/search_captions.h"
#include "masters/search_conditions.h"
#include "masters/search_list_filters.h"
#include "masters/search_parameters.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace masters {

namespace search_run_detail {

bool IsCandidate(const storage::ELEM* e, bool wholeArchive) { return wholeArchive || e->ValidoGrd; }

// Duplicates among the candidates: each value's first candidate keeps its place, every later
// candidate with the same value is marked (and the first too when the originals are shown).
// Grouping by value gives the result of comparing every candidate with every later one.
void MarkDuplicates(SearchState& s, bool wholeArchive) {
  storage::PArchivio a = s.archive;
  core::ShowWaitMessage(QStringLiteral("Ricerco duplicati"));
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->Duplicato2Ok = false;
  QHash<QString, storage::ELEM*> firstOfValue;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!IsCandidate(e, wholeArchive)) continue;
    const QString v = NormaliseSearchValue(storage::GetElementRawField(a, e, s.field));
    auto it = firstOfValue.constFind(v);
    if (it == firstOfValue.constEnd()) {
      firstOfValue.insert(v, e);
      continue;
    }
    e->Duplicato2Ok = true;
    if (s.controls.showOriginalDuplicates) it.value()->Duplicato2Ok = true;
  }
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->Duplicato2Ok;
  core::HideWaitMessage();
}

// One term over the element list; the term's row is put right as the choosers show it.
void RunTerm(SearchState& s, SearchTermRow& term, SearchRunFlags flags, bool allFields, const QString& text) {
  const bool wholeArchive = flags.wholeArchive;
  const bool interactive = flags.interactive;
  storage::PArchivio a = s.archive;
  if (a == nullptr) return;
  s.field = FieldOfListPosition(a, term.fieldIndex);
  if (flags.showAll) {
    storage::SetAllShown(a->PE, true);
    return;
  }
  ResolveConditionCode(term);
  PrepareSearchPattern(text, allFields);
  if (const int position = ListPositionOfField(a, s.field); position > 0) s.grid.highlightedColumn = position + 1;
  if (interactive && s.negated && !wholeArchive)
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrdPrec = e->ValidoGrd;

  if (s.condition == kDuplicates) {
    if (interactive && s.negated) s.controls.showOriginalDuplicates = true;
    MarkDuplicates(s, wholeArchive);
  } else {
    const bool wholeText = s.condition == kContains && allFields;
    StoredBytesContains contains;
    if (contains.prepare()) {
      // The stored bytes are searched as they are: no text is decoded.
      for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        if (IsCandidate(e, wholeArchive))
          e->ValidoGrd = contains.test(wholeText ? QByteArrayView(e->STR_ELEM.bytes())
                                                 : storage::ElementFieldBytes(a, e, s.field));
    } else {
      QString buffer;  // one decode buffer for every element
      for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
        if (!IsCandidate(e, wholeArchive)) continue;
        e->ValidoGrd = TestSearchView(wholeText ? storage::DecodeElementText(e, buffer)
                                                : storage::DecodeElementField(a, e, s.field, buffer));
      }
    }
  }

  if (interactive && s.negated)
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      e->ValidoGrd = wholeArchive ? !e->ValidoGrd : e->ValidoGrdPrec && !e->ValidoGrd;
}

}  // namespace search_run_detail

using namespace search_run_detail;

void RunSearchTerm(SearchRunFlags flags, bool allFields, const QString& text) {
  SearchState& s = Search();
  RunTerm(s, s.controls.terms[0], flags, allFields, text);
}

void RunSearch(SearchRunFlags flags) {
  SearchState& s = Search();
  if (s.archive == nullptr) return;
  QElapsedTimer timer;
  timer.start();
  core::Ui().setBusyCursor(true);
  SearchControls& c = s.controls;
  SearchTermRow& main = c.terms[0];
  RunTerm(s, main, flags, main.fieldIndex <= 0, main.value);
  if (flags.withTerms && s.secondTermShown) {
    for (int t = 1; t <= 2; ++t) {
      if (t == 2 && !s.thirdTermShown) break;
      // A further term runs from a copy of its row: the rows stay as the user set them.
      SearchTermRow term = c.terms[size_t(t)];
      RunTerm(s, term, {.interactive = true}, term.fieldIndex <= 0, term.value);
    }
    ResolveConditionCode(main);
  }
  core::Ui().setBusyCursor(false);
  FillResultsGrid(!flags.showAll);
  if (flags.interactive && s.foundCount > 0) RememberRecentValue(main.value);
  if (!flags.showAll) MemoriseSearchInHistory();
  s.elapsedHundredths = double(timer.elapsed()) / 10.0;
}

void RunSearchWithoutFilters() {
  SearchState& s = Search();
  SearchControls& c = s.controls;
  const int stock = c.stockChoice, activeChoice = c.activeChoice;
  const bool letters = c.onlyLettersDigits;
  c.stockChoice = 0;
  c.activeChoice = 2;
  c.onlyLettersDigits = true;
  c.terms[0].fieldIndex = 0;
  ApplyTermRules(0);
  s.thirdTermShown = false;
  s.secondTermShown = false;
  RunSearch({.wholeArchive = true, .interactive = true, .withTerms = true});
  c.stockChoice = stock;
  c.activeChoice = activeChoice;
  c.onlyLettersDigits = letters;
}

}  // namespace masters
