// The command routines of system and company setup and the utilities, bound by name for the
// main window's commands.
#include "core/command_routines.h"
#include "setup/setup_services.h"
#include "setup/utility_services.h"
#include "storage/archive_letters.h"

namespace setup {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowSystemDataDialog", [](const QStringList& a) {
    setup::ShowSystemDataDialog(core::CommandFlag(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ShowRichTextFile", [](const QStringList& a) {
    setup::ShowRichTextFile(core::CommandText(a, 0), core::ResolveCommandArgument(core::CommandText(a, 1)),
                            {.showPrint = core::CommandFlag(a, 2),
                             .editable = core::CommandFlag(a, 3),
                             .showWord = core::CommandFlag(a, 4)});
    return false;
  });
  // Reached by name from the folders below setup: the text window (title, text or file, then its
  // switches editable, isFile, noWrap, keepFont, showPrint) and a log file of the archives folder.
  t.put("ShowTextWindow", [](const QStringList& a) {
    return setup::ShowTextWindow(core::CommandText(a, 0), core::CommandText(a, 1),
                                 {.editable = core::CommandFlag(a, 2),
                                  .isFile = core::CommandFlag(a, 3),
                                  .noWrap = core::CommandFlag(a, 4),
                                  .keepFont = core::CommandFlag(a, 5),
                                  .showPrint = core::CommandFlag(a, 6)});
  });
  t.put("ShowLogFile", [](const QStringList& a) {
    setup::ShowLogFile(core::CommandText(a, 0), core::CommandText(a, 1));
    return false;
  });
  t.plain("ShowAboutBox", [] { setup::ShowAboutBox(); });
  t.put("CheckForUpdates", [](const QStringList& a) { return setup::CheckForUpdates(core::CommandFlag(a, 0)); });
  t.put("ShowCompanyChooser", [](const QStringList&) { return setup::ShowCompanyChooser(); });
  t.put("ShowCompanySetupDialog", [](const QStringList& a) {
    setup::ShowCompanySetupDialog({.firstStart = core::CommandFlag(a, 0),
                                   .activityOnly = core::CommandFlag(a, 1),
                                   .senderOnly = core::CommandFlag(a, 2)});
    return false;
  });
  t.put("ChooseReferenceDate", [](const QStringList&) { return setup::ChooseReferenceDate(); });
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
  t.put("ShowCalculator", [](const QStringList& a) {
    QString result;
    setup::ShowCalculator(core::CommandOptional(a, 0), core::CommandFlag(a, 1), result);
    return false;
  });
  t.put("ShowWordProcessor", [](const QStringList& a) {
    setup::ShowWordProcessor(core::CommandOptional(a, 0));
    return false;
  });
  // The menu gives the column titles before the document-button flag.
  t.put("ShowLogViewer", [](const QStringList& a) {
    setup::ShowLogViewer(core::CommandText(a, 0), core::ResolveCommandArgument(core::CommandText(a, 1)),
                         core::CommandText(a, 2), core::CommandFlag(a, 4), core::CommandText(a, 3));
    return false;
  });
  t.plain("ShowDocumentRecordViewer", [] { setup::ShowDocumentRecordViewer(); });
  t.put("ShowInfoTopic", [](const QStringList& a) {
    setup::ShowInfoTopic(core::CommandInt(a, 0), core::CommandText(a, 1), QString(), false, QString());
    return false;
  });
  t.put("ShowSupportDataWindow", [](const QStringList&) { return setup::ShowSupportDataWindow(); });
}

}  // namespace setup
