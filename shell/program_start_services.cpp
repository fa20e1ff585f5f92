// The remote-assistance start, reached through the placeholder until it is built.
#include "shell/program_start_services.h"

#include "core/placeholder.h"

namespace core {

void StartRemoteAssistance() { NotYetAvailable(QStringLiteral("StartRemoteAssistance")); }

}  // namespace core
