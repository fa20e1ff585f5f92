// The report's mode and the table print request around the renderer.
#include "printing/table_print_run.h"

#include <QAbstractItemModel>
#include <QFile>

#include "core/clock.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/placeholder.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace printing {

namespace {

// Holds the window's function, empty until InstallGridPrintWindow fills it. ShowGridPrintForm
// tests it before the call, since calling an empty std::function throws.
struct GridPrintWindowState {
  GridPrintWindow window;
};
// Installed once for the run, outside the reset state.
GridPrintWindowState& InstalledGridPrintWindow() {
  static GridPrintWindowState state;
  return state;
}

QString CellText(const QAbstractItemModel& grid, int row, int column) {
  return grid.index(row, column).data().toString();
}

// A column beyond the end of the mask counts as not ticked, and case does not matter: "Sns" ticks
// columns 0 and 2.
bool Ticked(const QString& mask, int column) { return column < mask.size() && mask[column].toUpper() == u'S'; }

// The lines of a notes temp file, or nothing when it is missing.
QStringList NotesFileLines(QChar which) {
  QStringList lines;
  const QString path = core::GetPrintNotesTempFile(which);
  // Lines from a read that failed part way are dropped too, so the caller gets the complete notes
  // or none.
  if (!QFile::exists(path) || !core::ReadTextLines(path, lines)) return {};
  return lines;
}

}  // namespace

ReportModeState& ReportMode() { return core::StateOf<ReportModeState>(); }

bool ReportIsTabular(const QString& modes, int reportNumber) {
  // Report numbers start at 1 while the string starts at 0. With modes "SN", report 2 is text and
  // report 3, past the end, is tabular.
  if (reportNumber < 1 || reportNumber > modes.size()) return true;
  const QChar c = modes[reportNumber - 1];
  return c.toUpper() == u'S' || c == u' ';
}

QString StoreReportMode(QString modes, int reportNumber, bool tabular) {
  // A number below 1 has no character to set, so the modes come back unchanged. Otherwise "S" set
  // to text for report 4 becomes "SSSN"; the padding keeps reports 2 and 3 tabular, as
  // ReportIsTabular already read them.
  if (reportNumber < 1) return modes;
  while (modes.size() < reportNumber) modes += u'S';
  modes[reportNumber - 1] = tabular ? u'S' : u'N';
  return modes;
}

QString GridPrintSettingsName(int reportNumber) {
  // The width of 2 is a minimum: 5 gives "Ds_05" and 123 gives "Ds_123".
  return QStringLiteral("Ds_") + QStringLiteral("%1").arg(reportNumber, 2, 10, QLatin1Char('0')) +
         core::GetCompanySuffix(true);
}

CellAlignment ColumnAlignment(int column, const ColumnAlignments& a) {
  // An empty left list also selects the left default; otherwise a request without lists would put
  // all its columns on the right.
  const bool leftByDefault = a.leftByDefault || a.left.isEmpty();
  if (leftByDefault) {
    // A column in both lists goes right, because this test comes first.
    if (a.right.contains(column)) return CellAlignment::Right;
    if (a.centred.contains(column)) return CellAlignment::Centre;
    return CellAlignment::Left;
  }
  // In this mode the left list alone decides, and the right and centred lists are not consulted.
  return a.left.contains(column) ? CellAlignment::Left : CellAlignment::Right;
}

QString TablePdfBaseName(const QString& pdfName, bool autoPdf, const QDateTime& now) {
  QString name = core::KeepNameChars(pdfName);
  // Without autoPdf a blank name stays blank, which lets MakeTablePdfFile propose the title
  // instead.
  if (name.isEmpty() && autoPdf)
    name = core::KeepNameChars(QStringLiteral("Pdf-") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  return name;
}

int LastFilledRow(const QAbstractItemModel& grid) {
  // Searches upwards and stops at row 1, since row 0 holds the titles. A row with text in column 0
  // alone does not count as filled.
  for (int r = grid.rowCount() - 1; r >= 1; --r)
    for (int c = 1; c < grid.columnCount(); ++c)
      if (!CellText(grid, r, c).trimmed().isEmpty()) return r;
  return 0;
}

QList<QStringList> GridRows(const QAbstractItemModel& grid) {
  QList<QStringList> rows;
  rows.reserve(grid.rowCount());
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList row;
    row.reserve(grid.columnCount());
    for (int c = 0; c < grid.columnCount(); ++c) row.append(CellText(grid, r, c));
    rows.append(row);
  }
  return rows;
}

