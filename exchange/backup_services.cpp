// The backup and archive copies; placeholders until they exist.
#include "exchange/backup_services.h"

#include "core/placeholder.h"

namespace exchange {

void RunPeriodicBackup(bool onRequest) {
  core::NotYetAvailable(QStringLiteral("RunPeriodicBackup"), onRequest);
}

void ShowDataSaveWindow() { core::NotYetAvailable(QStringLiteral("ShowDataSaveWindow")); }

void ShowArchiveExport() { core::NotYetAvailable(QStringLiteral("ShowArchiveExport")); }

bool ShowArchiveRestore() {
  core::NotYetAvailable(QStringLiteral("ShowArchiveRestore"));
  return false;
}

}  // namespace exchange
