#pragma once
// The searches of the dialog that use no condition terms: the quick search (the elements
// marked in the quick-search field, shown as a photo catalogue to choose from), the group
// search (the elements of a group chosen from the tree of search groups) and the
// bill-of-materials filter (the articles that have a bill of materials) with the explosion tree
// of the current row's article; and the catalogue of the search's rows ("Catalogo").
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// closeDialog: run by "Rapida" (the dialog closes after a choice), false when an entry runs it
// before the dialog shows. True when an element was chosen in the catalogue.
bool QuickSearch(bool closeDialog);
// ValidoGrd on the elements whose quick-search field holds one of the marks (blanks dropped);
// with no marks, on those whose field is filled (on every element without a quick-search
// field). The number kept.
int MarkQuickSearchElements(storage::PArchivio archive);

// False only when the group chooser was closed or the archive has no group field.
bool SearchByGroup();
// ValidoGrd on the elements whose group field holds "|" + group + "|"; the number kept.
int KeepElementsOfGroup(storage::PArchivio archive, int group);

// From the button (askWhenLarge) an archive of 6,000 elements or more asks first.
void FilterBillOfMaterials(bool askWhenLarge);

// The bill-of-materials explosion tree of the current row's article; false when the row has no element.
bool ShowCurrentRowBomTree();

// "Catalogo": the marked rows (or the rows from the start row on) in the photo catalogue;
// true when a picture was picked (the choice is confirmed).
bool ShowSearchCatalogue();

// The quick search before the dialog; true when it ended with a choice.
bool RunQuickSearchFirst();
// The group search; false when the user closed the group chooser.
bool RunGroupSearchFirst();

}  // namespace masters
