// The archive upkeep services, reached through the placeholder until their windows exist.
#include "storage/archive_maintenance_services.h"

#include "core/placeholder.h"

namespace storage {

void SortArchive(PArchivio, int, int, bool, bool interactive) {
  core::NotYetAvailable(QStringLiteral("SortArchive"), interactive);
}

void ShowArchiveSortDialog(PArchivio) { core::NotYetAvailable(QStringLiteral("ShowArchiveSortDialog")); }

void RunArchiveIntegrityCheck(bool onRequest) {
  core::NotYetAvailable(QStringLiteral("RunArchiveIntegrityCheck"), onRequest);
}

void OpenQuickModification(PArchivio, bool) { core::NotYetAvailable(QStringLiteral("OpenQuickModification")); }

bool EditArchiveParameters(PArchivio) {
  core::NotYetAvailable(QStringLiteral("EditArchiveParameters"));
  return false;
}

void EditFieldActivation(PArchivio) { core::NotYetAvailable(QStringLiteral("EditFieldActivation")); }

}  // namespace storage
