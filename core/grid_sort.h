#pragma once
// Grid sort ("Ordinamento Dati"): the rows of a grid sorted by one column as text, numbers or
// dates, ascending or descending, with the column's kind found by itself; and the list of the
// value tables (" Elenco Tabelle") from which a table is chosen.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "core/state.h"
#include "core/value_tables.h"

class QAbstractItemModel;

namespace core {

enum class SortOrder { Descending = 0, Ascending = 1, Automatic = 2 };
enum class SortKind { No = 0, Yes = 1, Automatic = 2 };

struct GridSortRequest {
  int column = 0;
  int firstMovedColumn = 0;  // the columns before it keep their cells (row numbers)
  int firstRow = 1;          // program rows: row firstRow - 1 holds the titles
  int lastRow = 0;
  SortOrder order = SortOrder::Automatic;
  SortKind numericKind = SortKind::Automatic;
  SortKind dateKind = SortKind::Automatic;
};

inline constexpr int kLongSortRows = 1500;

// The sort itself; false when refused by its checks (sort column out of range or left of the
// first moved column, no rows, one row when checkRowCount, the long-sort question answered
// No). progress, when given, sees the rows already in place (else the wait window shows).
bool RunGridSort(QAbstractItemModel& grid, const GridSortRequest& request, bool checkRowCount,
                 const std::function<void(int done, int total)>& progress = {});

// The sort in its two steps: each row's key made once and the new order found, then the rows
// moved once. A plan is made only when the request passes its checks (the long-sort question
// among them).
struct GridSortPlan {
  int column = 0;
  int firstRow = 1;
  int firstMovedColumn = 0;
  std::vector<int> order;             // order[i]: the row (counted from firstRow) that goes to firstRow + i
  QStringList dateTexts;              // a date column: the texts its cells take back, in the new order
  std::vector<bool> dateTextChanged;  // and whether each differs from the text the cell had
  bool dates() const { return !dateTexts.isEmpty(); }
};
bool GridSortRequestPasses(const QAbstractItemModel& grid, const GridSortRequest& request, bool checkRowCount);
GridSortPlan PlanGridSort(const QAbstractItemModel& grid, const GridSortRequest& request);
void ApplyGridSort(QAbstractItemModel& grid, const GridSortPlan& plan);

// A grid model that can put its rows in a new order in one step (a list's rows kept as texts):
// the sort then moves each row once instead of writing every cell. False when it cannot (the
// sort writes the cells then).
class RowsInNewOrder {
 public:
  virtual ~RowsInNewOrder() = default;
  // The rows from the program row firstRow take the rows order names (order[i] counted from
  // firstRow); the columns before firstMovedColumn keep their cells.
  virtual bool putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) = 0;
};

// What a model of RowsInNewOrder does with its list of rows: rows[first + i] takes the row that
// stood at first + order[i], each row moved once, its texts neither copied nor shared again; with
// firstMovedColumn above 0, keepCells(row, place) gives the row the cells its place keeps (those
// before the first moved column).
template <class Rows, class KeepCells>
void MoveRowsIntoOrder(Rows& rows, qsizetype first, const std::vector<int>& order, int firstMovedColumn,
                       KeepCells keepCells) {
  Rows moved;
  moved.reserve(qsizetype(order.size()));
  if (firstMovedColumn <= 0) {
    // Every row goes whole: each is taken from its place once, as order names each place once.
    for (const int i : order) moved.push_back(std::move(rows[first + i]));
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i) rows[first + i] = std::move(moved[i]);
    return;
  }
  for (const int i : order) moved.push_back(rows[first + i]);
  for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
    auto row = std::move(moved[i]);
    keepCells(row, rows[first + i]);
    rows[first + i] = std::move(row);
  }
}

// The same without a window, every column moving.
bool SortGridRows(QAbstractItemModel& grid, int column, int firstRow, int lastRow, SortOrder order,
                  SortKind numericKind, SortKind dateKind);

bool IsNumericColumn(const QAbstractItemModel& grid, int column, int firstRow);
bool IsDateColumn(const QAbstractItemModel& grid, int column, int firstRow);

// The sort window on a copy of the grid; the sorted rows go back when a sort ran. Installed by
// TFormTabOrd; without it the sort runs at once.
struct GridSortDialogRequest {
  QString caption;
  QString description;
  GridSortRequest sort;
  bool sortAtOnce = false;
};
class GridSortDialog {
 public:
  virtual ~GridSortDialog() = default;
  virtual bool run(QAbstractItemModel& copy, const GridSortDialogRequest& request) = 0;  // true when sorted
};
void InstallGridSortDialog(GridSortDialog* dialog);
// The request as the window presets it: the first moved column, first and last rows clamped.
GridSortDialogRequest PresetGridSort(const QAbstractItemModel& grid, GridSortDialogRequest request);
// The kinds behind the window's "Tipo colonna" items ("Alfanumerica", "Numerica", "Data", "Auto").
void SortKindsOfTypeItem(int item, SortKind& numeric, SortKind& date);
int TypeItemOfSortKinds(SortKind numeric, SortKind date);
bool SortStringGrid(QAbstractItemModel& grid, const GridSortDialogRequest& request);

// The table list.
struct TableListState {
  QString ChosenTableFile;
};
TableListState& TableList();
QStringList ListTableNames(const QString& extension);  // base names in the archives folder, sorted
// The rows of a table's preview, value and comment: the file's pairs of lines (none when it
// cannot be read).
ValueTableRows TablePreviewRows(const QString& name, const QString& extension);
class TableListDialog {
 public:
  virtual ~TableListDialog() = default;
  // The chosen base name, empty when none.
  virtual QString run(const QString& title, const QString& currentName, const QString& extension) = 0;
};
void InstallTableListDialog(TableListDialog* dialog);
bool ChooseTableFromList(const QString& title, const QString& currentTableFile, const QString& extension);

}  // namespace core
