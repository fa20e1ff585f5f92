// Sizing string-grid columns to their texts, and the user's saved widths of a grid.
#include "core/grid_column_widths.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/number_format_rounding.h"
#include "core/system_data_state.h"
#include "core/text_file.h"

namespace core {

namespace grid_column_widths_detail {

constexpr int kMeasuredRowSpan = 300;  // at most 301 rows are measured
constexpr int kEmptyColumnWidth = 9;
constexpr int kBadWidth = 30;  // a column whose saved width is unusable

bool RowIsBlank(const ColumnWidthGrid& grid, int row, int firstColumn, int lastColumn) {
  for (int c = firstColumn; c <= lastColumn; ++c)
    if (!grid.cellText(c, row).trimmed().isEmpty()) return false;
  return true;
}

// The widest text of a column over the rows, with the grids' font increase applied.
int WidestText(const ColumnWidthGrid& grid, int column, int firstRow, int lastRow, int maxChars) {
  const int increase = SystemData().GridFontIncrease;
  int widest = 0;
  for (int r = firstRow; r <= lastRow; ++r) {
    const QString text = grid.cellText(column, r);
    int w = grid.textWidth(maxChars > 0 ? text.left(maxChars) : text);
    // Scales in eighths: with an increase of 2, a text of 80 pixels counts as 80 * 10 / 8 = 100.
    if (increase > 0) w = RoundToInt(w * double(increase + 8) / 8.0);
    widest = std::max(widest, w);
  }
  return widest;
}

// Widths of 50 and 30 give 82. An empty range gives 0, which StretchColumns relies on when
// firstColumn is 0 and it asks for the columns up to -1.
int WidthSum(const ColumnWidthGrid& grid, int from, int to) {  // sum of (width + 1)
  int sum = 0;
  for (int c = from; c <= to; ++c) sum += grid.columnWidth(c) + 1;
  return sum;
}

void ScaleColumn(ColumnWidthGrid& grid, int column, double factor) {
  grid.setColumnWidth(column, RoundToInt(grid.columnWidth(column) * factor));
}

// Too wide for the grid: the widest column gives up what is missing when it is far wider than
// the others, else every other column shrinks in proportion and the widest takes the rest.
void ShrinkToClient(ColumnWidthGrid& grid, int firstColumn, int stretchColumn, int used) {
  // The first of several equally wide columns counts as the widest, since only a greater width
  // replaces it.
  const int client = grid.clientWidth();
  int widest = firstColumn;
  for (int c = firstColumn + 1; c <= stretchColumn; ++c)
    if (grid.columnWidth(c) > grid.columnWidth(widest)) widest = c;
  int otherWidest = 0;
  for (int c = firstColumn; c <= stretchColumn; ++c)
    if (c != widest) otherWidest = std::max(otherWidest, grid.columnWidth(c));
  const int half = grid.columnWidth(widest) / 2;
  // Widths 300, 60 and 60 use 423 pixels. With a client width of 350 the others are below half of
  // 300 and at most 150 has to go, so the widest alone shrinks to 300 + 350 - 423 - 1 = 226.
  if (otherWidest < half && client >= used - half) {
    grid.setColumnWidth(widest, grid.columnWidth(widest) + client - used - 1);
    return;
  }
  // Widths 200, 150 and 150 use 503 pixels. With a client width of 400 the factor is about 0.795,
  // the two narrower columns get 119 each, and the widest takes 400 - 240 - 1 = 159.
  const double factor = double(client) / double(used);
  int total = 0;
  for (int c = firstColumn; c <= stretchColumn; ++c) {
    if (c == widest) continue;
    ScaleColumn(grid, c, factor);
    total += grid.columnWidth(c) + 1;
  }
  // With 9 pixels or fewer left over, the widest column keeps the width it had.
  if (client - total - 1 > 9) grid.setColumnWidth(widest, client - total - 1);
}

// Runs after the columns have their text widths, and either grows them to fill the client width or
// hands them to ShrinkToClient. Growing also happens with stretch false when the measured range
// reaches the last column, as it does for AutoSizeAllGridColumns; shrinking needs stretch true.
void StretchColumns(ColumnWidthGrid& grid, int firstColumn, int lastColumn, int stretchColumn, bool stretch) {
  const int client = grid.clientWidth();
  const int count = lastColumn - firstColumn + 1;
  const int g = stretchColumn >= 3 ? stretchColumn : lastColumn;
  const int used = WidthSum(grid, 0, g);
  // Two spare pixels a column are asked for before growing. Widths 100, 50 and 50 use 203 and need
  // 209; in a client width of 400 the first two grow to 191 and 96, and the last takes 400 - 289 -
  // 1 = 110.
  const int needed = used + 2 * count;
  if (needed < client && (stretch || g >= lastColumn)) {
    const double factor = needed == 0 ? 0.0 : double(client) / double(needed);
    // A stretch column at or before the first sized one cannot take the rest, so the last column
    // does; a single column then gets all the width that is left.
    if (firstColumn >= stretchColumn) stretchColumn = lastColumn;
    // The columns before firstColumn keep their widths but still take room.
    int total = WidthSum(grid, 0, firstColumn - 1);
    for (int c = firstColumn; c < stretchColumn; ++c) {
      ScaleColumn(grid, c, factor);
      total += grid.columnWidth(c) + 1;
    }
    // Taking the remainder instead of scaling absorbs the rounding of the other columns, so the
    // columns up to this one fill the client width exactly.
    grid.setColumnWidth(stretchColumn, client - total - 1);
  } else if (firstColumn + 1 < stretchColumn && stretch && client < used) {
    ShrinkToClient(grid, firstColumn, stretchColumn, used);
  }
}

// The two settings of the option have separate files, so widths saved under one are not found
// under the other.
QString WidthsFileName(const QString& key) {
  return (SystemData().ThirdDimensionEnabled ? QStringLiteral("LCP_") : QStringLiteral("LC_")) + key;
}

// A bad value leaves the grid partly loaded: in a client width of 500, saved widths 80, 700 and 60
// give 80 to the first column and 30 to the second, while the third keeps what it had. The marker
// is then 0, so AutoSizeGridUnlessSaved sizes the whole grid again.
bool LoadWidths(ColumnWidthGrid& grid, const QString& key, int lowest) {
  QStringList lines;
  const QString path = GridColumnWidthsFilePath(key);
  if (!QFile::exists(path) || !ReadTextLines(path, lines)) {
    grid.setSavedWidthsMarker(0);
    return false;
  }
  bool ok = true;
  for (int c = 0; c < grid.columnCount() && ok; ++c) {
    // A missing line reads as 0.
    const QString text = c < lines.size() ? lines.at(c).trimmed() : QString();
    bool number = true;
    const int width = text.isEmpty() ? 0 : text.toInt(&number);
    // With lowest at 3, a file with fewer lines than the grid has columns fails here; with 0, the
    // columns without a line load at width 0. The upper limit applies to each column alone, not to
    // their sum.
    ok = number && width >= lowest && width <= grid.clientWidth();
    grid.setColumnWidth(c, ok ? width : kBadWidth);
  }
  grid.setSavedWidthsMarker(ok ? 1 : 0);
  return ok;
}

void SaveWidths(ColumnWidthGrid& grid, const QString& key, const QString& checkLabel) {
  QStringList lines;
  for (int c = 0; c < grid.columnCount(); ++c) lines.append(QString::number(grid.columnWidth(c)));
  SetIOResult(WriteTextLines(GridColumnWidthsFilePath(key), lines) ? 0 : IOWriteFault);
  CheckWriteIOResult(checkLabel);
  grid.setSavedWidthsMarker(1);
}

}  // namespace grid_column_widths_detail

namespace gcw = grid_column_widths_detail;

void AutoSizeGridColumnsLimited(ColumnWidthGrid& grid, int firstColumn, int lastColumn, int firstRow, int lastRow,
                                int stretchColumn, int maxChars, bool stretch) {
  const int columns = grid.columnCount();
  const int rows = grid.rowCount();
  if (columns <= 0) return;
  // The order matters: lastColumn and lastRow are put right first because firstColumn and firstRow
  // are compared with them. A first bound beyond the last one falls back to 0.
  if (lastColumn < 0 || lastColumn >= columns) lastColumn = columns - 1;
  if (firstColumn < 0 || firstColumn > lastColumn) firstColumn = 0;
  if (lastRow < 0 || lastRow >= rows) lastRow = rows - 1;
  if (firstRow < 0 || firstRow > lastRow) firstRow = 0;
  if (stretchColumn < 0 || stretchColumn >= columns) stretchColumn = columns - 1;

  while (lastRow >= firstRow && gcw::RowIsBlank(grid, lastRow, firstColumn, lastColumn)) --lastRow;
  // When rows 1 and below are all blank, lastRow has stopped at 0, so the title row alone is
  // measured.
  if (lastRow < firstRow && firstRow == 1) firstRow = 0;  // an empty grid is sized on its titles
  if (lastRow - firstRow > gcw::kMeasuredRowSpan) lastRow = firstRow + gcw::kMeasuredRowSpan;

  // The limit holds only until the stretching below. In a client width of 500 it is 400: a text of
  // 620 pixels gets 400, one of 57 gets 60, and a column without text gets 9. The lower bound of 1
  // matters when the client width is 0.
  const int limit = RoundToInt(grid.clientWidth() * 0.8);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const int w = gcw::WidestText(grid, c, firstRow, lastRow, maxChars);
    grid.setColumnWidth(c, w < 1 ? gcw::kEmptyColumnWidth : std::max(1, std::min(w + 3, limit)));
  }
  gcw::StretchColumns(grid, firstColumn, lastColumn, stretchColumn, stretch);
}

