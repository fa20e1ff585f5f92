// The grid toolbox over item models.
#include "core/grid_utilities.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/system_data_state.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {

namespace grid_utilities {

// Works on item models through two accessors, GridCell and SetGridCell, which turn the program's
// row numbers into the model's; clearing, swapping, pasting, the blank-row tests and the search
// all go through them instead of making a model index themselves. Writing below the last row grows
// the model, while columns are never added. The look functions read the system data and the shared
// GridUtilities() state at each call, so a changed setting counts from the next call on. The
// remaining helpers convert check lists and combo items to and from text and size a radio group.
bool FontIncreaseInRange() {
  const int increase = SystemData().GridFontIncrease;
  // Size and font name both depend on this test, so they switch together: an increase of 20 is not
  // cut to 19 but gives the base size and the caller's own font.
  return increase >= 1 && increase <= 19;
}

int LastColumnOf(const QAbstractItemModel& grid, int lastColumn) {
  return lastColumn < 0 ? grid.columnCount() - 1 : lastColumn;
}

}  // namespace grid_utilities

using namespace grid_utilities;

GridUtilitiesState& GridUtilities() { return StateOf<GridUtilitiesState>(); }

// Red sits in the low byte: 0x00E1FFFF gives red 0xFF, green 0xFF, blue 0xE1, a pale yellow.
QColor ColourFromWindows(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int WindowsColourOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

bool IsGridRowHeightSet() {
  const int h = SystemData().GridRowHeight;
  return h >= 15 && h <= 50;
}

int GridRowHeightOf(bool bigRows) {
  if (bigRows) return kTouchGridRowHeight;
  const int set = IsGridRowHeightSet() ? SystemData().GridRowHeight : 0;
  // In touch mode the setting can only raise the height: 50 stays 50, while 20 or an unset height
  // (0) becomes 36. Rows asked for as big are 36 even when 50 is set.
  return SystemData().TouchScreenMode ? std::max(set, kTouchGridRowHeight) : set;
}

int GetGridFontSize() {
  return GridUtilities().GridBaseFontSize + (FontIncreaseInRange() ? SystemData().GridFontIncrease : 0);
}

QString GetGridFontName(const QString& defaultName) {
  return FontIncreaseInRange() ? GridUtilities().EnlargedGridFontName : defaultName;
}

// The order of the cases decides the colour: fixed cells come first, so a title in the current row
// or column keeps the header colour, and the current cell comes before the row highlight, so it
// stands out within its row. The caller's background is used only when none of these applies.
GridCellLook LookOfGridCell(const GridCellPlace& place, const QRect& cell, const QSize& text,
                            const QColor& background) {
  const SystemDataState& s = SystemData();
  GridCellLook look;
  if (place.row < place.fixedRows || place.column < place.fixedColumns) {
    look.background = ColourFromWindows(GridUtilities().GridHeaderColor);
    look.bold = s.GridHeadersBold;
  } else if (place.row == place.currentRow && place.column == place.currentColumn) {
    look.background = QColor(0xA6, 0xCA, 0xF0);
  } else if (place.row == place.currentRow && s.HighlightActiveRow) {
    look.background = ColourFromWindows(GridUtilities().ActiveRowColor);
  } else {
    look.background = background;
  }
  int left = 0, top = 0;
  PlaceTextInCell(cell, text.width(), text.height(), place.alignRight, place.centre, left, top);
  // The rectangle keeps the text's full size even where that exceeds the cell; ShownCellText
  // relies on this to notice a figure that does not fit.
  look.textRect = QRect(QPoint(left, top), text);
  return look;
}

// A digit must come first, after an optional sign: "-1.234,50" and "12 %" are figures, while ".5",
// "12/05" and an empty text are not.
bool IsFigureText(const QString& text) {
  // The blanks are the group separators a format code may write (plain or no-break); "10+5" is a
  // chain of discounts.
  static const QRegularExpression figure(QStringLiteral("^\\s*[-+]?\\s*\\d[\\d\\s.,'+\\x{00A0}\\x{202F}]*%?\\s*$"));
  return figure.match(text).hasMatch();
}

QString ShownCellText(const QString& text, const QRect& cell, const QRect& textRect) {
  // QRect::right() is left + width - 1, so a text exactly as wide as its cell still counts as
  // whole: in a cell 50 wide from 0, a text 50 wide ends at 49 and is shown, one 51 wide ends at
  // 50 and is not. Height plays no part.
  const bool whole = textRect.left() >= cell.left() && textRect.right() <= cell.right();
  return whole || !IsFigureText(text) ? text : QString::fromLatin1(kFigureOverflowMark);
}

int GridRowCount(const QAbstractItemModel& grid) { return grid.rowCount() + 1; }

QString GridCell(const QAbstractItemModel& grid, int column, int row) {
  if (row == 0) return grid.headerData(column, Qt::Horizontal).toString();
  // Reads the display role, while SetGridCell writes the edit role (the defaults of data and
  // setData), so a model that keeps the two apart may not read back what was written.
  return grid.data(grid.index(row - 1, column)).toString();
}

void SetGridCell(QAbstractItemModel& grid, int column, int row, const QString& text) {
  if (row == 0) {
    grid.setHeaderData(column, Qt::Horizontal, text);
    return;
  }
  // The count includes the titles: writing row 5 asks for 6, that is 5 model rows.
  EnsureGridRowCount(grid, row + 1);
  grid.setData(grid.index(row - 1, column), text);
}

void EnsureGridRowCount(QAbstractItemModel& grid, int rowCount) {
  // Only adds rows, at the end: a count of 6 on a model of 3 rows inserts 2. A smaller count
  // changes nothing.
  if (grid.rowCount() < rowCount - 1) grid.insertRows(grid.rowCount(), rowCount - 1 - grid.rowCount());
}

void NumberGridRows(QAbstractItemModel& grid) {
  for (int r = 1; r < GridRowCount(grid); ++r) SetGridCell(grid, 0, r, QString::number(r));
}

void ClearGridRange(QAbstractItemModel& grid, int firstRow, int firstColumn) {
  // Starts at row 1 at the earliest, so the titles survive; cells are emptied but the rows stay.
  for (int r = std::max(firstRow, 1); r < GridRowCount(grid); ++r) {
    for (int c = std::max(firstColumn, 0); c < grid.columnCount(); ++c) SetGridCell(grid, c, r, QString());
  }
}

void ClearGridCells(QAbstractItemModel& grid, int firstColumn) { ClearGridRange(grid, 1, firstColumn); }

// Moves column 0 too, so row numbers travel with their rows, unlike ReverseGridRows. Only the text
// is exchanged, not other data of the cells such as colours or check marks.
void SwapGridRows(QAbstractItemModel& grid, int a, int b) {
  for (int c = 0; c < grid.columnCount(); ++c) {
    const QString t = GridCell(grid, c, a);
    SetGridCell(grid, c, a, GridCell(grid, c, b));
    SetGridCell(grid, c, b, t);
  }
}

void ReverseGridRows(QAbstractItemModel& grid, int n) {
  // The two ends move towards each other: with n = 5, rows 1 and 5 then 2 and 4 are exchanged and
  // row 3 stays. An n past the grid is cut to its last row.
  for (int a = 1, b = std::min(n, GridRowCount(grid) - 1); a < b; ++a, --b) {
    for (int c = 1; c < grid.columnCount(); ++c) {
      const QString t = GridCell(grid, c, a);
      SetGridCell(grid, c, a, GridCell(grid, c, b));
      SetGridCell(grid, c, b, t);
    }
  }
}

bool IsGridRowBlank(const QAbstractItemModel& grid, int row, int firstColumn, int lastColumn) {
  int last = LastColumnOf(grid, lastColumn);
  int first = firstColumn;
  if (last < first) first = last;
  for (int c = first; c <= last; ++c) {
    if (!IsBlank(GridCell(grid, c, row))) return false;
  }
  return true;
}

int FindLastFilledGridRow(const QAbstractItemModel& grid, int firstColumn, int lastColumn) {
  for (int r = GridRowCount(grid) - 1; r >= 1; --r) {
    if (!IsGridRowBlank(grid, r, firstColumn, lastColumn)) return r;
  }
  return 0;
}

int LastFilledGridRowOrFirst(const QAbstractItemModel& grid, int firstColumn, int lastColumn) {
  return std::max(1, FindLastFilledGridRow(grid, firstColumn, lastColumn));
}

QStringList ClipboardLines() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? SplitTextLines(clipboard->text()) : QStringList();
}

