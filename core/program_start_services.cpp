// Core and archive services the start and stop call, while their own units are not built.
#include "core/program_start_services.h"

#include "core/placeholder.h"

namespace core {

void SortArchive(storage::PArchivio, int, int, bool, bool interactive) {
  NotYetAvailable(QStringLiteral("SortArchive"), interactive);
}

void RunArchiveIntegrityCheck(bool onRequest) {
  NotYetAvailable(QStringLiteral("RunArchiveIntegrityCheck"), onRequest);
}

void StartRemoteAssistance() { NotYetAvailable(QStringLiteral("StartRemoteAssistance")); }

}  // namespace core
