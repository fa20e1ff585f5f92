// The summaries services called by the main window.
#include "summaries/summaries_services.h"

#include "core/state.h"
#include "summaries/articles_summary.h"
#include "summaries/ordered_quantities.h"
#include "summaries/summaries_state.h"

namespace summaries {

SummariesServicesState& SummariesServices() { return core::StateOf<SummariesServicesState>(); }

void RecalculateOrderedQuantities(int kind, bool updateOnly) {
  RecalculateOrderedQuantitiesWith(kind, updateOnly, [](documents::DocumentIndexNode*& orders) {
    DocumentMatch matches;
    return ChooseDocumentsWithFilter(SummaryMode::OrderedQuantities, orders, matches);
  });
}
void ClearOrderedQuantities(int kind) { ClearOrderedQuantitiesOf(kind); }
void ShowArticlesSummary(int kind) { ShowArticlesSummaryOf(kind); }

}  // namespace summaries
