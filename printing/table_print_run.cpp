// The report's mode and the table print request around the renderer.
#include "printing/table_print_run.h"

#include <QAbstractItemModel>
#include <QFile>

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

bool Ticked(const QString& mask, int column) {
  return column < mask.size() && mask[column].toUpper() == u'S';
}

// The lines of a notes temp file, or nothing when it is missing.
QStringList NotesFileLines(QChar which) {
  QStringList lines;
  const QString path = core::GetPrintNotesTempFile(which);
  if (!QFile::exists(path) || !core::ReadTextLines(path, lines)) return {};
  return lines;
}

}  // namespace

ReportModeState& ReportMode() { return core::StateOf<ReportModeState>(); }

bool ReportIsTabular(const QString& modes, int reportNumber) {
  if (reportNumber < 1 || reportNumber > modes.size()) return true;
  const QChar c = modes[reportNumber - 1];
  return c.toUpper() == u'S' || c == u' ';
}

QString StoreReportMode(QString modes, int reportNumber, bool tabular) {
  if (reportNumber < 1) return modes;
  while (modes.size() < reportNumber) modes += u'S';
  modes[reportNumber - 1] = tabular ? u'S' : u'N';
  return modes;
}

QString GridPrintSettingsName(int reportNumber) {
  return QStringLiteral("Ds_") + QStringLiteral("%1").arg(reportNumber, 2, 10, QLatin1Char('0')) +
         core::GetCompanySuffix(true);
}

CellAlignment ColumnAlignment(int column, const ColumnAlignments& a) {
  const bool leftByDefault = a.leftByDefault || a.left.isEmpty();
  if (leftByDefault) {
    if (a.right.contains(column)) return CellAlignment::Right;
    if (a.centred.contains(column)) return CellAlignment::Centre;
    return CellAlignment::Left;
  }
  return a.left.contains(column) ? CellAlignment::Left : CellAlignment::Right;
}

QString TablePdfBaseName(const QString& pdfName, bool autoPdf, const QDateTime& now) {
  QString name = core::KeepNameChars(pdfName);
  if (name.isEmpty() && autoPdf)
    name = core::KeepNameChars(QStringLiteral("Pdf-") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  return name;
}

int LastFilledRow(const QAbstractItemModel& grid) {
  for (int r = grid.rowCount() - 1; r >= 1; --r)
    for (int c = 1; c < grid.columnCount(); ++c)
      if (!CellText(grid, r, c).trimmed().isEmpty()) return r;
  return 0;
}

TablePrintJob BuildTablePrintJob(const QAbstractItemModel& grid, const GridPrintRequest& request,
                                 const TablePrintWindowValues& window, const QString& mask) {
  TablePrintJob job;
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
  QList<int> columns;
  for (int c = 0; c < grid.columnCount(); ++c)
    if (Ticked(mask, c)) columns.append(c);
  for (int c : columns) job.alignments.append(ColumnAlignment(c, request.alignments));
  const int rows = std::min(grid.rowCount() - 1, std::max(request.lastRow, 0));
  for (int r = 0; r <= rows; ++r) {
    QStringList row;
    for (int c : columns) {
      QString tags;
      if (Ticked(window.redMask, c)) tags = QStringLiteral("<ColRed>");
      else if (Ticked(window.blueMask, c)) tags = QStringLiteral("<ColBlue>");
      if (Ticked(window.boldMask, c)) tags += QStringLiteral("<Bold>");
      row.append(tags + CellText(grid, r, c));
    }
    job.rows.append(row);
  }
  return job;
}

void InstallGridPrintWindow(GridPrintWindow window) { InstalledGridPrintWindow().window = std::move(window); }

void ShowGridPrintForm(const QAbstractItemModel& grid, GridPrintRequest& request) {
  QString blankMask;
  QString& mask = request.columnMask != nullptr ? *request.columnMask : blankMask;
  if (mask.trimmed().isEmpty()) mask = QStringLiteral("SSSSSSSSS");
  request.pdfName = TablePdfBaseName(request.pdfName, request.autoPdf, QDateTime::currentDateTime());
  TablePrintSettingsState& settings = TablePrintSettings();
  TablePrintWindowValues window;
  if (request.headerIndicator != 3) window.printHeading = request.headerIndicator == 2;
  if (request.endNoteIndicator != 3) window.printNotes = request.endNoteIndicator == 2;
  const bool headingTick = window.printHeading, notesTick = window.printNotes;
  LoadTablePrintSettings(TablePrintSettingsFile(request.settingsKey), settings, window);
  if (request.headerIndicator != 3) window.printHeading = headingTick;
  if (request.endNoteIndicator != 3) window.printNotes = notesTick;
  if (request.headerIndicator == 0) window.printHeading = false;
  if (request.endNoteIndicator == 0) window.printNotes = false;
  if (request.sheetOrientation == 0 || request.sheetOrientation == 1) settings.Orientation = request.sheetOrientation;
  if (request.headerIndicator > 0 && !window.keepHeading) window.headingLines = NotesFileLines(u'1');
  if (request.endNoteIndicator > 0 && !window.keepNotes) window.notesLines = NotesFileLines(u'2');
  if (request.lastRow < 1) request.lastRow = LastFilledRow(grid);
  if (request.autoPdf) {
    const QString file =
        core::WorkingFolders().ExchangeFolder.file(request.pdfName + QStringLiteral(".pdf"));
    MakeTablePdf(BuildTablePrintJob(grid, request, window, mask), file);
    return;
  }
  if (!InstalledGridPrintWindow().window) {
    core::NotYetAvailable(QStringLiteral("PrintGridReport"));
    return;
  }
  InstalledGridPrintWindow().window(grid, request, window);
}

}  // namespace printing
