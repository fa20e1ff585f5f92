// The parameters of one kind and series for a run, the session's given back after it.
#include "documents/kind_parameters_scope.h"

#include "documents/document_parameters.h"

namespace documents {

KindParametersScope::KindParametersScope(int kind, int series) : kept_(DocParams()) {
  // A run that makes a document of the kind leaves its file as the kind's load would.
  DocParams() = ReadDocumentParametersOf(kind, series, NewLayouts::WriteToFile);
}

KindParametersScope::~KindParametersScope() { DocParams() = kept_; }

}  // namespace documents
