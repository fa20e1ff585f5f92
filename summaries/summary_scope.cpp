// The editing session's kind, year and series as a summary's starting scope.
#include "summaries/summary_scope.h"

#include "documents/document_series.h"
#include "documents/document_state.h"

namespace summaries {

SummaryScope SessionSummaryScope() {
  const documents::DocumentState& d = documents::Doc();
  return {d.CurrentDocKind, d.CurrentDocYear, documents::GetCurrentSeriesIndex()};
}

}  // namespace summaries
