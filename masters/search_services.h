#pragma once
// What the search asks of the archives' options: whether an archive has search groups, and the
// pick from the value table of a field.
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// Whether the archive number has a search-groups set.
bool SearchGroupsAvailable(int archiveNumber);

// Pick from the value table of a field; false when nothing was chosen.
bool PickFieldTableValue(int field, QString& value);

}  // namespace masters
