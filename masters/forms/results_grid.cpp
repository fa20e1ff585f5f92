// The results grid: the search's text store shown and painted, and its mouse and key handling.
#include "masters/forms/results_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/forms/form_kit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/text_utils.h"
#include "masters/search_colours.h"
#include "masters/search_results.h"
#include "masters/search_state.h"

namespace masters {

namespace results_grid_detail {

// Windows keeps red in the lowest byte and blue in the third: 0xFF8000 becomes red 0, green 128,
// blue 255.
QColor FromWindowsColour(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

int ToWindowsColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace results_grid_detail

using namespace results_grid_detail;

// The store's row 0 is the header, so it is not counted. The smaller of the declared count and the
// rows really held is used: 5 declared with 4 held gives 3, and an empty store gives 0, not -1.
int ResultsGridModel::rowCount(const QModelIndex& parent) const {
  const SearchGrid& g = Search().grid;
  return parent.isValid() ? 0 : std::max(0, std::min(g.rowCount, int(g.cells.size())) - 1);
}

// The width of the header row bounds the count, and the empty test must come first because
// cells[0] is read.
int ResultsGridModel::columnCount(const QModelIndex& parent) const {
  const SearchGrid& g = Search().grid;
  return parent.isValid() || g.cells.empty() ? 0 : std::min(g.columnCount, int(g.cells[0].size()));
}

// Model row r is store row r + 1. Once the search is confirmed the cells come back empty. The
// background depends on the state's current row, so moving that row needs refreshCells to repaint
// the others.
QVariant ResultsGridModel::data(const QModelIndex& index, int role) const {
  const SearchState& s = Search();
  const int row = index.row() + 1, column = index.column();
  if (row >= rowCount() + 1 || column >= columnCount() || s.confirmed) return {};
  switch (role) {
    case Qt::DisplayRole: return GridText(row, column);
    case Qt::BackgroundRole: return FromWindowsColour(CellBackground(row, column, s.grid.currentRow));
    case Qt::ForegroundRole: return FromWindowsColour(CellTextColour(column, 0));
    case Qt::TextAlignmentRole:
      return int((IsRightAlignedColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    default: return {};
  }
}

QVariant ResultsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const SearchState& s = Search();
  // A section below columnCount also proves that cells[0] exists, since an empty store has no
  // columns.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount()) return {};
  return s.grid.cells[0][section];
}

// The counts are read live from the state, so the view has to be told to drop what it knew. A
// reset also clears the current index, which TResultsGrid::reload then sets again.
void ResultsGridModel::reload() {
  beginResetModel();
  endResetModel();
}

// For changes of colour or marks with the same rows and columns; the current cell and the scroll
// position stay. An empty grid has no valid corner indexes to announce.
void ResultsGridModel::refreshCells() {
  if (rowCount() > 0 && columnCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TResultsGrid::TResultsGrid(QWidget* parent) : QTableView(parent), model_(new ResultsGridModel(this)) {
  setObjectName(QStringLiteral("DrawGrid1"));
  setModel(model_);
  setFont(QFont(QStringLiteral("Arial"), 9));
  core::SetUpGrid(*this, {.selection = core::GridSelection::RowRange, .rowHeight = 21, .oneLineCells = true});
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);  // titles stay plain (bold would not fit)
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // The first two columns are not search fields, so a click on their titles does nothing.
    if (!answers() || column < 2) return;
    // The column becomes current on the same row; its field is chosen, then as a click.
    setCurrentGridCell(std::max(1, currentGridRow()), column);
    // setCurrentGridCell stores only the row in the state; the column is stored here, before the
    // signals, so that their handlers read the new cell.
    Search().grid.currentColumn = currentGridColumn();
    Q_EMIT headerFieldChosen(column);
    Q_EMIT cellClicked();
  });
  // A width dragged by the user goes into the state, from where applyWidths brings it back at the
  // next reload.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [](int column, int, int size) {
    SearchGrid& g = Search().grid;
    if (column >= 0 && column < int(g.widths.size())) g.widths[size_t(column)] = size;
  });
}

bool TResultsGrid::answers() const { return !Search().confirmed; }

// The order matters: the reset drops the current cell, the widths follow the new columns, and only
// then can the cell be set and the view scrolled.
void TResultsGrid::reload() {
  model_->reload();
  applyWidths();
  const SearchGrid& g = Search().grid;
  setCurrentGridCell(g.currentRow, g.currentColumn);
  // topRow counts as the store does, from 1: a value of 3 puts model row 2 at the top. A row
  // outside the results leaves the scroll position alone.
  if (g.topRow >= 1 && g.topRow - 1 < model_->rowCount())
    scrollTo(model_->index(g.topRow - 1, 0), QAbstractItemView::PositionAtTop);
}

void TResultsGrid::applyWidths() {
  const SearchGrid& g = Search().grid;
  // Without the block each width set here would come back through sectionResized and be written
  // into the state as if the user had dragged it.
  QSignalBlocker block(horizontalHeader());
  for (int c = 0; c < g.columnCount && c < int(g.widths.size()); ++c) setColumnWidth(c, g.widths[size_t(c)]);
  core::EndColumnsAtEdge(*this);
}

// With no valid index, as after a reset, the state's own row answers; callers must therefore still
// check it against the row count.
int TResultsGrid::currentGridRow() const {
  return currentIndex().isValid() ? currentIndex().row() + 1 : Search().grid.currentRow;
}

int TResultsGrid::currentGridColumn() const {
  return currentIndex().isValid() ? currentIndex().column() : Search().grid.currentColumn;
}

// Row 0, the header, and rows past the end are ignored, while a column out of range is moved to
// the nearest one. The selection model's signals are blocked so that a move made by the program is
// not announced as the user's.
void TResultsGrid::setCurrentGridCell(int row, int column) {
  if (row < 1 || row - 1 >= model_->rowCount()) return;
  QSignalBlocker block(selectionModel());
  setCurrentIndex(model_->index(row - 1, std::clamp(column, 0, std::max(0, model_->columnCount() - 1))));
  Search().grid.currentRow = row;
}

void TResultsGrid::keyPressEvent(QKeyEvent* event) {
  if (!answers()) return;
  const QString text = event->text();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Search().grid.currentRow = currentGridRow();
    ToggleRowMark(currentGridRow());
    // Checked again after the toggle, which can confirm the search. The last store row is rowCount
    // - 1: with a rowCount of 5 the cursor goes from 3 to 4 and then stays.
    if (!Search().confirmed && currentGridRow() < Search().grid.rowCount - 1)
      setCurrentGridCell(currentGridRow() + 1, currentGridColumn());
    Q_EMIT markToggled();
    return;
  }
  // A character typed as the keyboard gives it: a capital with Shift, a digit of the keypad.
  if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 122 &&
      (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
    // Characters from the space to the small z go to the search form instead of to the table's own
    // keyboard search. Combinations with Ctrl or Alt fall through to the table below.
    Q_EMIT typedCharacter(text);
    return;
  }
  // The base class moves the current cell first; the state then takes over where it landed.
  QTableView::keyPressEvent(event);
  Search().grid.currentRow = currentGridRow();
  Search().grid.currentColumn = currentGridColumn();
}