int CountClipboardFields(const QStringList& lines) {
  if (lines.isEmpty()) return 0;
  // A line with two tabs has three fields, an empty first line has one. Beyond 99999 the answer is
  // 0, which PasteLinesIntoGrid takes as nothing to paste.
  const int fields = int(lines.first().count(QLatin1Char('\t'))) + 1;
  return fields > 99999 ? 0 : fields;
}

void PasteLinesIntoGrid(QAbstractItemModel& grid, const QStringList& lines, bool append, int firstColumn,
                        int lastColumn) {
  if (lines.isEmpty()) return;
  if (!append) ClearGridCells(grid, 1);
  const int first = firstColumn < 0 ? 1 : firstColumn;
  const int last = LastColumnOf(grid, lastColumn);
  // Looked up after the clearing, so a paste that does not append starts at row 1. Column 0 is
  // left out because its row numbers would make each numbered row look filled.
  const int start = FindLastFilledGridRow(grid, 1, -1) + 1;
  const int n = int(lines.size());
  if (GridRowCount(grid) < start + n + 100) EnsureGridRowCount(grid, start + n + 100);
  const int fields = CountClipboardFields(lines);
  if (fields == 0) return;
  // Reaches one column past the first line's fields, if the grid has it: 3 fields from column 1
  // cover columns 1 to 4. That column takes a longer line's fourth field and is blanked for the
  // others; further fields are dropped.
  const int lastFilled = std::min(first + fields, last);
  // The extra turn, k = n, has no line behind it and blanks the row just below the pasted block.
  for (int k = 0; k <= n; ++k) {
    const QStringList parts = k < n ? lines[k].split(QLatin1Char('\t')) : QStringList();
    for (int c = first; c <= lastFilled; ++c) {
      const int f = c - first;
      SetGridCell(grid, c, start + k, f < parts.size() ? TrimThenRemoveControls(parts[f]) : QString());
    }
  }
}

