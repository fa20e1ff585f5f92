#include "core/globals.h"

namespace core {
Globals& G() { return StateOf<Globals>(); }
}  // namespace core
