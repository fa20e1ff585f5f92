// The command routines of the utilities, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "core/routine_calls.h"
#include "utilities/utilities_services.h"

namespace utilities {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowRichTextFile", [](const QStringList& a) {
    utilities::ShowRichTextFile(core::CommandText(a, 0), core::ResolveCommandArgument(core::CommandText(a, 1)),
                                {.showPrint = core::CommandFlag(a, 2),
                                 .editable = core::CommandFlag(a, 3),
                                 .showWord = core::CommandFlag(a, 4)});
    return false;
  });
  // Reached by name from the folders that do not include utilities: the text window (title, text or file, then its
  // switches editable, isFile, noWrap, keepFont, showPrint) and a log file of the archives folder.
  core::calls::ShowTextWindow.bind(t, [](const auto& a) {
    return utilities::ShowTextWindow(a.title, a.textOrFile,
                                     {.editable = a.editable,
                                      .isFile = a.isFile,
                                      .noWrap = a.noWrap,
                                      .keepFont = a.keepFont,
                                      .showPrint = a.showPrint});
  });
  core::calls::ShowLogFile.bind(t, [](const auto& a) { utilities::ShowLogFile(a.caption, a.fileName); });
  t.put("ShowCalculator", [](const QStringList& a) {
    QString result;
    utilities::ShowCalculator(core::CommandOptional(a, 0), core::CommandFlag(a, 1), result);
    return false;
  });
  core::calls::ShowLogViewer.bind(t, [](const auto& a) {
    utilities::ShowLogViewer(a.caption, core::ResolveCommandArgument(a.fileName), a.searchWord, a.showDocumentButton,
                             a.columnTitles);
  });
  t.plain("ShowDocumentRecordViewer", [] { utilities::ShowDocumentRecordViewer(); });
}

}  // namespace utilities
