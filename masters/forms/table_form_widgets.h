#pragma once
// Small pieces the master tables' windows share: buttons made alike, the bottom panel with its
// vertical gradient, and cell texts of a QTableWidget that may have no item yet.
#include <QList>
#include <QString>
#include <array>
#include <initializer_list>

#include "core/forms/widget_classes.h"
#include "core/forms/window_colours_form.h"

namespace masters {

QPushButton* MakePushButton(const QString& text, const QString& hint = QString());
QToolButton* MakeToolButton(const QString& text, const QString& hint = QString());
// The bottom panel with its gradient and the window colours when shown, as every window has them.
using core::ApplyShownWindowColours;
using core::MakeGradientPanel;
QString TableCellText(const QTableWidget& grid, int row, int column);
void SetTableCellText(QTableWidget& grid, int row, int column, const QString& text);
int TableRowCount(const QTableWidget& grid);
// The texts of the first N cells of a row, and of every row.
template <std::size_t N>
std::array<QString, N> TableRowTexts(const QTableWidget& grid, int row) {
  std::array<QString, N> cells;
  for (std::size_t c = 0; c < N; ++c) cells[c] = TableCellText(grid, row, int(c));
  return cells;
}
template <std::size_t N>
QList<std::array<QString, N>> TableRowsTexts(const QTableWidget& grid) {
  QList<std::array<QString, N>> rows(TableRowCount(grid));
  for (int r = 0; r < rows.size(); ++r) rows[r] = TableRowTexts<N>(grid, r);
  return rows;
}

}  // namespace masters
