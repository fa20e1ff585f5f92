// Grid sort and the table list.
#include "core/grid_sort.h"

#include <QAbstractItemModel>
#include <QDir>
#include <algorithm>
#include <numeric>

#include "core/date_text_parse.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/question_box.h"
#include "core/sort_keys.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/working_folders.h"

namespace core {

namespace {

// Both stay null until installed and are never deleted here, so a dialog must outlive its use or
// be replaced by null. Without them SortStringGrid sorts at once and ChooseTableFromList returns
// false.
GridSortDialog* g_gridSortDialog = nullptr;
TableListDialog* g_tableListDialog = nullptr;

// The filled cells of a column from firstRow to the grid's last row; false when none.
bool EveryFilledCell(const QAbstractItemModel& grid, int column, int firstRow,
                     const std::function<bool(const QString&)>& test) {
  bool any = false;
  // Row 0 holds the titles and is never tested, even when the caller passes 0.
  for (int r = std::max(firstRow, 1); r < GridRowCount(grid); ++r) {
    const QString cell = GridCell(grid, column, r);
    if (IsBlank(cell)) continue;
    any = true;
    if (!test(cell)) return false;
  }
  // A column with no filled cell is neither numeric nor a date, so the automatic kind sorts it as
  // text.
  return any;
}

}  // namespace

void InstallGridSortDialog(GridSortDialog* dialog) { g_gridSortDialog = dialog; }
void InstallTableListDialog(TableListDialog* dialog) { g_tableListDialog = dialog; }

// Tests the characters only, so "1.250,00" passes but so does "12-3"; PlanGridSort falls back to
// text for a cell that does not read as a number. A slash fails the test, which leaves dates to
// IsDateColumn.
bool IsNumericColumn(const QAbstractItemModel& grid, int column, int firstRow) {
  return EveryFilledCell(grid, column, firstRow, [](const QString& cell) {
    return std::all_of(cell.begin(), cell.end(), [](QChar c) {
      return c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
             c == QLatin1Char('.');
    });
  });
}

bool IsDateColumn(const QAbstractItemModel& grid, int column, int firstRow) {
  return EveryFilledCell(grid, column, firstRow, [](const QString& cell) {
    const qsizetype slash = cell.indexOf(QLatin1Char('/'));
    // Needs a second slash at most 10 characters after the first. A text such as "12/05/2024
    // 10:30" passes this but fails the next test on its space and colon.
    if (slash < 0 || cell.indexOf(QLatin1Char('/'), slash + 1) < 0 ||
        cell.indexOf(QLatin1Char('/'), slash + 1) > slash + 10)
      return false;
    if (!std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); }))
      return false;
    quint16 d = 0, m = 0, y = 0;
    return ParseDateText(cell, d, m, y);
  });
}

bool GridSortRequestPasses(const QAbstractItemModel& grid, const GridSortRequest& q, bool checkRowCount) {
  const int n = std::max(q.lastRow - q.firstRow + 1, 1);
  if (q.column > grid.columnCount() - 1 || q.column < 0 || q.lastRow <= 0 || q.firstRow < 1) return false;
  if (checkRowCount && (n <= 1 || q.column < q.firstMovedColumn)) return false;
  // The question comes last, so a request that is refused anyway never asks it. It depends on the
  // number of the last row, not on how many rows are sorted: rows 1490 to 1500 ask, rows 1 to 1499
  // do not.
  return q.lastRow < kLongSortRows ||
         AskQuestion(QString(), QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"), false,
                     false) == 1;
}

