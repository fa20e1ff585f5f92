#pragma once
// The painter of the price windows' grids: the grid painter with colours the window gives per
// cell, either under the current cell and row of the grid painter or over them.
#include <functional>

#include "core/forms/grid_controls.h"
#include "masters/price_tables.h"

class QTableView;

namespace masters {

class PriceCellPainter : public core::GridCellPainter {
 public:
  // The colours of the cell at (row, column) of the model with the view's current cell.
  using Colours =
      std::function<PriceCellColours(int row, int column, int currentRow, int currentColumn, const QString& text)>;
  PriceCellPainter(QTableView& grid, Colours colours, bool overCurrent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Colours colours_;
  bool overCurrent_;  // the colours replace the current cell's and row's highlight
};

}  // namespace masters
