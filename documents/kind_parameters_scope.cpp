// Document parameters lent to the routines for a call, the session's given back after it.
#include "documents/kind_parameters_scope.h"

namespace documents {

DocumentParametersLent::DocumentParametersLent(const DocumentParameters& lent) : kept_(DocParams()) {
  DocParams() = lent;
}

DocumentParametersLent::~DocumentParametersLent() { DocParams() = kept_; }

}  // namespace documents
