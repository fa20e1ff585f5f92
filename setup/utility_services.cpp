// The utilities of the main window's menus, reached through the placeholder until they exist.
#include "setup/utility_services.h"

#include "core/placeholder.h"
#include "setup/settings_search.h"

namespace setup {

void ShowLettersDocuments(storage::PArchivio, LettersDocumentsOptions) {
  core::NotYetAvailable(QStringLiteral("ShowLettersDocuments"));
}

int ShowSettingsSearch() {
  SettingsSearchWindow* window = InstalledSettingsSearchWindow();
  if (window == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowSettingsSearch"));
    return 0;
  }
  window->run(LoadSettingsSearchFiles());
  return SettingsSearch().LastSearchKind;
}

void ShowCalculator(const QString& expression, bool, QString& result) {
  result = expression;
  core::NotYetAvailable(QStringLiteral("ShowCalculator"));
}

void ShowDateCalculator(const QString& startText, bool, bool, QString& result) {
  result = startText;
  core::NotYetAvailable(QStringLiteral("ShowDateCalculator"));
}

void ShowWordProcessor(const QString&) { core::NotYetAvailable(QStringLiteral("ShowWordProcessor")); }

void ShowLogViewer(const QString&, const QString&, const QString&, bool, const QString&) {
  core::NotYetAvailable(QStringLiteral("ShowLogViewer"));
}

void ShowDocumentRecordViewer() { core::NotYetAvailable(QStringLiteral("ShowDocumentRecordViewer")); }

void ShowInfoTopic(int, const QString&, const QString&, bool, const QString&) {
  core::NotYetAvailable(QStringLiteral("ShowInfoTopic"));
}

bool ShowSupportDataWindow() {
  core::NotYetAvailable(QStringLiteral("ShowSupportDataWindow"));
  return false;
}

}  // namespace setup
