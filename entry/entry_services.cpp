// Log rotation at start; a placeholder until it exists.
#include "entry/entry_services.h"

#include "core/placeholder.h"

namespace entry {

void RotateLogsAtStart() { core::NotYetAvailable(QStringLiteral("RotateLogsAtStart"), false); }

}  // namespace entry
