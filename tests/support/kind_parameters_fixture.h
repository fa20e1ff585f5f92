#pragma once
// A document kind's parameters saved to its file, and the editing session put on a document of
// another kind with parameters of its own: for the runs that must work by their kind's parameters
// and leave the session's alone.
#include <functional>

#include "documents/document_parameters_state.h"

namespace kind_parameters_fixture {

using ParametersChange = std::function<void(documents::DocumentParameters&)>;

// The parameters of the kind's first series, changed and saved to its file; false when not saved.
bool SaveKindParameters(int kind, const ParametersChange& change);
// The session on quote 3 of 2025 (series 0), its parameters read, changed and not saved.
void OpenQuoteInSession(const ParametersChange& change);

}  // namespace kind_parameters_fixture
