// The command routines of system and company setup and its tools, bound by name for the main
// window's commands.
#include "core/command_routines.h"
#include "core/routine_calls.h"
#include "setup/example_data.h"
#include "setup/setup_services.h"
#include "setup/utility_services.h"
#include "storage/archive_letters.h"

namespace setup {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowSystemDataDialog", [](const QStringList& a) {
    setup::ShowSystemDataDialog(core::CommandFlag(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.plain("ShowAboutBox", [] { setup::ShowAboutBox(); });
  t.put("CheckForUpdates", [](const QStringList& a) { return setup::CheckForUpdates(core::CommandFlag(a, 0)); });
  t.put("ShowCompanyChooser", [](const QStringList&) { return setup::ShowCompanyChooser(); });
  core::calls::ShowCompanySetupDialog.bind(t, [](const auto& a) {
    setup::ShowCompanySetupDialog(
        {.firstStart = a.firstStart, .activityOnly = a.activityOnly, .senderOnly = a.senderOnly});
  });
  t.put("ChooseReferenceDate", [](const QStringList&) { return setup::ChooseReferenceDate(); });
  t.put("ChooseExampleDataSet", [](const QStringList&) { return setup::ChooseExampleDataSet(); });
  // The letters keep the label printing's six switches: printing, askRecords, (document
  // mode), (header page), singleRecord, ensureLoaded; no e-mail choice from the menu.
  t.put("ShowLettersDocuments", [](const QStringList& a) {
    setup::ShowLettersDocuments(storage::CommandArchive(a, 0), {.printing = core::CommandFlag(a, 1),
                                                                .askRecords = core::CommandFlag(a, 2),
                                                                .ensureLoaded = core::CommandFlag(a, 6),
                                                                .singleRecord = core::CommandFlag(a, 5)});
    return false;
  });
  t.plain("ShowSettingsSearch", [] { setup::ShowSettingsSearch(); });
  core::calls::ShowWordProcessor.bind(t, [](const auto& a) { setup::ShowWordProcessor(a.recipient); });
  t.put("ShowInfoTopic", [](const QStringList& a) {
    setup::ShowInfoTopic(core::CommandInt(a, 0), core::CommandText(a, 1), QString(), false, QString());
    return false;
  });
  t.put("ShowSupportDataWindow", [](const QStringList&) { return setup::ShowSupportDataWindow(); });
}

}  // namespace setup
