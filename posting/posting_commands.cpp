// The command routines of the print-and-post window, bound by name for the main window's
// commands and for the lower folders that open it (the editing cycle, the summaries, the
// e-invoice steps): the kind and the purpose; for RunDocumentPrintDialog also the document's
// number, the action, the number list and, when given, the year and the series.
#include "core/command_routines.h"
#include "core/routine_calls.h"
#include "posting/posting_services.h"

namespace posting {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  core::calls::ShowDocumentPrintDialog.bind(t, [](const auto& a) { ShowDocumentPrintDialog(a.kind, a.purpose); });
  core::calls::RunDocumentPrintDialog.bind(t, [](const auto& a) {
    RunDocumentPrintDialog({.kind = a.kind,
                            .number = a.number,
                            .purpose = a.purpose,
                            .action = a.action,
                            .numberList = a.numberList,
                            .year = a.year,
                            .series = a.series});
  });
}

}  // namespace posting
