// The search services not built yet (quick and group search, saved searches, statistics, value
// tables), reached through the placeholder until their owners exist.
#include "masters/search_services.h"

#include "core/placeholder.h"

namespace masters {

bool RunQuickSearchFirst() {
  core::NotYetAvailable(QStringLiteral("QuickSearch"));
  return false;
}

bool RunGroupSearchFirst() {
  core::NotYetAvailable(QStringLiteral("GroupSearch"));
  return true;
}

// No search-groups set can exist before the group search does.
bool SearchGroupsAvailable(int) { return false; }

void LoadLockedSearchParameters(int) { core::NotYetAvailableQuietly(QStringLiteral("LoadLockedSearchParameters")); }

void SaveLockedSearchParameters(int) { core::NotYetAvailableQuietly(QStringLiteral("SaveLockedSearchParameters")); }

void MemoriseSearchInHistory() { core::NotYetAvailableQuietly(QStringLiteral("MemoriseSearchInHistory")); }

void ShowColumnStatistics(const QString&, int, bool, int, double, double, double) {
  core::NotYetAvailable(QStringLiteral("ShowColumnStatistics"));
}

bool PickFieldTableValue(int, QString&) {
  core::NotYetAvailable(QStringLiteral("PickTableValueFirstField"));
  return false;
}

void ShowSearchServicePlaceholder(const QString& routineName) { core::NotYetAvailable(routineName); }

}  // namespace masters
