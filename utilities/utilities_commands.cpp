// The command routines of the utilities, bound by name for the main window's commands.
#include "core/command_routines.h"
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
  t.put("ShowTextWindow", [](const QStringList& a) {
    return utilities::ShowTextWindow(core::CommandText(a, 0), core::CommandText(a, 1),
                                     {.editable = core::CommandFlag(a, 2),
                                      .isFile = core::CommandFlag(a, 3),
                                      .noWrap = core::CommandFlag(a, 4),
                                      .keepFont = core::CommandFlag(a, 5),
                                      .showPrint = core::CommandFlag(a, 6)});
  });
  t.put("ShowLogFile", [](const QStringList& a) {
    utilities::ShowLogFile(core::CommandText(a, 0), core::CommandText(a, 1));
    return false;
  });
  t.put("ShowCalculator", [](const QStringList& a) {
    QString result;
    utilities::ShowCalculator(core::CommandOptional(a, 0), core::CommandFlag(a, 1), result);
    return false;
  });
  // The menu gives the column titles before the document-button flag.
  t.put("ShowLogViewer", [](const QStringList& a) {
    utilities::ShowLogViewer(core::CommandText(a, 0), core::ResolveCommandArgument(core::CommandText(a, 1)),
                             core::CommandText(a, 2), core::CommandFlag(a, 4), core::CommandText(a, 3));
    return false;
  });
  t.plain("ShowDocumentRecordViewer", [] { utilities::ShowDocumentRecordViewer(); });
}

}  // namespace utilities
