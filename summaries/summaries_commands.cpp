// The command routines of the summaries, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "summaries/summaries_services.h"

namespace summaries {

// Binds the summaries services to the names by which the main window's commands call them. Every
// routine reads its text arguments by position, calls one service and returns false, so names and
// argument order must match what the commands pass.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowDocumentSummary", [](const QStringList& a) {
    // The second argument is the SummaryMode number itself, so renumbering that enum would change
    // what existing commands open.
    summaries::ShowDocumentSummary(core::CommandInt(a, 0), static_cast<summaries::SummaryMode>(core::CommandInt(a, 1)));
    return false;
  });
  t.put("RecalculateOrderedQuantities", [](const QStringList& a) {
    summaries::RecalculateOrderedQuantities(core::CommandInt(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ClearOrderedQuantities", [](const QStringList& a) {
    summaries::ClearOrderedQuantities(core::CommandInt(a, 0));
    return false;
  });
  t.put("ShowArticlesSummary", [](const QStringList& a) {
    summaries::ShowArticlesSummary(core::CommandInt(a, 0));
    return false;
  });
}

}  // namespace summaries
