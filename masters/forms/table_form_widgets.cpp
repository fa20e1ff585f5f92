/*
 * Makes buttons with text and hint already set, and lets callers read and write table cells
 * without handling missing items themselves.
 */
#include "masters/forms/table_form_widgets.h"

#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace masters {

QPushButton* MakePushButton(const QString& text, const QString& hint) {
  auto* b = new QPushButton(text);
  b->setToolTip(hint);
  // Without this, Qt would let Enter press the button inside a dialog.
  b->setAutoDefault(false);
  return b;
}

QToolButton* MakeToolButton(const QString& text, const QString& hint) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setToolTip(hint);
  b->setMinimumWidth(b->sizeHint().width());
  return b;
}

QString TableCellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

int TableRowCount(const QTableWidget& grid) { return grid.rowCount(); }

void SetTableCellText(QTableWidget& grid, int row, int column, const QString& text) {
  // An existing item keeps its flags and colours; a new one is owned by the grid.
  if (QTableWidgetItem* item = grid.item(row, column))
    item->setText(text);
  else
    grid.setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace masters
