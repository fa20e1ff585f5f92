#pragma once
// The shared toolbox of the program's grids: the look taken from the system data, rows and
// cells (number, clear, swap, reverse, blank and last filled rows), pasting the clipboard,
// text search, and the small readers and fillers of check lists and combo boxes.
//
// Grids are item models (the model of a QTableWidget or a QTableView). Rows are counted as the
// program counts them: row 0 is the titles (the header), rows 1.. are model rows 0..; columns
// are the model's. The routines that move the current cell are in core/forms/grid_controls.h.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state.h"

class QAbstractItemModel;

namespace core {

// The background of a marked row (0x00BBGGRR): the line editor's marked lines, the layout editor's
// split-payment row.
inline constexpr int kMarkedRowColour = 0xD2D2FF;

struct GridUtilitiesState {
  int GridBaseFontSize = 9;         // set by the main window at start
  int GridHeaderColor = 16118257;   // background of fixed cells (0x00BBGGRR)
  int ActiveRowColor = 0x00E1FFFF;  // background of the current row's other cells
  int ActiveGridRow = -1;           // the cell found by the last grid search
  int ActiveGridCol = -1;
  QString EnlargedGridFontName = QStringLiteral("Arial");
};
GridUtilitiesState& GridUtilities();

// Look.
QColor ColourFromWindows(int bgr);  // a stored 0x00BBGGRR colour
int WindowsColourOf(const QColor& colour);
bool IsGridRowHeightSet();  // GridRowHeight in 15..50
// The height of a grid's rows, 0 for the style's own: 36 for the large rows a window asks for,
// and at least 36 with "Programma visualizzato su monitor touch-screen", rows a finger hits;
// otherwise GridRowHeight when set.
inline constexpr int kTouchGridRowHeight = 36;
int GridRowHeightOf(bool bigRows);
int GetGridFontSize();  // base size + GridFontIncrease when that is 1..19
QString GetGridFontName(const QString& defaultName);

// How one cell is painted: background, bold, where its text starts.
struct GridCellLook {
  QColor background;
  bool bold = false;
  QRect textRect;  // the text's place within the cell
};
struct GridCellPlace {
  int row = 0;
  int column = 0;
  int fixedRows = 1;
  int fixedColumns = 0;
  int currentRow = -1;
  int currentColumn = -1;
  bool alignRight = false;
  bool centre = false;
};
struct GridCellColours {
  int text = 0;
  int background = 0xFFFFFF;
};
GridCellLook LookOfGridCell(const GridCellPlace& place, const QRect& cell, const QSize& text, const QColor& background);
// A figure (digits with their group separators and decimal mark, a sign, a per cent: a number as
// the grids show it) is never drawn cut, which would read as another number: one whose place
// runs past its cell is drawn as this mark, as a spreadsheet does, and the cell's tool tip gives
// it whole. Other texts are clipped at the cell's edge.
inline constexpr char kFigureOverflowMark[] = "###";
bool IsFigureText(const QString& text);
// The text a cell shows: the mark for a figure placed (LookOfGridCell's textRect) past either side
// of the cell, else the text itself.
QString ShownCellText(const QString& text, const QRect& cell, const QRect& textRect);

// Rows and cells.
int GridRowCount(const QAbstractItemModel& grid);  // RowCount: the titles + the model's rows
QString GridCell(const QAbstractItemModel& grid, int column, int row);
void SetGridCell(QAbstractItemModel& grid, int column, int row, const QString& text);
void EnsureGridRowCount(QAbstractItemModel& grid, int rowCount);  // grows the model
void NumberGridRows(QAbstractItemModel& grid);                    // 1, 2, ... in column 0
void ClearGridRange(QAbstractItemModel& grid, int firstRow, int firstColumn);
void ClearGridCells(QAbstractItemModel& grid, int firstColumn);
void SwapGridRows(QAbstractItemModel& grid, int a, int b);
void ReverseGridRows(QAbstractItemModel& grid, int n);  // rows 1..n, columns 1 on
// Last column < 0: the grid's last; below the first column: that column only.
bool IsGridRowBlank(const QAbstractItemModel& grid, int row, int firstColumn, int lastColumn);
int FindLastFilledGridRow(const QAbstractItemModel& grid, int firstColumn, int lastColumn);  // 0 none
int LastFilledGridRowOrFirst(const QAbstractItemModel& grid, int firstColumn, int lastColumn);

// Clipboard lines (the clipboard's text split into lines).
QStringList ClipboardLines();
int CountClipboardFields(const QStringList& lines);  // tab-separated fields of the first line
void PasteLinesIntoGrid(QAbstractItemModel& grid, const QStringList& lines, bool append, int firstColumn,
                        int lastColumn);
void PasteLinesIntoColumnAt(QAbstractItemModel& grid, const QStringList& lines, int firstRow, int column);

// Search: the first cell from (startColumn, startRow) on, column by column, whose upper-cased
// text contains the key (trimmed and upper-cased); false when none or the key is empty.
void ResetGridSearchPosition();
bool FindTextInModel(const QAbstractItemModel& grid, int minimumRow, int minimumColumn, int startRow, int startColumn,
                     const QString& key, int& foundRow, int& foundColumn);

// Check lists as masks: one "S"/"N" a item.
std::vector<bool> TicksFromMask(const QString& mask, int count);        // empty mask: all ticked
std::vector<bool> TicksFromMaskStrict(const QString& mask, int count);  // empty mask: none
QString MaskOfTicks(const std::vector<bool>& ticks);
std::vector<bool> InvertedTicks(const std::vector<bool>& ticks);  // all the opposite of the first

// Combo items.
QString JoinComboItems(const QStringList& items);     // each a "|" field
QStringList ComboItemsFromText(const QString& text);  // the "|" fields, at most 100
QString FindItemContaining(const QStringList& items, const QString& text);
bool StartsWithStar(const QString& text);

// A series radio group: its height and columns for series 0..lastSeries.
struct SeriesGroupLayout {
  int height = 0;
  int columns = 1;
};
SeriesGroupLayout LayoutSeriesGroup(int lastSeries, int maximumHeight, bool fit, int currentHeight);

}  // namespace core
