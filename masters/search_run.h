#pragma once
// Running a search: one term over the element list (with the duplicate search and negation),
// and a complete search of up to three terms combined by "and" (the list filters follow it).
#include <QString>

namespace masters {

// How a search runs, named at each call.
struct SearchRunFlags {
  bool wholeArchive = false;  // every element is a candidate, not only those of the last result
  bool interactive = false;   // run by the user: a negated condition applies, the value is remembered
  bool showAll = false;       // no test: every element is shown
  bool withTerms = false;     // the complete search: the second and third terms follow the main one
};

// The main term of the choosers over the element list of the searched archive.
void RunSearchTerm(SearchRunFlags flags, bool allFields, const QString& text);
// One complete search: terms, filters, grid fill.
void RunSearch(SearchRunFlags flags);
// The search without filters of Button_RicAll: all fields, no filters, letters and digits only.
void RunSearchWithoutFilters();

}  // namespace masters
