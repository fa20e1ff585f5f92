#pragma once
// What the search asks of the units built on it (quick and group search, saved parameters and
// history, the value tables of the fields), so that the search's own
// units call them without depending on their files.
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// The quick search before the dialog; true when it ended with a choice.
bool RunQuickSearchFirst();
// The group search; false when the user closed the group chooser.
bool RunGroupSearchFirst();
// Whether the archive number has a search-groups set.
bool SearchGroupsAvailable(int archiveNumber);
// Locked parameters of a slot, loaded before and saved after the dialog.
void LoadLockedSearchParameters(int slot);
void SaveLockedSearchParameters(int slot);
// The result of the search memorised in the history.
void MemoriseSearchInHistory();

// Pick from the value table of a field; false when nothing was chosen.
bool PickFieldTableValue(int field, QString& value);

}  // namespace masters
