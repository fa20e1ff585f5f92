// Row housekeeping of the line editor's grid.
#include "entry/line_grid_rows.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/grid_sort.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_cursor.h"
#include "entry/row_info_display.h"

namespace entry {

namespace {

// Rearranges and fills whole rows of the editor's grid, working on cell texts and leaving the line
// list to be rebuilt later. Insertion, deletion and the document sort copy complete rows, hidden
// cells included, so what a row keeps travels with it, and then number the rows again. Row 0 and
// column 0 lie outside the data, so loops over rows start at 1. The column fillers derive their
// cells from other cells of the same grid.
QStringList RowCells(const LineEditorGrid& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.columnCount(); ++c) cells << grid.cell(c, row);
  return cells;
}

void SetRowCells(LineEditorGrid& grid, int row, const QStringList& cells) {
  for (int c = 0; c < grid.columnCount() && c < cells.size(); ++c) grid.setCell(c, row, cells[c]);
}

}  // namespace

void ClearLineGridRow(LineEditorGrid& grid, int row) {
  if (row <= 0) return;
  // Starts at 1 because column 0 is not part of the row's data.
  for (int c = 1; c < grid.columnCount(); ++c) grid.setCell(c, row, QString());
}

void InsertGridRow(LineEditorGrid& grid, int row) {
  if (row <= 0) return;
  // Goes from the bottom up so that each row is copied before it is overwritten. With 10 program
  // rows, row 8 moves to 9 first, and what row 9 held is lost.
  for (int r = grid.programRowCount() - 2; r >= row; --r) SetRowCells(grid, r + 1, RowCells(grid, r));
  ClearLineGridRow(grid, row);
  SetEditorTitle(true);
  NumberEditorRows(grid, false);
}

void DeleteGridRow(LineEditorGrid& grid, int row) {
  if (row <= 0) return;
  RowInfoDocument().LastNoteAlertCode.clear();  // the note shows again when the article comes back
  const int last = grid.programRowCount() - 1;
  // Goes from the top down, the reverse of an insertion, for the same reason.
  for (int r = row + 1; r <= last; ++r) SetRowCells(grid, r - 1, RowCells(grid, r));
  // After the shift the last row still holds its old cells, already copied one row up, so it must
  // be emptied.
  ClearLineGridRow(grid, last);
  SetEditorTitle(true);
  NumberEditorRows(grid, false);
}

int ClearDataOfZeroAmountRows(LineEditorGrid& grid) {
  const int amountFormat = documents::GetAmountFormatCode();
  int changed = 0;
  for (int r = 1; r <= grid.lastFilledRow(); ++r) {
    if (core::TextToFloatDef0(grid.field(kFieldAmount, r), amountFormat) != 0) continue;
    bool any = false;
    // Relies on the field constants from quantity to the sixth additional column being
    // consecutive.
    for (int field = kFieldQuantity; field <= kFieldExtra6; ++field) {
      if (grid.field(field, r).isEmpty()) continue;
      grid.setField(field, r, QString());
      any = true;
    }
    // Counts rows, not cells: a row with three cells emptied adds 1, one already empty adds 0.
    changed += any ? 1 : 0;
  }
  return changed;
}

// Order 1 sorts by code, 2 by description, 3 by the fifth additional column; any other value
// leaves the rows alone.
void SortGridByDocumentKey(LineEditorGrid& grid, int order) {
  static constexpr int kKeyField[] = {0, kFieldCode, kFieldDescription, kFieldExtra1 + 4};
  if (order < 1 || order > 3) return;
  const int n = grid.lastFilledRow();
  std::vector<QStringList> rows;
  rows.reserve(size_t(n));
  for (int r = 1; r <= n; ++r) rows.push_back(RowCells(grid, r));
  const int column = EditorColumnOf(kKeyField[order]);
  // Compares plain text, so "10" comes before "9". Being stable, it keeps rows with equal keys in
  // the order they were typed.
  std::stable_sort(rows.begin(), rows.end(),
                   [column](const QStringList& a, const QStringList& b) { return a[column] < b[column]; });
  for (int r = 1; r <= n; ++r) SetRowCells(grid, r, rows[size_t(r - 1)]);
  NumberEditorRows(grid, false);
}