TablePrintJob BuildTablePrintJob(const QAbstractItemModel& grid, const GridPrintRequest& request,
                                 const TablePrintWindowValues& window, const QString& mask) {
  return BuildTablePrintJob(GridRows(grid), {}, request, window, mask);
}

namespace {

// Turns a shown position into its source column: with order {2, 0, 1}, position 0 shows source
// column 2. An empty order leaves each column as its own source.
int SourceOf(const QList<int>& order, int column) { return column < order.size() ? order[column] : column; }

}  // namespace

TablePrintJob BuildTablePrintJob(const QList<QStringList>& rows, const QList<int>& order,
                                 const GridPrintRequest& request, const TablePrintWindowValues& window,
                                 const QString& mask) {
  TablePrintJob job;
  // The window's title wins only when it is both kept and not empty, so a cleared title falls back
  // to the request's.
  job.title = window.keepTitle && !window.title.isEmpty() ? window.title : request.title;
  job.lastRow = request.lastRow;
  job.bodyEndRow = request.bodyEndRow;
  job.anyColumn = mask.contains(u'S', Qt::CaseInsensitive);
  job.gridLines = window.gridLines;
  job.truncate = window.truncate;
  job.cutHeadings = window.cutHeadings;
  job.maxColumnChars = window.maxColumnChars;
  job.averageColumns = window.averageColumns;
  job.headingLines = window.headingLines + window.headingPersonal;
  job.noteLines = window.notesLines + window.notesPersonal;
  job.printHeading = window.printHeading;
  job.headingBorder = window.headingBorder;
  job.headingEveryPage = window.headingEveryPage;
  job.printNotes = window.printNotes;
  job.notesBorder = window.notesBorder;
  job.dataFont = window.dataFont.name;
  job.dataSize = window.dataFont.size;
  job.headingFont = window.headingFont.name;
  job.headingSize = window.headingFont.size;
  job.notesFont = window.notesFont.name;
  job.notesSize = window.notesFont.size;
  const int width = rows.isEmpty() ? 0 : int(rows[0].size());
  // Holds shown positions, while the mask is read by source column. With order {2, 0, 1} and mask
  // "SNS", positions 0 and 1 show sources 2 and 0 and are taken; position 2 shows source 1 and is
  // left out.
  QList<int> columns;
  for (int c = 0; c < width; ++c)
    if (Ticked(mask, SourceOf(order, c))) columns.append(c);
  QStringList tags;
  // Alignments, tags and screen widths are appended in step with the chosen columns, so index i
  // means the same printed column in each list.
  for (int c : columns) {
    const int source = SourceOf(order, c);
    job.alignments.append(ColumnAlignment(source, request.alignments));
    QString tag;
    // Red wins when both colour masks tick a column. Bold is added after the colour, giving for
    // example "<ColRed><Bold>".
    if (Ticked(window.redMask, source))
      tag = QStringLiteral("<ColRed>");
    else if (Ticked(window.blueMask, source))
      tag = QStringLiteral("<ColBlue>");
    if (Ticked(window.boldMask, source)) tag += QStringLiteral("<Bold>");
    tags.append(tag);
    if (!window.screenWidths.isEmpty() && window.spaceLikeTable)
      job.screenWidths.append(c < window.screenWidths.size() ? window.screenWidths[c] : 0);
  }
  // With 10 rows a lastRow of 25 is cut to 9, and a negative one becomes 0, the titles alone. With
  // no rows the result is -1 and the loop does not run.
  const int last = std::min(int(rows.size()) - 1, std::max(request.lastRow, 0));
  job.rows.reserve(last + 1);
  for (int r = 0; r <= last; ++r) {
    QStringList row;
    row.reserve(columns.size());
    // The tags go before the titles in row 0 as well. value() gives an empty text where a row is
    // shorter than the first.
    for (int i = 0; i < columns.size(); ++i) row.append(tags[i] + rows[r].value(columns[i]));
    job.rows.append(row);
  }
  return job;
}

