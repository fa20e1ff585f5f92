#pragma once
// The tools under the grids of the detail and category summaries: "Ordina" (the document summary's
// too), find and find next, "Stampa", "Chiudi", and the phrase search over the grid's rows.
#include <QString>
#include <functional>
#include <initializer_list>

#include "core/forms/widget_classes.h"

class QAbstractItemModel;
class QBoxLayout;
class QDialog;

namespace summaries {

struct SummaryGridTools {
  QPushButton* Ordina;
  QToolButton* Trova;
  QToolButton* TrovaAncora;
  QPushButton* Stampa;
  QPushButton* Chiudi;
};
// What the buttons run.
struct SummaryGridActions {
  std::function<void()> sort;
  std::function<void(bool ask)> find;
  std::function<void()> print;
};
// The grid of a summary's rows: one row selected, the active row light green and its cell green,
// the look of the settings; no typing.
QTableView* NewSummaryGrid();
// The bar: "Ordina", the extra buttons, find, find next, then "Stampa" and "Chiudi" (closing the dialog).
SummaryGridTools AddSummaryGridTools(QBoxLayout& layout, QDialog& dialog, std::initializer_list<QWidget*> extra,
                                     const SummaryGridActions& actions);
// The grid's rows are counted as the program counts them (row 0 its titles, its header).
// Sorts rows 1..lastRow on the current column (at least 1) through the sort window captioned
// "Ordina " + the window's caption; numeric and date tell how a column sorts. True when sorted.
bool SortSummaryGrid(QTableView& grid, const QString& windowCaption, int lastRow,
                     const std::function<bool(int column)>& numeric, const std::function<bool(int column)>& date);
// The same on the rows of a model (row 0 its titles) and a column given; the columns before
// firstMovedColumn keep their cells (1: the row numbers stay in place).
bool SortSummaryRowsInWindow(QAbstractItemModel& rows, int column, const QString& windowCaption, int lastRow,
                             bool numeric, bool date, int firstMovedColumn);
// Finds the phrase (asked when ask) from the current cell over rows 1..lastRow; find next is
// enabled only after a hit.
void FindInSummaryGrid(QTableView& grid, QToolButton& findNext, bool ask, int lastRow);

}  // namespace summaries
