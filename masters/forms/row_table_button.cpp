/*
 * Keeps a small button over the right end of one grid row: place stores the row, the cells'
 * rectangles give the position, and an event filter on the grid and its viewport reacts to keys
 * and resizing.
 */
#include "masters/forms/row_table_button.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace masters {

RowTableButton::RowTableButton(QTableWidget* grid) : QToolButton(grid->viewport()), grid_(grid) {
  setText(QStringLiteral("..."));
  setFocusPolicy(Qt::NoFocus);  // the cursor stays in the grid
  hide();
  grid->installEventFilter(this);
  grid->viewport()->installEventFilter(this);
  for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &QWidget::hide);
}

void RowTableButton::place(int row, bool hasTable, const QString& hint) {
  row_ = row;
  hasTable_ = hasTable;
  setToolTip(hint);
  placeAgain();
}

void RowTableButton::placeAgain() {
  const int row = row_;
  const int last = grid_->columnCount() - 1;
  if (!hasTable_ || row < 0 || row >= grid_->rowCount() || last < 0) {
    hide();
    return;
  }
  const QRect first = grid_->visualRect(grid_->model()->index(row, 0));
  const QRect end = grid_->visualRect(grid_->model()->index(row, last));
  const QRect visible = grid_->viewport()->rect();
  // A row cut by the top or bottom edge counts as not visible.
  if (first.top() < visible.top() || first.bottom() > visible.bottom()) {
    hide();
    return;
  }
  // The button is a square as high as the row. QRect's right edge is inclusive, hence the + 1: a
  // right of 199 and a side of 21 cover 179 to 199.
  const int side = first.height();
  const int right = std::min(end.right(), visible.right());
  setGeometry(right - side + 1, first.top(), side, side);
  show();
  raise();
}

bool RowTableButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) hide();
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) placeAgain();
  return QToolButton::eventFilter(watched, event);
}

}  // namespace masters
