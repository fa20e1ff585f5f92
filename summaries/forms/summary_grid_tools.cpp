// The tool bar of the summaries' grids.
#include "summaries/forms/summary_grid_tools.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/grid_sort.h"
#include "core/small_choosers.h"
#include "summaries/detail_summary_colours.h"

namespace summaries {

// The grid is returned without a parent and without a model: the caller gives it both, by placing
// it in a layout and by setting its rows.
QTableView* NewSummaryGrid() {
  auto* grid = new QTableView;
  core::SetGridTab(*grid, core::GridTab::NextControl);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The focus rule concerns the current cell alone, so that it stands out from the rest of its
  // selected row. Both rules name black, since the platform's selection style may turn the text
  // white.
  grid->setStyleSheet(
      QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }"
                     "QTableView::item:focus { background-color: %2; color: black; }")
          .arg(core::ColourFromWindows(kActiveRowColour).name(), core::ColourFromWindows(kActiveCellColour).name()));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  core::ApplyGridLook(*grid, false);  // the cells keep their colours
  return grid;
}

// The buttons get a parent when their layout belongs to a widget. The actions are copied into the
// connections, so the struct may be a temporary, but whatever they capture must live as long as
// the dialog.
SummaryGridTools AddSummaryGridTools(QBoxLayout& layout, QDialog& dialog, std::initializer_list<QWidget*> extra,
                                     const SummaryGridActions& actions) {
  SummaryGridTools t;
  auto* bar = new QHBoxLayout;
  t.Ordina = new QPushButton(QStringLiteral("Ordina"));
  t.Ordina->setToolTip(QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  t.Trova = new QToolButton;
  t.Trova->setText(QStringLiteral("Trova"));
  t.Trova->setToolTip(QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  t.TrovaAncora = new QToolButton;
  t.TrovaAncora->setText(QStringLiteral("Trova ancora"));
  t.TrovaAncora->setToolTip(QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  // There is no phrase to continue yet: FindInSummaryGrid() switches it on after a hit.
  t.TrovaAncora->setEnabled(false);
  t.Stampa = new QPushButton(QStringLiteral("Stampa"));
  t.Chiudi = new QPushButton(QStringLiteral("Chiudi"));
  bar->addWidget(t.Ordina);
  for (QWidget* w : extra) bar->addWidget(w);
  bar->addWidget(t.Trova);
  bar->addWidget(t.TrovaAncora);
  bar->addStretch();
  bar->addWidget(t.Stampa);
  bar->addWidget(t.Chiudi);
  layout.addLayout(bar);
  QObject::connect(t.Chiudi, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(t.Ordina, &QPushButton::clicked, &dialog, actions.sort);
  QObject::connect(t.Stampa, &QPushButton::clicked, &dialog, actions.print);
  QObject::connect(t.Trova, &QToolButton::clicked, &dialog, [find = actions.find] { find(true); });
  QObject::connect(t.TrovaAncora, &QToolButton::clicked, &dialog, [find = actions.find] { find(false); });
  return t;
}

// Without a current cell the column is -1, and both -1 and 0 become 1. The two callbacks are asked
// about the raised column, the one really sorted.
bool SortSummaryGrid(QTableView& grid, const QString& windowCaption, int lastRow,
                     const std::function<bool(int column)>& numeric, const std::function<bool(int column)>& date) {
  const int column = std::max(1, grid.currentIndex().column());
  return SortSummaryRowsInWindow(*grid.model(), column, windowCaption, lastRow, numeric(column), date(column), 1);
}

// Row 0 holds the titles, so the sorted range begins at 1. Number and date are given as plain yes
// or no answers.
bool SortSummaryRowsInWindow(QAbstractItemModel& rows, int column, const QString& windowCaption, int lastRow,
                             bool numeric, bool date, int firstMovedColumn) {
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowCaption;
  request.sort.column = column;
  request.sort.firstMovedColumn = firstMovedColumn;
  request.sort.firstRow = 1;
  request.sort.lastRow = lastRow;
  request.sort.numericKind = numeric ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = date ? core::SortKind::Yes : core::SortKind::No;
  return core::SortStringGrid(rows, request);
}

// The place goes in as the starting cell and is read back as the found one. Without a current cell
// the search starts at row 1, column 0. After a miss the current cell stays where it was.
void FindInSummaryGrid(QTableView& grid, QToolButton& findNext, bool ask, int lastRow) {
  core::GridSearchPlace place;
  place.column = std::max(0, grid.currentIndex().column());
  place.row = std::max(1, core::CurrentGridRow(grid));
  const bool found = core::FindPhraseInGrid(ask, *grid.model(), place, 1, lastRow);
  if (found) core::SetCurrentGridCell(grid, place.row, place.column);
  findNext.setEnabled(found);
}

}  // namespace summaries
