// The archive structure editors, reached through the placeholder until their windows exist.
#include "storage/archive_structure_services.h"

#include "core/placeholder.h"

namespace storage {

void ShowArchiveStructureEditor(PArchivio, int) { core::NotYetAvailable(QStringLiteral("ShowArchiveStructureEditor")); }

void ChooseFieldAndEditTable(PArchivio) { core::NotYetAvailable(QStringLiteral("ChooseFieldAndEditTable")); }

void ShowFieldTable(PArchivio, int) { core::NotYetAvailable(QStringLiteral("ShowFieldTable")); }

void ShowDeadlineCodeTable(const QString&, PArchivio) {
  core::NotYetAvailable(QStringLiteral("ShowDeadlineCodeTable"));
}

void ShowFieldProperties(PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ShowFieldProperties")); }

void ShowFieldCorrespondence(PArchivio) { core::NotYetAvailable(QStringLiteral("ShowFieldCorrespondence")); }

bool ShowCreateArchive() {
  core::NotYetAvailable(QStringLiteral("ShowCreateArchive"));
  return false;
}

bool ShowArchiveDuplication(int) {
  core::NotYetAvailable(QStringLiteral("ShowArchiveDuplication"));
  return false;
}

}  // namespace storage
