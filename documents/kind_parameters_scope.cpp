// Document parameters lent to the routines for a call or a run, the session's given back after it.
#include "documents/kind_parameters_scope.h"

#include "documents/document_parameters.h"

namespace documents {

DocumentParametersLent::DocumentParametersLent(const DocumentParameters& lent) : kept_(DocParams()) {
  DocParams() = lent;
}

DocumentParametersLent::~DocumentParametersLent() { DocParams() = kept_; }

// A run that makes a document of the kind leaves its file as the kind's load would.
KindParametersScope::KindParametersScope(int kind, int series)
    : DocumentParametersLent(ReadDocumentParametersOf(kind, series, NewLayouts::WriteToFile)) {}

}  // namespace documents