void PasteLinesIntoColumnAt(QAbstractItemModel& grid, const QStringList& lines, int firstRow, int column) {
  if (lines.isEmpty() || firstRow < 0 || column < 0) return;
  const int n = int(lines.size());
  if (GridRowCount(grid) < firstRow + n + 99) EnsureGridRowCount(grid, firstRow + n + 99);
  // Only the text before the first tab is kept, and unlike in PasteLinesIntoGrid it is not
  // trimmed. A firstRow of 0 puts the first line in the column's title.
  for (int k = 0; k < n; ++k) SetGridCell(grid, column, firstRow + k, lines[k].section(QLatin1Char('\t'), 0, 0));
}

// FindTextInModel neither reads nor sets this position: its callers pass the start in and must
// store what was found themselves.
void ResetGridSearchPosition() {
  GridUtilities().ActiveGridRow = -1;
  GridUtilities().ActiveGridCol = -1;
}

bool FindTextInModel(const QAbstractItemModel& grid, int minimumRow, int minimumColumn, int startRow, int startColumn,
                     const QString& key, int& foundRow, int& foundColumn) {
  const QString k = TrimUpper(key);
  // An empty key is contained in any text and would match the first cell looked at.
  if (k.isEmpty()) return false;
  int r = std::max(startRow, minimumRow);
  for (int c = std::max(startColumn, minimumColumn); c < grid.columnCount(); ++c) {
    for (; r < GridRowCount(grid); ++r) {
      if (UpperText(GridCell(grid, c, r)).contains(k)) {
        foundRow = r;
        foundColumn = c;
        return true;
      }
    }
    // The start row holds for the first column only: from row 5 of column 2 with a minimum row of
    // 1, the search goes on at row 1 of column 3. The start cell itself can match, so finding the
    // next one needs a start one row further; the search does not wrap round.
    r = minimumRow;
  }
  return false;
}

std::vector<bool> TicksFromMask(const QString& mask, int count) {
  std::vector<bool> ticks(count);
  for (int i = 0; i < count; ++i) ticks[i] = IsColumnSelected(mask, i);
  return ticks;
}

std::vector<bool> TicksFromMaskStrict(const QString& mask, int count) {
  std::vector<bool> ticks(count);
  for (int i = 0; i < count; ++i) ticks[i] = IsColumnFlagSet(mask, i);
  return ticks;
}

QString MaskOfTicks(const std::vector<bool>& ticks) {
  QString mask;
  for (const bool t : ticks) mask += t ? QLatin1Char('S') : QLatin1Char('N');
  return mask;
}

std::vector<bool> InvertedTicks(const std::vector<bool>& ticks) {
  if (ticks.empty()) return ticks;
  // Not an item-by-item inversion: ticked, unticked, ticked becomes all unticked, and a second
  // call ticks all.
  return std::vector<bool>(ticks.size(), !ticks.front());
}

QString JoinComboItems(const QStringList& items) {
  QString text;
  for (const QString& item : items) text += MakeBarField(item);
  return text;
}

// The loop feeds on what TakeBarField leaves in rest; the limit of 100 ends it in any case, and
// fields beyond that are lost.
QStringList ComboItemsFromText(const QString& text) {
  QStringList items;
  QString rest = text;
  while (!rest.isEmpty() && items.size() < 100) items << TakeBarField(rest);
  return items;
}

QString FindItemContaining(const QStringList& items, const QString& text) {
  const QString k = TrimUpper(text);
  for (const QString& item : items) {
    // The item is returned as written, not in the upper case used to compare. An empty key matches
    // the first item, where FindTextInModel would find nothing.
    if (TrimUpper(item).contains(k)) return item;
  }
  return QString();
}

bool StartsWithStar(const QString& text) { return text.startsWith(QLatin1Char('*')); }

SeriesGroupLayout LayoutSeriesGroup(int lastSeries, int maximumHeight, bool fit, int currentHeight) {
  SeriesGroupLayout layout;
  const int m = maximumHeight <= 0 ? currentHeight : maximumHeight;
  layout.height = currentHeight;
  // With a limit of 200, m / 18 - 1 is 10: lastSeries 4 gives 4 * 19 + 38 = 114 in one column, 9
  // and 10 keep the current height, and 11 goes to two columns. The inner max keeps the upper
  // bound from falling below 45, which std::clamp does not allow.
  if (fit && lastSeries + 1 < m / 18 - 1) layout.height = std::clamp(lastSeries * 19 + 38, 45, std::max(45, m));
  layout.columns = lastSeries > m / 18 - 1 ? 2 : 1;
  return layout;
}

}  // namespace core
