// The line editor's proof print ("Stampa Bozza"): the document's grid as it stands, with the
// recipient and totals notes the editor wrote, in the mode last chosen for lists.
#include <QAbstractItemModel>

#include "printing/printing_services.h"
#include "printing/text_preview.h"

namespace printing {

void PrintProofGrid(const QAbstractItemModel& grid, const ProofPrintRequest& request) {
  QString mask(std::max(0, request.lastColumn + 1), u'S');
  GridReportRequest report;
  report.lastChosenMode = true;  // no report number of its own
  report.lastCol = request.lastColumn;
  report.lastRow = request.lastRow;
  report.alignments.leftByDefault = false;  // amounts on the right, the text columns on the left
  for (int column : request.textColumns) report.alignments.left.insert(column);
  report.columnMask = &mask;
  report.title = request.title;
  report.hasHeaderNotes = true;
  report.hasEndNotes = true;
  PrintGridInChosenMode(grid, report);
}

}  // namespace printing
