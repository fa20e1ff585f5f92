// The remembered choices of the line editor's small dialogs.
#include "entry/line_dialogs_memory.h"

#include "core/state.h"

namespace entry {

LineDialogsMemoryState& LineDialogsMemory() { return core::StateOf<LineDialogsMemoryState>(); }

}  // namespace entry
