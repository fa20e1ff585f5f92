// The command routines of the documents' windows, bound by name for the main window.
#include "core/command_routines.h"
#include "documents/forms/series_choice_form.h"

namespace documents {

void RegisterFormCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ChooseDocumentSeries", [](const QStringList& a) {
    return ChooseDocumentSeries(core::CommandInt(a, 0), {.forceDialog = core::CommandFlag(a, 1),
                                                         .allowListChange = core::CommandFlag(a, 2),
                                                         .showSuccessionOption = core::CommandFlag(a, 3)});
  });
}

}  // namespace documents
