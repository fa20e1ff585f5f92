#pragma once
// A grid of a document window printed as a text report. The print engine installs the report at
// start (printing::RegisterSeams); until one is installed it answers as the placeholder does.
#include <QString>
#include <functional>

class QAbstractItemModel;

namespace documents {

// The report's number (its settings), the title, and the rows (0 the titles) and columns
// (lastColumn < 0: all) to print.
struct GridReport {
  int reportNumber = 0;
  QString title;
  int firstRow = 0, lastRow = 0;
  int firstColumn = 0, lastColumn = -1;
};
using GridReportPrinter = std::function<void(const QAbstractItemModel& grid, const GridReport& report)>;
// Not part of the reset state: the printer stays installed for the whole run.
void InstallGridReportPrinter(GridReportPrinter printer);
bool GridReportPrinterInstalled();

void PrintGridAsReport(const QAbstractItemModel& grid, const GridReport& report);

}  // namespace documents
