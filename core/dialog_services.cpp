// The core's windows not built yet, reached through the placeholder, and the manual.
#include "core/dialog_services.h"

#include "core/help_window.h"
#include "core/placeholder.h"

namespace core {

void ChooseConfiguration(const QString&, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, ConfigurationChoice, QString& fileName) {
  fileName.clear();
  NotYetAvailable(QStringLiteral("ChooseConfiguration"));
}

bool ShowLanguageForm(bool) {
  NotYetAvailable(QStringLiteral("ShowLanguageForm"));
  return false;
}

void ShowHelpManual() { OpenHelpWindow(false, QStringLiteral("Help"), kHelpIndexFile, kHelpStartPage); }

}  // namespace core
