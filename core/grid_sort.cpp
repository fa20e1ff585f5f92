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
#include "core/packed_date.h"
#include "core/question_box.h"
#include "core/sort_keys.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/working_folders.h"

namespace core {

namespace {

GridSortDialog* g_gridSortDialog = nullptr;
TableListDialog* g_tableListDialog = nullptr;

// The filled cells of a column from firstRow to the grid's last row; false when none.
bool EveryFilledCell(const QAbstractItemModel& grid, int column, int firstRow,
                     const std::function<bool(const QString&)>& test) {
  bool any = false;
  for (int r = std::max(firstRow, 1); r < GridRowCount(grid); ++r) {
    const QString cell = GridCell(grid, column, r);
    if (IsBlank(cell)) continue;
    any = true;
    if (!test(cell)) return false;
  }
  return any;
}

}  // namespace

void InstallGridSortDialog(GridSortDialog* dialog) { g_gridSortDialog = dialog; }
void InstallTableListDialog(TableListDialog* dialog) { g_tableListDialog = dialog; }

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
    if (slash < 0 || cell.indexOf(QLatin1Char('/'), slash + 1) < 0 ||
        cell.indexOf(QLatin1Char('/'), slash + 1) > slash + 10)
      return false;
    if (!std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); }))
      return false;
    quint16 d = 0, m = 0, y = 0;
    return ParseDateText(cell, d, m, y);
  });
}

bool RunGridSort(QAbstractItemModel& grid, const GridSortRequest& q, bool checkRowCount,
                 const std::function<void(int, int)>& progress) {
  const int colCount = grid.columnCount();
  const int first = q.firstRow, last = q.lastRow;
  const int n = std::max(last - first + 1, 1);
  if (q.column > colCount - 1 || q.column < 0 || last <= 0 || first < 1) return false;
  if (checkRowCount && (n <= 1 || q.column < q.firstMovedColumn)) return false;
  if (last >= kLongSortRows &&
      AskQuestion(QString(), QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"), false, false) !=
          1)
    return false;
  if (!progress) OpenWaitWindow(QStringLiteral("Ordino Tabella"), false);
  bool numeric = q.numericKind == SortKind::Yes ||
                 (q.numericKind == SortKind::Automatic && IsNumericColumn(grid, q.column, first));
  bool date = false;
  if (!numeric) {
    date = q.dateKind == SortKind::Yes || (q.dateKind == SortKind::Automatic && IsDateColumn(grid, q.column, first));
    numeric = date;
  }
  const bool ascending = q.order == SortOrder::Ascending || (q.order == SortOrder::Automatic && !numeric);
  const int lastRow = std::min(last, GridRowCount(grid) - 1);
  std::vector<QString> keys;
  for (int r = first; r <= lastRow; ++r) {
    const QString cell = GridCell(grid, q.column, r);
    keys.push_back(date ? PackDateTextAsNumber(cell) : cell);
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // Equal keys never change places.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return IsSortedBefore(numeric, ascending, keys[a], keys[b]); });
  const int moved = std::clamp(q.firstMovedColumn, 0, colCount);
  std::vector<QStringList> rows;
  for (int i : order) {
    QStringList cells;
    for (int c = moved; c < colCount; ++c) cells.append(GridCell(grid, c, first + i));
    rows.push_back(cells);
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    for (int c = moved; c < colCount; ++c) SetGridCell(grid, c, first + i, rows[i][c - moved]);
  // Dates come back as date texts.
  if (date)
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
      SetGridCell(grid, q.column, first + i, DateTextOfPackedNumber(keys[order[i]]));
  if (progress)
    progress(n, n);
  else
    HideWaitMessage();
  return true;
}

bool SortGridRows(QAbstractItemModel& grid, int column, int firstRow, int lastRow, SortOrder order,
                  SortKind numericKind, SortKind dateKind) {
  return RunGridSort(grid, {column, 0, firstRow, lastRow, order, numericKind, dateKind}, false);
}

GridSortDialogRequest PresetGridSort(const QAbstractItemModel& grid, GridSortDialogRequest request) {
  GridSortRequest& s = request.sort;
  s.firstMovedColumn = std::clamp(s.firstMovedColumn, 0, std::max(grid.columnCount() - 1, 0));
  s.firstRow = std::max(s.firstRow, 1);
  if (s.lastRow < s.firstRow) s.lastRow = GridRowCount(grid) - 1;
  request.description = ShortenWithEllipsis(request.description, 60);
  return request;
}

void SortKindsOfTypeItem(int item, SortKind& numeric, SortKind& date) {
  static const SortKind kKinds[4][2] = {{SortKind::No, SortKind::No},
                                        {SortKind::Yes, SortKind::No},
                                        {SortKind::No, SortKind::Yes},
                                        {SortKind::Automatic, SortKind::Automatic}};
  const int i = std::clamp(item, 0, 3);
  numeric = kKinds[i][0];
  date = kKinds[i][1];
}

int TypeItemOfSortKinds(SortKind numeric, SortKind date) {
  if (date == SortKind::Yes) return 2;
  if (numeric == SortKind::Yes) return 1;
  if (numeric == SortKind::Automatic || date == SortKind::Automatic) return 3;
  return 0;
}

bool SortStringGrid(QAbstractItemModel& grid, const GridSortDialogRequest& request) {
  const GridSortDialogRequest preset = PresetGridSort(grid, request);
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
  names.sort(Qt::CaseInsensitive);
  return names;
}

ValueTableRows TablePreviewRows(const QString& name, const QString& extension) {
  bool opened = false;
  const QString folder = WorkingFolders().ArchivesFolder.path();
  return ReadValueTableFile(FindFileNoCase(folder, FileNameOfPath(BuildFilePath(folder, name, extension))), false,
                            opened);
}

bool ChooseTableFromList(const QString& title, const QString& currentTableFile, const QString& extension) {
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
