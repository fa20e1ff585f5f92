// Placeholders of the summaries services called by the main window.
#include "summaries/summaries_services.h"

#include "core/placeholder.h"

namespace summaries {

SummariesServicesState& SummariesServices() { return core::StateOf<SummariesServicesState>(); }

void RecalculateOrderedQuantities(int, bool) { core::NotYetAvailable(QStringLiteral("RecalculateOrderedQuantities")); }
void ClearOrderedQuantities(int) { core::NotYetAvailable(QStringLiteral("ClearOrderedQuantities")); }
void ShowArticlesSummary(int) { core::NotYetAvailable(QStringLiteral("ShowArticlesSummary")); }

}  // namespace summaries