bool SortGridByColumn(LineEditorGrid& grid, int column) {
  const int n = grid.lastFilledRow();
  if (column < 1 || n < 1) return false;
  const int field = EditorFieldAt(column);
  const bool numeric = field == kFieldPrice || field == kFieldQuantity || field == kFieldDiscount ||
                       field == kFieldAmount || field == kFieldVat || field == kFieldCost;
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + LineEditorSetup().Title;
  request.sort = {.column = column,
                  .firstMovedColumn = 1,
                  .firstRow = 1,
                  .lastRow = n,
                  .order = core::SortOrder::Automatic,
                  .numericKind = numeric ? core::SortKind::Yes : core::SortKind::No,
                  .dateKind = core::SortKind::No};
  // When the sort does not take place, the rows keep their numbers and the caller learns that
  // nothing changed.
  if (!core::SortStringGrid(grid, request)) return false;
  NumberEditorRows(grid, false);
  return true;
}

bool FindNextInGrid(const LineEditorGrid& grid, bool fromStart) {
  LineGridEditState& s = LineGridEdit();
  // The search moves this copy, and the cursor follows it when something was found.
  core::GridSearchPlace place{.column = s.CursorColumn, .row = s.CursorRow, .fixedColumns = 1, .fixedRows = 1};
  const int n = grid.lastFilledRow();
  const bool found = n > 0 && core::FindPhraseInGrid(fromStart, grid, place, 1, n);
  if (found) {
    s.CursorColumn = place.column;
    s.CursorRow = place.row;
  }
  s.FindNextEnabled = found;
  return found;
}

// The first row of each code gets the total and the later ones go blank: A 2, B 1, A 3 become 5, 1
// and blank in the first additional column.
void TotalQuantitiesByCode(LineEditorGrid& grid, bool mark) {
  const int n = grid.lastFilledRow();
  const int code = core::SystemData().QuantityFormat;
  for (int r = 1; r <= n; ++r) {
    const bool coded = !grid.field(kFieldCode, r).trimmed().isEmpty();
    // Starting again from the quantities keeps a second run from adding up the earlier totals.
    grid.setField(kFieldExtra1, r, coded ? grid.field(kFieldQuantity, r) : QString());
  }
  for (int r = 1; r <= n; ++r) {
    const QString article = grid.field(kFieldCode, r);
    // A blank working cell means no quantity, or one already added to an earlier row.
    if (article.trimmed().isEmpty() || grid.field(kFieldExtra1, r).trimmed().isEmpty()) continue;
    QString total = grid.field(kFieldExtra1, r);
    for (int later = r + 1; later <= n; ++later) {
      // The codes must match exactly, including case and blanks.
      if (grid.field(kFieldCode, later) != article || grid.field(kFieldExtra1, later).trimmed().isEmpty()) continue;
      total = core::AddNumberTexts(total, grid.field(kFieldExtra1, later), code);
      grid.setField(kFieldExtra1, later, QString());
    }
    grid.setField(kFieldExtra1, r, core::ReformatNumberText(total, code, true));
  }
  if (mark) SetEditorTitle(true);
}

void FillPointOfSaleColumn(LineEditorGrid& grid) {
  const int column = documents::DocParams().DocStorePointColumn;
  if (column < 1 || column > 6) return;
  const int field = kFieldExtra1 + column - 1;
  // Empty until a reference names a point of sale, so rows above the first one have the column
  // cleared.
  QString point;
  for (int r = 1, n = grid.lastFilledRow(); r <= n; ++r) {
    const QString description = grid.field(kFieldDescription, r);
    if (!core::IsDeliveryNoteReference(description)) {
      grid.setField(field, r, point);
      continue;
    }
    const qsizetype at = description.toUpper().indexOf(QLatin1String("PV"));
    // The position comes from the capitals but the text from the original, so "pv Roma" gives
    // "Roma" with its case kept. At most 30 characters are taken, and a reference without "PV"
    // leaves the previous point in force.
    if (at >= 0) point = description.mid(at + 2, 30).trimmed();
  }
}

void WriteDocumentNumberColumn(LineEditorGrid& grid, int row) {
  const documents::DocumentParameters& p = documents::DocParams();
  // Just the six additional columns can take the number; a setting outside 1 to 6 writes nothing.
  if (p.DocNumberToColumn && p.DocNumberColumn >= 1 && p.DocNumberColumn <= 6)
    grid.setField(kFieldExtra1 + p.DocNumberColumn - 1, row, documents::GetDocumentNumberText());
}

}  // namespace entry
