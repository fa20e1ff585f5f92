#pragma once
// A list's grid printed as a report: the mode chosen by the report number (graphic table or
// text), the table print request (`ShowGridPrintForm`) with its notes files, masks and the
// immediate PDF, and the print grid built from the source grid and the window's masks.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/grid_report_request.h"
#include "printing/table_print.h"
#include "printing/table_print_settings.h"

class QAbstractItemModel;

namespace printing {

// The print mode of the current report.
struct ReportModeState {
  int CurrentReportNumber = 0;
  bool TabularPrint = true;
  bool PreparedTabularPrint = true;
};
ReportModeState& ReportMode();

// "S", a blank or a missing character = tabular.
bool ReportIsTabular(const QString& modes, int reportNumber);
// The modes padded with "S" to the report and its character set to "S" or "N".
QString StoreReportMode(QString modes, int reportNumber, bool tabular);
// "Ds_" + the report number with at least two digits + the company suffix.
QString GridPrintSettingsName(int reportNumber);

CellAlignment ColumnAlignment(int column, const ColumnAlignments& alignments);

// The arguments of one table print.
struct GridPrintRequest {
  int lastRow = 0;
  int bodyEndRow = 0;
  ColumnAlignments alignments;
  QString* columnMask = nullptr;  // the caller's mask; blank = "SSSSSSSSS"
  QString title;
  QString settingsKey;
  QString pdfName;
  bool autoPdf = false;
  int sheetOrientation = -1;
  int headerIndicator = 0;
  int endNoteIndicator = 0;
};

// KeepNameChars of the name; blank with autoPdf "Pdf-" + the date and time without "/" and ":".
QString TablePdfBaseName(const QString& pdfName, bool autoPdf, const QDateTime& now);
// The last source row with a filled cell in columns 1 and up (0 when none).
int LastFilledRow(const QAbstractItemModel& grid);
// The print job of the grid: the selected columns (mask "S"), each cell preceded by its
// colour and bold tags, row 0 the titles.
TablePrintJob BuildTablePrintJob(const QAbstractItemModel& grid, const GridPrintRequest& request,
                                 const TablePrintWindowValues& window, const QString& mask);
// The same from the grid's texts (row 0 the titles), column k showing source column order[k]
// (its own number when order is shorter): masks, styles and alignments follow the source column.
TablePrintJob BuildTablePrintJob(const QList<QStringList>& rows, const QList<int>& order,
                                 const GridPrintRequest& request, const TablePrintWindowValues& window,
                                 const QString& mask);
// The grid's texts, row by row.
QList<QStringList> GridRows(const QAbstractItemModel& grid);
// The totals row of the window's values (ticked columns, caption, rounding codes by source
// column) refreshed in the rows; lastRow follows it.
void RefreshTotalsRow(QList<QStringList>& rows, const QList<int>& order, int& lastRow,
                      const TablePrintWindowValues& window);
// The column order kept in the settings ("n|" each) as numbers; empty when it does not fit.
QList<int> ParseColumnOrder(const QString& text, int columns);

// The window's part: shows the request with its values and carries out "Anteprima", "Stampa",
// "PDF ->"; installed by the forms layer.
using GridPrintWindow =
    std::function<void(const QAbstractItemModel& grid, GridPrintRequest& request, TablePrintWindowValues& window)>;
void InstallGridPrintWindow(GridPrintWindow window);
bool GridPrintWindowInstalled();

// The table print: settings file, notes files, then the immediate PDF (into the exchange folder,
// no window) or the window. The mask the user left goes back into request.columnMask.
void ShowGridPrintForm(const QAbstractItemModel& grid, GridPrintRequest& request);

}  // namespace printing
