// The installed grid report, or the placeholder.
#include "documents/grid_report_hook.h"

#include "core/placeholder.h"

namespace documents {

namespace {

// Keeps one process-wide print function and sends grid reports to it, or to the placeholder while
// it is empty; being a function-local static, it is constructed on first use.
GridReportPrinter& InstalledGridReportPrinter() {
  static GridReportPrinter printer;  // installed once for the run
  return printer;
}

}  // namespace

void InstallGridReportPrinter(GridReportPrinter printer) { InstalledGridReportPrinter() = std::move(printer); }
bool GridReportPrinterInstalled() { return bool(InstalledGridReportPrinter()); }

void PrintGridAsReport(const QAbstractItemModel& grid, const GridReport& report) {
  if (const GridReportPrinter& printer = InstalledGridReportPrinter()) {
    printer(grid, report);
    return;
  }
  core::NotYetAvailable(QStringLiteral("PrintGridReport"));
}

QString ReportNoteLine(int lineWidth, const QString& first, const QStringList& others) {
  // A line of 132 gives 26.4, so fields of 26. Longer text is not cut and pushes the following
  // fields right.
  const int w = qRound(lineWidth / 5.0);
  QString text = first.leftJustified(w);
  for (const QString& f : others) text += f.rightJustified(w);
  return text;
}

}  // namespace documents
