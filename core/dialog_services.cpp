// The core's windows not built yet, reached through the placeholder, and the manual. The named
// configurations are core/named_configurations.cpp, the language form core/language_dictionary.cpp.
#include "core/dialog_services.h"

#include "core/help_window.h"
#include "core/placeholder.h"

namespace core {

bool OpenArchiveDialog() {
  NotYetAvailable(QStringLiteral("OpenArchiveDialog"));
  return false;
}

bool DeleteArchiveDialog() {
  NotYetAvailable(QStringLiteral("DeleteArchiveDialog"));
  return false;
}

void ShowHelpManual() { OpenHelpWindow(false, QStringLiteral("Help"), kHelpIndexFile, kHelpStartPage); }

}  // namespace core
