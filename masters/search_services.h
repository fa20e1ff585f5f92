#pragma once
// What the search asks of the services built on it that are not there yet (quick and group
// search, saved parameters and history, photos, the sort and statistics dialogs, value
// tables): each reaches the placeholder, or answers "none" quietly when the search only asks
// whether the service is offered.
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
// The statistics dialog "Calcolo ..." of a column.
void ShowColumnStatistics(const QString& title, int formatCode, bool numeric, int count, double minimum,
                          double maximum, double sum);
// Pick from the value table of a field; false when nothing was chosen.
bool PickFieldTableValue(int field, QString& value);
// Commands of the dialog whose functions are not built yet.
void ShowSearchServicePlaceholder(const QString& routineName);

}  // namespace masters
