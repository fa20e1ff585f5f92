// The hooks of the engine layers that the print engine implements: the archive windows' label
// and pre-printed form printing, and the grid reports of the document windows.
#include "documents/grid_report_hook.h"
#include "printing/printing_services.h"
#include "storage/archive_tool_hooks.h"

namespace printing {

void RegisterSeams() {
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  tools.labelPrinting = ShowLabelPrinting;
  tools.preprintedFormPrinting = ShowPreprintedFormPrinting;
  documents::InstallGridReportPrinter(
      [](const QAbstractItemModel& grid, const documents::GridReport& report) {
        PrintGridReport(grid, report.reportNumber, report.title, report.firstRow, report.lastRow,
                        report.firstColumn, report.lastColumn);
      });
}

}  // namespace printing
