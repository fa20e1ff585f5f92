// The grid clipboard files: [payments question], 10 empty lines and the marker, the size, every
// cell row by row, 30 empty lines and the marker.
#include "entry/parameter_grid_files.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include "core/folder_names.h"
#include "core/parameter_file.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"

namespace entry {

namespace parameter_grid_files {

// Copies a parameter grid to a text file and back, cell by cell, using the file's row count, in
// which row 0 is the column titles and row r is model row r - 1. CellText and SetCellText do that
// conversion for the writer and the reader. Both must go through the fields in the same order and
// be given the same eInvoiceGrid flag, since it decides whether a leading number is present.
QString CellText(const QAbstractItemModel& grid, int row, int column) {
  if (row == 0) return grid.headerData(column, Qt::Horizontal).toString();
  return grid.data(grid.index(row - 1, column)).toString();
}

void SetCellText(QAbstractItemModel& grid, int row, int column, const QString& text) {
  if (row == 0)
    grid.setHeaderData(column, Qt::Horizontal, text);
  else
    grid.setData(grid.index(row - 1, column), text);
}

}  // namespace parameter_grid_files

using namespace parameter_grid_files;

// Rows and columns are cut or added at the end, so the cells that remain keep their place and
// text; a merge depends on this. Sizes must not be negative.
void ResizeGrid(QAbstractItemModel& grid, int modelRows, int columns) {
  if (grid.rowCount() > modelRows) grid.removeRows(modelRows, grid.rowCount() - modelRows);
  if (grid.rowCount() < modelRows) grid.insertRows(grid.rowCount(), modelRows - grid.rowCount());
  if (grid.columnCount() > columns) grid.removeColumns(columns, grid.columnCount() - columns);
  if (grid.columnCount() < columns) grid.insertColumns(grid.columnCount(), columns - grid.columnCount());
}

// Counts model rows, unlike CellText: row 0 here is the first data row, not the titles.
QString GridCell(const QAbstractItemModel& grid, int row, int column) {
  return grid.data(grid.index(row, column)).toString();
}

void SetGridCell(QAbstractItemModel& grid, int row, int column, const QString& text) {
  grid.setData(grid.index(row, column), text);
}

QString ParameterGridFileName(bool eInvoiceGrid) {
  return core::InTempFolder(eInvoiceGrid ? QStringLiteral("AppSysFat_E.tmp") : QStringLiteral("AppSysFat.tmp"));
}

bool ParameterGridFileExists(bool eInvoiceGrid) { return QFileInfo::exists(ParameterGridFileName(eInvoiceGrid)); }

bool WriteParameterGridFile(const QString& fileName, const QAbstractItemModel& grid, bool eInvoiceGrid,
                            int paymentsQuestion) {
  core::SettingsWriter w;
  if (!eInvoiceGrid) w.WriteParameterInteger(paymentsQuestion);
  core::WriteSectionMarker(w, 10);
  // The title row is counted, so a grid of 3 model rows is written as 4.
  const int rows = grid.rowCount() + 1;
  const int columns = grid.columnCount();
  w.WriteParameterInteger(rows);
  w.WriteParameterInteger(columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) w.WriteParameterText(CellText(grid, r, c));
  core::WriteSectionMarker(w, 30);
  return core::WriteTextLines(fileName, w.lines());
}

GridFileRead ReadParameterGridFile(const QString& fileName, QAbstractItemModel& grid, bool merge, bool eInvoiceGrid) {
  GridFileRead result;
  QStringList lines;
  // A file that cannot be read leaves the grid as it was, with read false.
  if (!core::ReadTextLines(fileName, lines)) return result;
  result.read = true;
  core::SettingsReader reader(lines);
  if (!eInvoiceGrid) reader.ReadParameterInteger(result.paymentsQuestion);
  core::SkipToSectionMarker(reader);
  int rows = 0;
  int columns = 0;
  reader.ReadParameterInteger(rows);
  reader.ReadParameterInteger(columns);
  // Takes the title row off again: 4 in the file gives 3 model rows. A count of 0 would give -1,
  // hence the lower bound.
  ResizeGrid(grid, qMax(0, rows - 1), qMax(0, columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QString text;
      reader.ReadParameterText(text);
      // In a merge an empty text leaves the cell or title alone; in a plain paste it clears it.
      if (!merge || !text.isEmpty()) SetCellText(grid, r, c, text);
    }
  core::SettingsFileStatus status;
  status.numericError = reader.numericError();
  status.lastBadText = reader.lastBadText();
  core::ReportSettingsNumericErrors(status, fileName);
  return result;
}

}  // namespace entry
