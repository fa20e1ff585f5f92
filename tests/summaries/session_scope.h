#pragma once
// The scope of the editing session's document (its kind, year and series), for the tests that
// open a summary window on what they put in the session.
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "summaries/summary_scope.h"

inline summaries::SummaryScope SessionScope() {
  const documents::DocumentState& d = documents::Doc();
  return {d.CurrentDocKind, d.CurrentDocYear, documents::GetCurrentSeriesIndex()};
}

// The same on another kind, in the series it uses now.
inline summaries::SummaryScope SessionScopeOf(int kind) {
  return {kind, documents::Doc().CurrentDocYear, documents::CurrentSeriesIndexOf(kind)};
}