GridSortPlan PlanGridSort(const QAbstractItemModel& grid, const GridSortRequest& q) {
  const int first = q.firstRow;
  // Numbers are tried before dates, so a numeric column is never tested as a date. A date column
  // then counts as numeric too, because it is compared by its packed number.
  bool numeric = q.numericKind == SortKind::Yes ||
                 (q.numericKind == SortKind::Automatic && IsNumericColumn(grid, q.column, first));
  bool date = false;
  if (!numeric) {
    date = q.dateKind == SortKind::Yes || (q.dateKind == SortKind::Automatic && IsDateColumn(grid, q.column, first));
    numeric = date;
  }
  // The automatic order is ascending for text and descending for numbers and dates.
  const bool ascending = q.order == SortOrder::Ascending || (q.order == SortOrder::Automatic && !numeric);
  const int lastRow = std::min(q.lastRow, GridRowCount(grid) - 1);
  // Each row's key made once: its number when the column sorts as numbers and the cell reads as
  // one, and its text key for the comparisons that fall back to text (IsSortedBefore's rule).
  struct RowKey {
    QString cell;  // a date as its packed number
    QString text;
    double number = 0;
    bool isNumber = false;
  };
  std::vector<RowKey> keys;
  keys.reserve(std::size_t(std::max(lastRow - first + 1, 0)));
  // Text keys are made only for a text column or when at least one cell does not read as a number.
  // They are then made for every row, because a comparison between a number and such a cell uses
  // the text of both.
  bool anyText = !numeric;
  for (int r = first; r <= lastRow; ++r) {
    RowKey k;
    const QString cell = GridCell(grid, q.column, r);
    k.cell = date ? PackDateTextAsNumber(cell) : cell;
    if (numeric) {
      bool bad = false;
      k.number = TextToFloatFlag(k.cell, 17, bad);
      k.isNumber = !bad;
      anyText = anyText || bad;
    }
    keys.push_back(std::move(k));
  }
  if (anyText)
    for (RowKey& k : keys) k.text = MakeSortKey(k.cell);
  GridSortPlan plan;
  plan.column = q.column;
  plan.firstRow = first;
  // A value equal to the column count is allowed and means that no column moves.
  plan.firstMovedColumn = std::clamp(q.firstMovedColumn, 0, grid.columnCount());
  plan.order.resize(keys.size());
  // Only these positions are sorted, not the rows: the numbers 10, 2 and 7 in ascending order
  // leave 1, 2, 0, so the first place takes the second row.
  std::iota(plan.order.begin(), plan.order.end(), 0);
  // Equal keys never change places.
  std::stable_sort(plan.order.begin(), plan.order.end(), [&](int a, int b) {
    const RowKey &x = keys[std::size_t(a)], &y = keys[std::size_t(b)];
    // Descending order turns the comparison round instead of reversing the result, so equal rows
    // keep their order in both directions.
    if (numeric && x.isNumber && y.isNumber) return ascending ? x.number < y.number : x.number > y.number;
    return ascending ? x.text < y.text : x.text > y.text;
  });
  // Dates come back as date texts.
  if (date)
    for (int i : plan.order) {
      plan.dateTexts.append(DateTextOfPackedNumber(keys[std::size_t(i)].cell));
      // Compares with the cell in its old row, since nothing has moved yet. A text that comes back
      // from the packed number unchanged need not be written again.
      plan.dateTextChanged.push_back(plan.dateTexts.last() != GridCell(grid, q.column, first + i));
    }
  return plan;
}

void ApplyGridSort(QAbstractItemModel& grid, const GridSortPlan& plan) {
  const int first = plan.firstRow, moved = plan.firstMovedColumn, columns = grid.columnCount();
  auto* rows = dynamic_cast<RowsInNewOrder*>(&grid);
  // A model that returns false must have left its rows as they were, because the code below then
  // reads the cells from their old places.
  if (rows == nullptr || !rows->putRowsInOrder(first, plan.order, moved)) {
    // All cells are read before the first is written. With the order 1, 2, 0, writing the first
    // row at once would destroy the row that the last place still needs.
    std::vector<QStringList> cells;
    cells.reserve(plan.order.size());
    for (int i : plan.order) {
      QStringList row;
      for (int c = moved; c < columns; ++c) row.append(GridCell(grid, c, first + i));
      cells.push_back(std::move(row));
    }
    for (int i = 0; i < int(cells.size()); ++i)
      for (int c = moved; c < columns; ++c) SetGridCell(grid, c, first + i, cells[std::size_t(i)][c - moved]);
  }
  // Must follow the move, since dateTexts is in the new order and i counts the new places.
  for (int i = 0; i < plan.dateTexts.size(); ++i)
    if (plan.dateTextChanged[std::size_t(i)]) SetGridCell(grid, plan.column, first + i, plan.dateTexts[i]);
}

