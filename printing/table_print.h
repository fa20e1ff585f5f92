#pragma once
// The graphic table print of a list: heading block, a table whose columns are sized from their
// contents with the title and column headings repeated on every page, an optional totals row
// and the final notes, drawn in millimetres on any print device (count, preview, printer, PDF).
#include <QList>
#include <QString>
#include <QStringList>

namespace printing {

class PrintDevice;

// The values kept for the whole run and saved per report.
struct TablePrintSettingsState {
  double LeftMargin = 7, RightMargin = 7, TopMargin = 7, BottomMargin = 9;
  int Copies = 1;
  unsigned LineColour = 0x008000;  // BGR, as stored
  double LineSpacing = 1.5;
  double BlockSpace = 2;
  int FontIncrease = 0;
  int Orientation = 0;  // 0 upright, 1 sideways
};
TablePrintSettingsState& TablePrintSettings();

enum class TableTarget { Count, Preview, Printer, Pdf };
enum class CellAlignment { Left = 0, Right = 1, Centre = 2 };

// What one render prints: the print grid (row 0 the column headings, rows 1.. the data, cells
// with their style tags), and the window's switches.
struct TablePrintJob {
  QList<QStringList> rows;
  QList<CellAlignment> alignments;
  QString title;
  int lastRow = 0;
  int bodyEndRow = 0;
  bool anyColumn = true;        // the columns mask holds an "S"
  bool gridLines = false;       // "Stampa griglia"
  bool truncate = false;        // "Tronca dati"
  bool cutHeadings = false;     // "Taglia"
  int maxColumnChars = 75;      // "Max car. colonna"
  bool averageColumns = false;  // "Media colonne"
  QList<double> screenWidths;   // "Spaziare le colonne come in tabella" when not empty
  QStringList headingLines, noteLines;
  bool printHeading = false, headingBorder = false, headingEveryPage = false;
  bool printNotes = false, notesBorder = false;
  QString dataFont = QStringLiteral("Arial");
  int dataSize = 9;
  QString headingFont = QStringLiteral("Arial");
  int headingSize = 10;
  QString notesFont = QStringLiteral("Arial");
  int notesSize = 9;
};

// The sum of one totals column: each cell keeps only blanks, '+', ',', '-', '.' and digits and
// reads as a number (0 when nothing is left).
double SumTotalsColumn(const QList<QStringList>& rows, int column, int firstRow, int lastRow);

// The totals row: an earlier one (first cell with "#") is emptied; when asked and there are data
// rows, the row after them is marked "#" with the caption and the sums of the ticked columns.
struct TotalsRequest {
  bool print = false;
  QString caption;
  int captionColumn = 0;
  QList<int> columns;
  QList<int> roundingCodes;  // per column; 0 integer
};
void ComputeTotalsRow(QList<QStringList>& rows, int& lastRow, const TotalsRequest& totals);

// The title with one blank after each character (plain beyond 120 characters).
QString SpacedTitle(const QString& title);
// "   Pag. n", with "/total" when the total is 2 or more.
QString PageNumberText(int page, int total);

// Column edges in mm for the usable width and the device scale, from the widths measured in
// device units (max and sum of each column). No column is narrower than its least width in mm
// (its title's): the others give up the room; when the least widths alone pass the page they
// cannot all be kept and the widths stay as the contents share them.
QList<double> ComputeColumnEdges(const QList<double>& maxWidths, const QList<double>& sumWidths,
                                 const QList<bool>& numeric, int lastRow, double usableWidth, double scaleX,
                                 bool averageColumns, const QList<double>& leastWidths = {});

// Draws the job on the device (begun by the caller, or begun here for printer and PDF); returns
// the pages drawn, or -1 when the drawing failed.
int RenderTablePrint(PrintDevice& device, TableTarget target, const TablePrintJob& job, int pageTotal = 1);
// The job as a PDF file through the checked write; false with "Durante la stampa" shown.
bool MakeTablePdf(const TablePrintJob& job, const QString& fileName);

}  // namespace printing
