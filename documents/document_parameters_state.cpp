// The document parameters in memory.
#include "documents/document_parameters_state.h"

namespace documents {

DocumentParameters& DocParams() { return core::StateOf<DocumentParameters>(); }

}  // namespace documents
