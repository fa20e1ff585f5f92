// The core's windows not built yet, reached through the placeholder.
#include "core/dialog_services.h"

#include "core/placeholder.h"

namespace core {

void ShowFieldTable(storage::PArchivio, int) { NotYetAvailable(QStringLiteral("ShowFieldTable")); }

void ShowDeadlineCodeTable(const QString&, storage::PArchivio) {
  NotYetAvailable(QStringLiteral("ShowDeadlineCodeTable"));
}

void ChooseConfiguration(const QString&, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, bool, bool, bool, QString& fileName) {
  fileName.clear();
  NotYetAvailable(QStringLiteral("ChooseConfiguration"));
}

bool OpenArchiveDialog() {
  NotYetAvailable(QStringLiteral("OpenArchiveDialog"));
  return false;
}

bool DeleteArchiveDialog() {
  NotYetAvailable(QStringLiteral("DeleteArchiveDialog"));
  return false;
}

void ImportParametersFile(bool) { NotYetAvailable(QStringLiteral("ImportParametersFile")); }

bool ShowLanguageForm(bool) {
  NotYetAvailable(QStringLiteral("ShowLanguageForm"));
  return false;
}

void ShowHelpManual() { NotYetAvailable(QStringLiteral("ShowHelpManual")); }

}  // namespace core
