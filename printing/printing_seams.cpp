// The hooks of the engine layers that the print engine implements: the archive windows' label
// and pre-printed form printing, the grid reports of the document windows and the forms' side
// help panels.
#include "core/form_page_help_hook.h"
#include "documents/grid_report_hook.h"
#include "documents/layout_question_labels_hook.h"
#include "printing/layout_questions.h"
#include "printing/printing_services.h"
#include "storage/archive_tool_hooks.h"

namespace printing {

void RegisterSeams() {
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  tools.labelPrinting = ShowLabelPrinting;
  tools.preprintedFormPrinting = ShowPreprintedFormPrinting;
  core::InstallFormPageHelpLoader(LoadFormPageHelp);
  documents::InstallLayoutQuestionLabelsReader([](documents::DocumentParameters& p, const QString& layoutName) {
    return TakeLayoutQuestionLabels(p, layoutName);
  });
  documents::InstallGridReportPrinter(
      [](const QAbstractItemModel& grid, const documents::GridReport& report) { PrintGridReport(grid, report); });
}

}  // namespace printing
