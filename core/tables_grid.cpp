// Grid layout helpers: column widths, column choices, text placement, font scaling, the long
// sort question and the ranges of the "last documents" buttons.
#include "core/tables_grid.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/messages.h"
#include "core/system_data_state.h"
#include "core/tables_state.h"

namespace core {

namespace tables_grid {

// Works out sizes and positions for grids and picks the numbers behind the "last documents"
// buttons. Column sharing runs through two counters in Tables(): BeginColumnWidths resets them,
// each TakeColumnWidthShare adds to the used width, and GetRemainingColumnWidth then gives the
// last column what is left. The counters are shared, so finish one grid before starting another.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

struct RangeRow {
  int upTo;
  std::array<int, 5> sizes;  // buttons 2, 3, 4, 5, other
};

// Rows must stay in ascending upTo order, since the first row that holds the count wins: 300 takes
// the second row, 301 the third.
constexpr std::array<RangeRow, 5> kRanges = {{{100, {5, 10, 15, 20, 30}},
                                              {300, {5, 10, 20, 30, 50}},
                                              {1500, {10, 20, 30, 50, 100}},
                                              {10000, {10, 30, 100, 200, 5000}},
                                              {INT_MAX, {20, 50, 200, 1000, 3000}}}};

}  // namespace tables_grid

void BeginColumnWidths(int total) {
  Tables().ColumnTotalWidth = total;
  Tables().ColumnUsedWidth = 2;
}

int TakeColumnWidthShare(double fraction) {
  const int share = tables_grid::RoundHalfEven(Tables().ColumnTotalWidth * fraction);
  // With a total of 500, shares of 0.25 and 0.5 give 125 and 250; used goes 2, 128, 379, leaving
  // 121.
  Tables().ColumnUsedWidth += share + 1;
  return share;
}

int GetRemainingColumnWidth() { return Tables().ColumnTotalWidth - Tables().ColumnUsedWidth; }

int TableWindowHeight(int filledRows, int rowHeight, int restHeight, int screenHeight, int top) {
  int height = std::min((filledRows + 2) * (rowHeight + 1) + restHeight + 42, screenHeight * 9 / 10);
  if (screenHeight < height + top + 60) height = screenHeight - 2 * top - 60;
  // The inner max keeps the upper bound from falling below 223, because std::clamp needs ordered
  // bounds.
  return std::clamp(height, 223, std::max(223, screenHeight - 30));
}

bool IsColumnSelected(const QString& flags, int index) {
  if (flags.isEmpty()) return true;
  return index >= 0 && index < flags.size() && flags[index] == u'S';
}

bool IsColumnFlagSet(const QString& flags, int index) {
  return index >= 0 && index < flags.size() && flags[index] == u'S';
}

void PlaceTextInCell(const QRect& rect, int width, int height, bool alignRight, bool centre, int& left, int& top) {
  const SystemDataState& s = SystemData();
  const int cellLeft = rect.x();
  const int cellRight = rect.x() + rect.width();  // one past the last pixel
  // Text wider than the cell starts at the left whatever the alignment, so its beginning stays
  // visible.
  if ((!alignRight && !centre) || width > rect.width())
    left = cellLeft + s.CellMarginLeft + 2;
  else if (alignRight)
    left = cellRight - width - s.CellMarginRight - 3;
  else
    left = cellLeft + (rect.width() - width) / 2;
  top = rect.y() + qMax((rect.height() - height) / 2, 0);
}

int ScaleByFontIncrease(int size) {
  const int increase = SystemData().GridFontIncrease;
  if (increase <= 0) return size;
  // Size 10 with increase 2 gives 12.5, which rounds to the even 12.
  return tables_grid::RoundHalfEven(size * (8.0 + increase) / 8.0);
}

int GetScreenWidthCapped() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int width = screen ? screen->geometry().width() : 1024;
  return qMin(width, 1024);
}

bool ConfirmLongSort(int count) {
  if (count < 1500) return false;
  return !AskTranslatedYesNo(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
}

int GetLastDocumentsRangeSize(int button, int count) {
  // Button 4 with 800 documents reads column 2 of the 1500 row: 30.
  const int column = (button >= 2 && button <= 5) ? button - 2 : 4;
  for (const auto& row : tables_grid::kRanges)
    if (count <= row.upTo) return row.sizes[column];
  return tables_grid::kRanges.back().sizes[column];
}

}  // namespace core
