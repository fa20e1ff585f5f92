// The parameters of one kind and series for a run, the session's given back after it.
#include "documents/kind_parameters_scope.h"

#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"

namespace documents {

KindParametersScope::KindParametersScope(int kind, int series) : kept_(DocParams()) {
  DocumentState& d = Doc();
  auto& kindSeries = Series().CurrentSeries[std::size_t(SeriesSlotOf(kind))];
  const qint32 sessionKind = d.CurrentDocKind;
  const auto sessionKindSeries = kindSeries;
  d.CurrentDocKind = kind;
  kindSeries = series;
  LoadDocumentParameters(DocumentParametersFileNameOf(kind, series));
  kindSeries = sessionKindSeries;
  d.CurrentDocKind = sessionKind;
}

KindParametersScope::~KindParametersScope() { DocParams() = kept_; }

}  // namespace documents
