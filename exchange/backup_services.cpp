// The periodic backup called by the program core; a placeholder until the backup exists.
#include "exchange/backup_services.h"

#include "core/placeholder.h"

namespace exchange {

void RunPeriodicBackup(bool onRequest) {
  core::NotYetAvailable(QStringLiteral("RunPeriodicBackup"), onRequest);
}

}  // namespace exchange
