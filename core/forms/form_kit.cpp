// The windows' common pieces.
#include "core/forms/form_kit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"

namespace core {

// Turns set-ups declared as data into Qt grids, button rows and layouts. NewGrid creates a table
// and hands it to SetUpGrid, which starts with the Tab rule here; NewLabelledRows likewise creates
// a layout and lets AddLabelledRows fill it. These functions keep no state of their own.
void SetGridTab(QAbstractItemView& grid, GridTab tab) {
  grid.setTabKeyNavigation(tab == GridTab::NextCell);
  TakeKeysOfCellEditors();  // Tab in a cell being typed goes the same way
}

// Apart from the Tab rule, a setting left at Qt's own behaviour is skipped, not restored: a second
// call with rowNumbers true does not bring back a side header hidden by the first.
void SetUpGrid(QTableView& grid, const GridSetup& setup) {
  SetGridTab(grid, setup.tab);
  if (!setup.titles.isEmpty()) {
    // Only a QTableWidget takes titles here; another table view gets its headers from its model,
    // and the titles are ignored.
    if (auto* table = qobject_cast<QTableWidget*>(&grid)) {
      table->setColumnCount(int(setup.titles.size()));
      table->setHorizontalHeaderLabels(setup.titles);
    }
  }
  if (!setup.rowNumbers) grid.verticalHeader()->hide();
  if (!setup.titlesShown) grid.horizontalHeader()->hide();
  if (setup.readOnly) grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (setup.stretchLast) grid.horizontalHeader()->setStretchLastSection(true);
  switch (setup.selection) {
    case GridSelection::Cells: break;
    case GridSelection::Rows: grid.setSelectionBehavior(QAbstractItemView::SelectRows); break;
    case GridSelection::OneRow:
      grid.setSelectionBehavior(QAbstractItemView::SelectRows);
      grid.setSelectionMode(QAbstractItemView::SingleSelection);
      break;
    case GridSelection::OneCell: grid.setSelectionMode(QAbstractItemView::SingleSelection); break;
    case GridSelection::None: grid.setSelectionMode(QAbstractItemView::NoSelection); break;
    case GridSelection::RowRange:
      grid.setSelectionBehavior(QAbstractItemView::SelectRows);
      grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
      break;
  }
  if (setup.rowHeight > 0) grid.verticalHeader()->setDefaultSectionSize(setup.rowHeight);
  if (setup.oneLineCells) grid.setWordWrap(false);
  if (setup.styled) ApplyGridStyle(grid);
  if (!setup.amountColumns.isEmpty()) AlignAmountColumns(grid, setup.amountColumns);
}

QTableWidget* NewGrid(const GridSetup& setup, QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  SetUpGrid(*grid, setup);
  return grid;
}

QPushButton* NewButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// The row has no parent yet; its widgets join a window when the layout is put into one.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch(1);
  for (QWidget* w : right) row->addWidget(w);
  return row;
}

void StackPanels(QWidget& window, std::initializer_list<QWidget*> panels, const QWidget* growing) {
  // The window must have no layout yet, as Qt does not install a second one.
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Matched by pointer: if growing is null or not among the panels, none gets a stretch.
  for (QWidget* panel : panels) layout->addWidget(panel, panel == growing ? 1 : 0);
}

QGridLayout* NewLabelledRows(std::initializer_list<LabelledRow> rows) {
  auto* layout = new QGridLayout;
  layout->setColumnStretch(1, 1);
  AddLabelledRows(*layout, rows);
  return layout;
}

void AddLabelledRows(QGridLayout& layout, std::initializer_list<LabelledRow> rows) {
  int row = layout.rowCount();
  // Without this the first caption would land on row 1. After two rows rowCount is 2, so the next
  // goes to row 2.
  if (row == 1 && layout.count() == 0) row = 0;  // a new layout reports one empty row
  for (const LabelledRow& r : rows) {
    auto* caption = new QLabel(r.caption);
    // With a "&" in the caption, its shortcut moves the focus to the field.
    caption->setBuddy(r.field);
    layout.addWidget(caption, row, 0);
    layout.addWidget(r.field, row, 1);
    ++row;
  }
}

}  // namespace core
