// Widths of the results grid's columns: defaults from the field lengths, the widths remembered
// per archive in the Sys folder, and the widths fitted to the texts shown.
#include "masters/search_widths.h"

#include <cmath>

#include "core/column_widths.h"
#include "core/text_utils.h"
#include "masters/search_conditions.h"
#include "masters/search_dialog.h"
#include "masters/search_results.h"
#include "masters/search_state.h"

namespace masters {

namespace search_widths_detail {

// In the default rounding mode nearbyint sends a tie to the even neighbour, so 32.5 gives 32 and
// 33.5 gives 34.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// The remembered entry of a grid column (columns 2 to 92), -1 for the others.
int TableIndexOfColumn(int column) {
  const int index = column - 2;
  return index >= 0 && index < core::kSearchColumnWidthCount ? index : -1;
}

}  // namespace search_widths_detail

using namespace search_widths_detail;

// The length is taken as a share of 120 characters and scaled to 800 pixels: 30 characters give
// 0.25 and so 200 pixels. The bounds keep the result between 32, reached at 4 characters or fewer,
// and 800, reached at 120 or more.
int DefaultColumnWidthOfLength(int fieldLength) {
  return RoundHalfEven(800.0 * core::ClampFloat(fieldLength / 120.0, 0.04, 1.0));
}

void DefaultColumnWidths() {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  // The 64 goes only to columns added by the resize; columns 0 and 1 are not in the loop below and
  // keep the width they had.
  g.widths.resize(size_t(g.columnCount), 64);
  if (s.archive == nullptr) return;
  for (int c = 2; c < g.columnCount; ++c)
    g.widths[size_t(c)] =
        DefaultColumnWidthOfLength(s.archive->DatiCampi[FieldOfListPosition(s.archive, c - 1)].LunghCampo);
}

void LoadArchiveColumnWidths() {
  SearchState& s = Search();
  if (s.archive == nullptr || s.archive->NUMARCH == s.lastWidthsArchive) return;
  // The number is noted before the table is read, so a failed load is not repeated at each call,
  // and widths changed in the grid survive until another archive is shown.
  s.lastWidthsArchive = s.archive->NUMARCH;
  DefaultColumnWidths();
  if (!core::LoadSearchColumnWidths(s.archive->NUMARCH)) return;
  const auto& table = core::SearchColumnWidths().ColumnWidths;
  for (int c = 2; c < s.grid.columnCount; ++c) {
    const int index = TableIndexOfColumn(c);
    // An entry of 0 or less means no remembered width and leaves the default set above.
    if (index >= 0 && table[size_t(index)] > 0) s.grid.widths[size_t(c)] = table[size_t(index)];
  }
}

double ColumnWidthsCheckValue() {
  const SearchGrid& g = Search().grid;
  double check = 0;
  // Each width is weighted by its position, so exchanging two columns shows: widths 100 and 50 sum
  // to 200, 50 and 100 to 250.
  for (int c = 0; c < int(g.widths.size()); ++c) check += double(g.widths[size_t(c)]) * (c + 1);
  return check;
}

void SaveArchiveColumnWidths() {
  SearchState& s = Search();
  if (s.archive == nullptr) return;
  core::SearchColumnWidthsState& table = core::SearchColumnWidths();
  const double check = ColumnWidthsCheckValue();
  // The sum of the last save is the reference; with the same sum the table and its file are left
  // as they are.
  if (std::fabs(check - table.ColumnWidthsCheck) <= 0.0000009) return;
  table.ColumnWidthsCheck = check;
  // The table goes back to its defaults: each entry the default of the field at its column.
  const int listed = SearchListCount(s.archive);
  // Entry index belongs to list position index + 1, which is grid column index + 2, the same
  // pairing as TableIndexOfColumn. Entries past the listed fields become 0, which
  // LoadArchiveColumnWidths skips.
  for (int index = 0; index < core::kSearchColumnWidthCount; ++index)
    table.ColumnWidths[size_t(index)] =
        index + 1 <= listed
            ? DefaultColumnWidthOfLength(s.archive->DatiCampi[FieldOfListPosition(s.archive, index + 1)].LunghCampo)
            : 0;
  for (int c = 2; c < int(s.grid.widths.size()); ++c)
    if (const int index = TableIndexOfColumn(c); index >= 0)
      table.ColumnWidths[size_t(index)] = s.grid.widths[size_t(c)];
  core::SaveSearchColumnWidths(s.archive->NUMARCH);
}

void OptimiseColumnWidths(const TextWidthMeasure& title, const TextWidthMeasure& cell, int clientWidth) {
  SearchState& s = Search();
  SearchGrid& g = s.grid;
  g.widths.resize(size_t(g.columnCount), 64);
  // At most 600 rows are measured, which bounds the work on long results. The last step keeps the
  // loop inside the grid.
  int rows = std::min(LastFilledRow(2), 600);
  if (rows < 10 && g.rowCount > 12) rows = 10;
  rows = std::min(rows, g.rowCount - 1);
  const int firstRow = s.optimiseHeaderFlag ? 1 : 0;
  const int cap = RoundHalfEven(clientWidth * 0.8);
  int total = 0;
  for (int c = 0; c < g.columnCount; ++c) {
    int w = firstRow == 0 ? std::max(1, title(g.cells[0][c])) : 1;
    for (int r = std::max(firstRow, 1); r <= rows; ++r)
      if (const QString& text = GridText(r, c); !text.isEmpty()) w = std::max(w, cell(text));
    // Each text gets 7 pixels of room and no column takes more than 80% of the client width. The
    // inner max keeps the upper bound from falling below 9 in a very narrow window.
    g.widths[size_t(c)] = core::ClampInt(w + 7, 9, std::max(cap, 9));
    total += g.widths[size_t(c)] + 1;
  }
  if (total >= clientWidth) return;
  // Narrow columns are stretched to fill the room. Three columns of 100 in 800 pixels give a total
  // of 303 and a factor of 800 / 306, so the first two become 261.
  const double factor = double(clientWidth) / (total + g.columnCount);
  int used = 0;
  for (int c = 0; c + 1 < g.columnCount; ++c) {
    g.widths[size_t(c)] = RoundHalfEven(g.widths[size_t(c)] * factor);
    used += g.widths[size_t(c)] + 1;
  }
  // The last column takes what rounding leaves, here 800 - 524 - 1 = 275, so the widths plus one
  // pixel for each column add up to the client width.
  g.widths[size_t(g.columnCount - 1)] = clientWidth - used - 1;
}

void OptimiseColumnWidthsInDialog(const SearchDialog* dialog) {
  if (dialog == nullptr) {
    const TextWidthMeasure byCharacters = [](const QString& t) { return 7 * int(t.size()); };
    OptimiseColumnWidths(byCharacters, byCharacters, 800);
    return;
  }
  OptimiseColumnWidths([dialog](const QString& t) { return dialog->titleWidth(t); }, dialog->cellWidthMeasure(),
                       dialog->gridClientWidth());
}

}  // namespace masters