void AutoSizeGridColumns(ColumnWidthGrid& grid, int firstColumn, int lastColumn, int firstRow, int lastRow,
                         int stretchColumn, bool stretch) {
  AutoSizeGridColumnsLimited(grid, firstColumn, lastColumn, firstRow, lastRow, stretchColumn, 0, stretch);
}

void AutoSizeAllGridColumns(ColumnWidthGrid& grid) {
  AutoSizeGridColumns(grid, 0, grid.columnCount() - 1, 0, grid.rowCount() - 1, -1, false);
}

// Both a complete load and a save set the marker to 1, so the user's widths survive later
// refreshes of the grid.
void AutoSizeGridUnlessSaved(ColumnWidthGrid& grid) {
  if (grid.savedWidthsMarker() != 1) AutoSizeAllGridColumns(grid);
}

QString GridColumnWidthsFilePath(const QString& key) {
  return GetCompanySysFile(gcw::WidthsFileName(key), QStringLiteral(".dat"));
}

bool LoadGridColumnWidths(ColumnWidthGrid& grid, const QString& key) { return gcw::LoadWidths(grid, key, 3); }

bool LoadJvGridColumnWidths(ColumnWidthGrid& grid, const QString& key) { return gcw::LoadWidths(grid, key, 0); }

void SaveGridColumnWidths(ColumnWidthGrid& grid, const QString& key) {
  gcw::SaveWidths(grid, key, QStringLiteral("SaveColStringGrid"));
}

void SaveJvGridColumnWidths(ColumnWidthGrid& grid, const QString& key) {
  gcw::SaveWidths(grid, key, QStringLiteral("SaveColJvSg"));
}

// The columns keep their present widths; the marker at 0 lets the next AutoSizeGridUnlessSaved
// change them.
void ResetGridColumnWidths(ColumnWidthGrid& grid, const QString& key) {
  DeleteSavedColumnWidths(key);
  grid.setSavedWidthsMarker(0);
}

void DeleteSavedColumnWidths(const QString& key) { QFile::remove(GridColumnWidthsFilePath(key)); }

}  // namespace core
