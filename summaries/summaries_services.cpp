// The summaries services called by the main window.
#include "summaries/summaries_services.h"

#include "core/reference_date.h"
#include "core/state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "summaries/articles_summary.h"
#include "summaries/ordered_quantities.h"
#include "summaries/summaries_state.h"

namespace summaries {

SummariesServicesState& SummariesServices() { return core::StateOf<SummariesServicesState>(); }

void RecalculateOrderedQuantities(int kind, bool updateOnly) {
  // The filter starts from the year the user works in.
  SummaryScope scope{kind, core::TodayYear(), documents::DefaultSeriesOf(kind)};
  RecalculateOrderedQuantitiesWith(kind, updateOnly, [&scope](documents::DocumentIndexNode*& orders) {
    DocumentMatch matches;
    return ChooseDocumentsWithFilter(scope, SummaryMode::OrderedQuantities, orders, matches);
  });
}
void ClearOrderedQuantities(int kind) { ClearOrderedQuantitiesOf(kind); }
void ShowArticlesSummary(int kind) { ShowArticlesSummaryOf(kind); }

}  // namespace summaries