void TResultsGrid::mousePressEvent(QMouseEvent* event) {
  if (!answers()) return;
  // Must come first: it makes the clicked cell current, and the lines below read that cell.
  QTableView::mousePressEvent(event);
  SearchGrid& g = Search().grid;
  g.currentRow = currentGridRow();
  g.currentColumn = currentGridColumn();
  rangeStarted_ = event->button() == Qt::LeftButton;
  if (event->button() == Qt::RightButton) {
    // The flag says whether Shift or Ctrl was held; the search form then takes the cell's value as
    // well as its field.
    Q_EMIT rightButtonOnCell(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
  } else if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    ToggleRowMark(g.currentRow);
    Q_EMIT markToggled();
  }
  Q_EMIT cellClicked();
}

void TResultsGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  // Only a release that ends a left press made in the grid can close a range.
  if (!answers() || !rangeStarted_) return;
  rangeStarted_ = false;
  const QModelIndexList rows = selectionModel()->selectedRows();
  // A plain click selects one row and toggles no mark; a range needs at least two.
  if (rows.size() < 2) return;
  SearchState& s = Search();
  const bool single = s.controls.singleSelection;
  // Single selection is lifted while several rows are toggled and put back right after. Rows that
  // were already marked go through the same toggle as the others.
  s.controls.singleSelection = false;
  for (const QModelIndex& index : rows) ToggleRowMark(index.row() + 1);
  s.controls.singleSelection = single;
  // In single selection mode a dragged range counts as the final choice: the selection is built
  // from the marks and the search is confirmed, so the handler of markToggled closes the dialog.
  if (single) {
    SyncSelectionFromMarks();
    s.confirmed = true;
  }
  Q_EMIT markToggled();
}

void TResultsGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!answers()) return;
  QTableView::mouseDoubleClickEvent(event);
  const int row = currentGridRow();
  const SearchGrid& g = Search().grid;
  if (row < 1 || row >= g.rowCount) return;
  bool hasText = false;
  // A row with no text from column 2 on holds no result, so a double click on it marks nothing.
  for (int c = 2; c < g.columnCount; ++c) hasText = hasText || core::IsFilled(GridText(row, c));
  if (!hasText) return;
  ToggleRowMark(row);
  Q_EMIT markToggled();
}

}  // namespace masters
