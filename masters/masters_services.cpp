// Category lists loaded at start; a placeholder until the master files exist.
#include "masters/masters_services.h"

#include "core/placeholder.h"

namespace masters {

void LoadCategoryLists(bool) { core::NotYetAvailable(QStringLiteral("LoadCategoryLists"), false); }

}  // namespace masters
