#pragma once
// The order of an archive's elements by one or two fields: the sort key of an element and the
// stable ordering of the whole list. The record file is then rewritten in that order.
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

struct SortFields {
  int first = 1;
  int second = 1;
  bool ascending = true;
  bool ignoreCase = true;
};

// The key: the raw first field, then the raw second one when it is another field; a numeric
// field trimmed and padded with zeros to its length; single-byte text cut to 254; upper case
// (MakeSortKey) when case is ignored and neither field is numeric.
QByteArray ArchiveSortKey(PArchivio archive, PuntElem element, const SortFields& how);
// The elements in the sorted order; equal keys keep their order.
std::vector<PuntElem> SortedElements(PArchivio archive, const SortFields& how);
// Sorts the list and, when anything moved, rewrites the record file in the new order and
// reloads the archive. False when the file could not be rewritten (then nothing changed).
bool SortArchiveElements(PArchivio archive, const SortFields& how, bool& moved);

// The lists of the "Ordina Archivio" dialog: the fields active in the entry form, in its order,
// each "01  Name"; the stored sort fields preselected (the first item when not active).
struct SortFieldChoice {
  QStringList items;
  std::vector<int> fields;  // the field of each item
  int firstIndex = 0;
  int secondIndex = 0;
  bool ascending = true;
};
SortFieldChoice PrepareSortFieldChoice(PArchivio archive);
// The field of a chosen item, field 1 when none.
int SortFieldOfItem(const SortFieldChoice& choice, int index);

}  // namespace storage
