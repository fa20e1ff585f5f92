#pragma once
// Column widths of the string grids: sizing the columns to their texts (the 80 % limit, the
// trailing blank rows, at most 301 measured rows, stretching to the grid's width), and the
// user's frozen widths kept per grid key in "LC_" + key (or "LCP_" + key with the depth
// option on) + company suffix + ".dat" in the Sys folder, one width a line from column 0.
// The grid's marker tells whether the widths shown are the saved ones (1) or automatic (0).
//
// The routines work on ColumnWidthGrid, so they run without a display; the windows hand their
// QTableWidget through the adapter of core/forms/grid_column_widths_form.h. The extended grid
// ("Jv") routines are the same, except that a saved width of 0 to 2 loads as valid.
#include <QString>

namespace core {

// What the routines need of a grid. Row 0 is the title row.
class ColumnWidthGrid {
 public:
  virtual ~ColumnWidthGrid() = default;
  virtual int columnCount() const = 0;
  virtual int rowCount() const = 0;  // with the title row
  virtual QString cellText(int column, int row) const = 0;
  virtual int clientWidth() const = 0;                   // the width the columns have to fill, in pixels
  virtual int textWidth(const QString& text) const = 0;  // in the grid's font, in pixels
  virtual int columnWidth(int column) const = 0;
  virtual void setColumnWidth(int column, int width) = 0;
  virtual int savedWidthsMarker() const = 0;  // 1 saved widths shown, 0 automatic
  virtual void setSavedWidthsMarker(int marker) = 0;
};

// Sizes columns firstColumn..lastColumn to the texts of rows firstRow..lastRow (with maxChars
// above 0 only their first maxChars characters); negative or out-of-range bounds mean the
// whole range. Then stretches the columns up to stretchColumn to the grid's width.
void AutoSizeGridColumnsLimited(ColumnWidthGrid& grid, int firstColumn, int lastColumn, int firstRow, int lastRow,
                                int stretchColumn, int maxChars, bool stretch);
// The same on the whole texts.
void AutoSizeGridColumns(ColumnWidthGrid& grid, int firstColumn, int lastColumn, int firstRow, int lastRow,
                         int stretchColumn, bool stretch);
// All columns, all rows, no stretching, stretch column -1.
void AutoSizeAllGridColumns(ColumnWidthGrid& grid);
// AutoSizeAllGridColumns unless the grid shows saved widths (marker 1).
void AutoSizeGridUnlessSaved(ColumnWidthGrid& grid);

// The widths file of a key: SysFolder + "LC_" (or "LCP_") + key + company suffix + ".dat".
QString GridColumnWidthsFilePath(const QString& key);
// Reads the saved widths; a value that is not a number, below 3 or above the client width
// gives its column 30 and stops the reading. True when every column was read; the marker is 1
// then, else 0 (also when there is no file).
bool LoadGridColumnWidths(ColumnWidthGrid& grid, const QString& key);
// Writes one width a line and sets the marker to 1 (a failed write is logged only).
void SaveGridColumnWidths(ColumnWidthGrid& grid, const QString& key);
// Deletes the file and sets the marker to 0.
void ResetGridColumnWidths(ColumnWidthGrid& grid, const QString& key);
// Deletes the file only.
void DeleteSavedColumnWidths(const QString& key);

// The extended grid's routines: the same, except the lowest saved width loaded (0, not 3) and
// the label of the write check.
inline constexpr auto& AutoSizeJvGridColumnsLimited = AutoSizeGridColumnsLimited;
inline constexpr auto& AutoSizeJvGridColumns = AutoSizeGridColumns;
inline constexpr auto& AutoSizeAllJvGridColumns = AutoSizeAllGridColumns;
inline constexpr auto& AutoSizeJvGridUnlessSaved = AutoSizeGridUnlessSaved;
inline constexpr auto& ResetJvGridColumnWidths = ResetGridColumnWidths;
bool LoadJvGridColumnWidths(ColumnWidthGrid& grid, const QString& key);
void SaveJvGridColumnWidths(ColumnWidthGrid& grid, const QString& key);

}  // namespace core