void RefreshTotalsRow(QList<QStringList>& rows, const QList<int>& order, int& lastRow,
                      const TablePrintWindowValues& window) {
  TotalsRequest totals{.print = window.printTotals,
                       .caption = window.totalsCaption,
                       .captionColumn = window.totalsCaptionColumn,
                       .columns = {},
                       .roundingCodes = {}};
  const QStringList codes = window.roundingCodes.split(u'|');
  const int width = rows.isEmpty() ? 0 : int(rows[0].size());
  for (int c = 0; c < width; ++c) {
    const int source = SourceOf(order, c);
    if (!Ticked(window.totalsMask, source)) continue;
    totals.columns.append(c);
    // The codes are looked up by source column, while the list just above takes the shown
    // position. A missing or unreadable code becomes 0.
    totals.roundingCodes.append(codes.value(source).trimmed().toInt());
  }
  // Called even when no totals are wanted, because this call also empties an earlier totals row.
  ComputeTotalsRow(rows, lastRow, totals);
}

QList<int> ParseColumnOrder(const QString& text, int columns) {
  QList<int> order;
  const QStringList fields = text.split(u'|', Qt::SkipEmptyParts);
  for (const QString& field : fields) {
    bool ok = false;
    const int n = field.trimmed().toInt(&ok);
    // One bad, out-of-range or repeated number rejects the whole order, not just that field.
    if (!ok || n < 0 || n >= columns || order.contains(n)) return {};
    order.append(n);
  }
  // Distinct numbers in range and of the right count name each column once. For 3 columns "2|0|1|"
  // gives {2, 0, 1}, while "2|0|" gives an empty list.
  return order.size() == columns ? order : QList<int>{};
}

void InstallGridPrintWindow(GridPrintWindow window) { InstalledGridPrintWindow().window = std::move(window); }
bool GridPrintWindowInstalled() { return bool(InstalledGridPrintWindow().window); }

void ShowGridPrintForm(const QAbstractItemModel& grid, GridPrintRequest& request) {
  QString blankMask;
  // Bound to the caller's string when there is one, so later changes to the mask reach the caller;
  // otherwise the mask lasts for this run only.
  QString& mask = request.columnMask != nullptr ? *request.columnMask : blankMask;
  if (mask.trimmed().isEmpty()) mask = QStringLiteral("SSSSSSSSS");
  request.pdfName = TablePdfBaseName(request.pdfName, request.autoPdf, core::Now());
  TablePrintSettingsState& settings = TablePrintSettings();
  TablePrintWindowValues window;
  if (request.headerIndicator != 3) window.printHeading = request.headerIndicator == 2;
  if (request.endNoteIndicator != 3) window.printNotes = request.endNoteIndicator == 2;
  // The load below may overwrite both ticks. They are saved here so that an indicator other than 3
  // can win over the file.
  const bool headingTick = window.printHeading, notesTick = window.printNotes;
  window.shown = settings;  // the window shows the values in force unless the file says otherwise
  // Settings refers to the run-wide values, so what the file holds also stays in force for later
  // prints.
  LoadTablePrintSettings(TablePrintSettingsFile(request.settingsKey), settings, window);
  if (request.headerIndicator != 3) window.printHeading = headingTick;
  if (request.endNoteIndicator != 3) window.printNotes = notesTick;
  if (request.headerIndicator == 0) window.printHeading = false;
  if (request.endNoteIndicator == 0) window.printNotes = false;
  // Other values, such as the default -1, keep the orientation in force. Both copies are set so
  // that the window and the renderer agree.
  if (request.sheetOrientation == 0 || request.sheetOrientation == 1)
    settings.Orientation = window.shown.Orientation = request.sheetOrientation;
  // Must follow the load, which sets keepHeading and, when that is ticked, fills the kept lines
  // that this would otherwise replace.
  if (request.headerIndicator > 0 && !window.keepHeading) window.headingLines = NotesFileLines(u'1');
  if (request.endNoteIndicator > 0 && !window.keepNotes) window.notesLines = NotesFileLines(u'2');
  if (request.lastRow < 1) request.lastRow = LastFilledRow(grid);
  if (window.keepColumnsMask && !window.columnsMask.isEmpty()) mask = window.columnsMask;
  if (request.autoPdf) {
    const QString file = core::WorkingFolders().ExchangeFolder.file(request.pdfName + QStringLiteral(".pdf"));
    QList<QStringList> rows = GridRows(grid);
    // Works on a copy of the grid's texts and may move request.lastRow, so it must run before the
    // job is built, which cuts its rows at that value.
    RefreshTotalsRow(rows, {}, request.lastRow, window);
    MakeTablePdf(BuildTablePrintJob(rows, {}, request, window, mask), file);
    return;
  }
  if (!InstalledGridPrintWindow().window) {
    core::NotYetAvailable(QStringLiteral("PrintGridReport"));
    return;
  }
  InstalledGridPrintWindow().window(grid, request, window);
}

}  // namespace printing
