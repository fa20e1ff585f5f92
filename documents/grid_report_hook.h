#pragma once
// A grid of a document window printed as a text report. The print engine installs the report at
// start (printing::RegisterSeams); until one is installed it answers as the placeholder does.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;

namespace documents {

// The report's number (its settings), the title, and the rows (0 the titles) and columns
// (lastColumn < 0: all) to print, or the caller's kept column choice; the columns printed right-aligned or centred (the
// others left-aligned) and the note printed after the rows, made for the text report's characters per line (none when
// it gives no lines).
struct GridReport {
  int reportNumber = 0;
  QString title;
  int firstRow = 0, lastRow = 0;
  int firstColumn = 0, lastColumn = -1;
  QSet<int> rightColumns{}, centredColumns{};
  std::function<QStringList(int lineWidth)> endNote{};
  // The caller's column choice ("S" printed, "N" not), kept by the caller from one print to the
  // next; null or blank: the columns asked above.
  QString* columnMask = nullptr;
};
using GridReportPrinter = std::function<void(const QAbstractItemModel& grid, const GridReport& report)>;
// Not part of the reset state: the printer stays installed for the whole run.
void InstallGridReportPrinter(GridReportPrinter printer);
bool GridReportPrinterInstalled();

void PrintGridAsReport(const QAbstractItemModel& grid, const GridReport& report);

// A line of an end note in fields of a fifth of the report's line (rounded): the first field
// left-aligned, the others right-aligned.
QString ReportNoteLine(int lineWidth, const QString& first, const QStringList& others);

}  // namespace documents