bool RunGridSort(QAbstractItemModel& grid, const GridSortRequest& q, bool checkRowCount,
                 const std::function<void(int, int)>& progress) {
  if (!GridSortRequestPasses(grid, q, checkRowCount)) return false;
  const int n = std::max(q.lastRow - q.firstRow + 1, 1);
  // Opened only after the checks, so it does not show while the long-sort question is asked or
  // when the request is refused. A caller that gives progress gets no wait window and is called
  // once, at the end, with both counts equal.
  if (!progress) OpenWaitWindow(QStringLiteral("Ordino Tabella"), false);
  ApplyGridSort(grid, PlanGridSort(grid, q));
  if (progress)
    progress(n, n);
  else
    HideWaitMessage();
  return true;
}

bool SortGridRows(QAbstractItemModel& grid, int column, int firstRow, int lastRow, SortOrder order,
                  SortKind numericKind, SortKind dateKind) {
  // With the row count unchecked, a single row passes and returns true. The long-sort question can
  // still appear.
  return RunGridSort(grid, {column, 0, firstRow, lastRow, order, numericKind, dateKind}, false);
}

GridSortDialogRequest PresetGridSort(const QAbstractItemModel& grid, GridSortDialogRequest request) {
  GridSortRequest& s = request.sort;
  s.firstMovedColumn = std::clamp(s.firstMovedColumn, 0, std::max(grid.columnCount() - 1, 0));
  s.firstRow = std::max(s.firstRow, 1);
  // A last row before the first, such as the default 0, means down to the end: a grid of 21 rows
  // with its titles gives 20.
  if (s.lastRow < s.firstRow) s.lastRow = GridRowCount(grid) - 1;
  request.description = ShortenWithEllipsis(request.description, 60);
  return request;
}

void SortKindsOfTypeItem(int item, SortKind& numeric, SortKind& date) {
  static const SortKind kKinds[4][2] = {{SortKind::No, SortKind::No},
                                        {SortKind::Yes, SortKind::No},
                                        {SortKind::No, SortKind::Yes},
                                        {SortKind::Automatic, SortKind::Automatic}};
  // An item out of range takes the nearest one, so -1, the index of a combo box without a choice,
  // gives text.
  const int i = std::clamp(item, 0, 3);
  numeric = kKinds[i][0];
  date = kKinds[i][1];
}

// Pairs that SortKindsOfTypeItem never gives find an item too: Automatic beside No gives 3, which
// turns both kinds to Automatic on the way back.
int TypeItemOfSortKinds(SortKind numeric, SortKind date) {
  if (date == SortKind::Yes) return 2;
  if (numeric == SortKind::Yes) return 1;
  if (numeric == SortKind::Automatic || date == SortKind::Automatic) return 3;
  return 0;
}

bool SortStringGrid(QAbstractItemModel& grid, const GridSortDialogRequest& request) {
  const GridSortDialogRequest preset = PresetGridSort(grid, request);
  // The row count is checked here, so a grid with a single data row is refused and returns false.
  if (!g_gridSortDialog) return RunGridSort(grid, preset.sort, true);
  return g_gridSortDialog->run(grid, preset);
}

TableListState& TableList() { return StateOf<TableListState>(); }

QStringList ListTableNames(const QString& extension) {
  const QDir folder(WorkingFolders().ArchivesFolder.path());
  QStringList names;
  for (const QString& file :
       folder.entryList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    names.append(FileBaseName(file));
  // QDir::Name alone puts capitals before small letters, and it compared the names with their
  // extensions still on.
  names.sort(Qt::CaseInsensitive);
  return names;
}

ValueTableRows TablePreviewRows(const QString& name, const QString& extension) {
  bool opened = false;
  const QString folder = WorkingFolders().ArchivesFolder.path();
  // The opened flag is not passed on, so the caller cannot tell an unreadable table from an empty
  // one.
  return ReadValueTableFile(FindFileNoCase(folder, FileNameOfPath(BuildFilePath(folder, name, extension))), false,
                            opened);
}

bool ChooseTableFromList(const QString& title, const QString& currentTableFile, const QString& extension) {
  // Set before anything can fail, so after a false return the state holds the current table and
  // not the choice of an earlier call.
  TableList().ChosenTableFile = currentTableFile;
  if (!g_tableListDialog) return false;
  const QString ext = extension.toUpper();
  const QString chosen = g_tableListDialog->run(title, FileBaseName(currentTableFile), ext);
  if (chosen.isEmpty()) return false;
  const QString folder = WorkingFolders().ArchivesFolder.path();
  TableList().ChosenTableFile = FindFileNoCase(folder, FileNameOfPath(BuildFilePath(folder, chosen, ext)));
  return true;
}

}  // namespace core
