// The command routines of the label and pre-printed form windows, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "printing/printing_services.h"
#include "storage/archive_letters.h"

namespace printing {

// Each routine unpacks its arguments by position: 0 is the archive and the rest are flags. The
// positions are the contract with whoever issues the command, so a new flag belongs at the end.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  // Flags 1 to 6 fill the options in the order written here, from printMode to ensureLoaded.
  t.put("ShowLabelPrinting", [](const QStringList& a) {
    printing::ShowLabelPrinting(storage::CommandArchive(a, 0), {.printMode = core::CommandFlag(a, 1),
                                                                .askSelection = core::CommandFlag(a, 2),
                                                                .docMode = core::CommandFlag(a, 3),
                                                                .showHeaderPage = core::CommandFlag(a, 4),
                                                                .onlyCurrent = core::CommandFlag(a, 5),
                                                                .ensureLoaded = core::CommandFlag(a, 6)});
    return false;
  });
  // Flag 1 is the print mode, flag 2 asks for a selection first.
  t.put("ShowPreprintedFormPrinting", [](const QStringList& a) {
    printing::ShowPreprintedFormPrinting(storage::CommandArchive(a, 0), core::CommandFlag(a, 1),
                                         core::CommandFlag(a, 2));
    return false;
  });
}

}  // namespace printing
