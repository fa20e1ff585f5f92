#pragma once
// Running a search: one term over the element list (with the duplicate search and negation),
// a complete search of up to three terms combined by "and", and the list filters "Attivi" and
// "Giacenza" that follow.
#include <QString>

namespace masters {

// One term over the element list of the searched archive.
void RunSearchTerm(bool wholeArchive, bool interactive, bool showAll, bool allFields, const QString& text);
// One complete search: terms, filters, grid fill.
void RunSearch(bool wholeArchive, bool interactive, bool showAll, bool withTerms);
// The "Attivi" and "Giacenza" filters over the elements of the result.
void ApplyListFilters();
// The search without filters of Button_RicAll: all fields, no filters, letters and digits only.
void RunSearchWithoutFilters();

}  // namespace masters
