// A kind's parameters saved, and the session on a quote with parameters of its own.
#include "support/kind_parameters_fixture.h"

#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"

namespace kind_parameters_fixture {

namespace {
void LoadSessionParameters(int kind, const ParametersChange& change) {
  documents::Doc().CurrentDocKind = kind;
  documents::SetCurrentSeriesIndex(0);
  documents::LoadCurrentDocumentParameters();
  change(documents::DocParams());
}
}  // namespace

bool SaveKindParameters(int kind, const ParametersChange& change) {
  LoadSessionParameters(kind, change);
  return documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(kind));
}

void OpenQuoteInSession(const ParametersChange& change) {
  documents::Doc().CurrentDocYear = 2025;
  documents::Doc().CurrentDocNumber = 3;
  LoadSessionParameters(4, change);
}

}  // namespace kind_parameters_fixture
