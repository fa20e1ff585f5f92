// The utilities of the main window's menus, reached through the placeholder until they exist.
#include "setup/utility_services.h"

#include "core/access_rights.h"
#include "core/placeholder.h"
#include "setup/info_topics.h"
#include "setup/letter_binders.h"
#include "setup/settings_search.h"
#include "setup/setup_windows.h"
#include "setup/support_data.h"
#include "setup/word_processor.h"

namespace setup {

void ShowLettersDocuments(storage::PArchivio archive, LettersDocumentsOptions options) {
  RunLettersDocuments(archive, options);
}

int ShowSettingsSearch() {
  // The search opens the settings' own windows.
  if (!core::CheckModuleAccess(core::kParametersModule, false, true)) return 0;
  SettingsSearchWindow* window = InstalledSettingsSearchWindow();
  if (window == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowSettingsSearch"));
    return 0;
  }
  window->run(LoadSettingsSearchFiles());
  return SettingsSearch().LastSearchKind;
}

void ShowWordProcessor(const QString& recipient) {
  OpenEditor({.fileName = {}, .recipient = recipient, .showMode = 0, .documentMode = true});
}

void ShowInfoTopic(int topic, const QString& errorText, const QString& label3Text, bool showLinks,
                   const QString& label2Text) {
  const QString file = InfoTopicFile(topic);
  ShowInfoWindow(
      {.caption = {},
       .fileName = file,
       .errorText = errorText.isEmpty() ? QString() : QStringLiteral("File \"%1\" non trovato").arg(errorText),
       .showLinks = showLinks,
       .showPrint = true,
       .label2Text = label2Text,
       .label3Text = label3Text});
}

bool ShowSupportDataWindow() {
  // The folder for the assistance gathers the settings and the data of the company.
  return core::CheckModuleAccess(core::kParametersModule, false, true) && RunSupportDataCollection();
}

}  // namespace setup
