// The command routines of the print-and-post window, bound by name for the main window's
// commands and for the lower folders that open it (the editing cycle, the summaries, the
// e-invoice steps): the kind and the purpose; for RunDocumentPrintDialog also the document's
// number, the action, the number list and, when given, the year and the series.
#include "core/command_routines.h"
#include "posting/posting_services.h"

namespace posting {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowDocumentPrintDialog", [](const QStringList& a) {
    ShowDocumentPrintDialog(core::CommandInt(a, 0), static_cast<PrintPurpose>(core::CommandInt(a, 1)));
    return false;
  });
  t.put("RunDocumentPrintDialog", [](const QStringList& a) {
    RunDocumentPrintDialog({.kind = core::CommandInt(a, 0),
                            .number = core::CommandInt(a, 1),
                            .purpose = static_cast<PrintPurpose>(core::CommandInt(a, 2)),
                            .action = static_cast<PrintAction>(core::CommandInt(a, 3)),
                            .numberList = core::CommandText(a, 4),
                            .year = core::CommandInt(a, 5),
                            .series = a.size() > 6 ? core::CommandInt(a, 6) : -1});
    return false;
  });
}

}  // namespace posting
