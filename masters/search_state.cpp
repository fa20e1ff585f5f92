// The one search state of the program.
#include "masters/search_state.h"

namespace masters {

SearchState& Search() { return core::StateOf<SearchState>(); }

}  // namespace masters
