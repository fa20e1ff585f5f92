// The state of the shared tables.
#include "core/tables_state.h"

namespace core {

TablesState& Tables() { return StateOf<TablesState>(); }

}  // namespace core
