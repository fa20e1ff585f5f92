/*
 * Paints the cells of a price grid with colours obtained from a callback for each cell. Depending
 * on overCurrent_, the colours either go into the palette of the ordinary grid painter, or the
 * cell is drawn here in full so that they replace the highlight.
 */
#include "masters/forms/price_cell_painter.h"

#include <QPainter>
#include <QTableView>

#include "core/grid_utilities.h"

namespace masters {

PriceCellPainter::PriceCellPainter(QTableView& grid, Colours colours, bool overCurrent)
    : core::GridCellPainter(&grid), colours_(std::move(colours)), overCurrent_(overCurrent) {}

void PriceCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* view = qobject_cast<const QTableView*>(parent());
  // Without a current cell the index is invalid and the callback receives -1 for row and column.
  const QModelIndex current = view ? view->currentIndex() : QModelIndex();
  const QString text = index.data().toString();
  const PriceCellColours c = colours_(index.row(), index.column(), current.row(), current.column(), text);
  if (!overCurrent_) {
    // A copy, since the option is const and belongs to the view.
    QStyleOptionViewItem coloured = option;
    coloured.palette.setColor(QPalette::Base, core::ColourFromWindows(c.background));
    coloured.palette.setColor(QPalette::Text, core::ColourFromWindows(c.text));
    core::GridCellPainter::paint(painter, coloured, index);
    return;
  }
  // The text where the grid painter puts it, with the colours given instead of its highlight.
  const core::GridCellPlace place{.row = index.row() + 1,
                                  .column = index.column(),
                                  .fixedRows = 0,
                                  .alignRight = alignRight || core::IsAmountColumn(parent(), index.column()),
                                  .centre = centre};
  const QFontMetrics metrics(option.font);
  const core::GridCellLook look =
      core::LookOfGridCell(place, option.rect, QSize(metrics.horizontalAdvance(text), metrics.height()),
                           core::ColourFromWindows(c.background));
  // The view uses one painter for many cells, so pen, font and clipping must not leak into the
  // next.
  painter->save();
  painter->fillRect(option.rect, look.background);
  painter->setFont(option.font);
  painter->setClipRect(option.rect);
  painter->setPen(core::ColourFromWindows(c.text));
  // Left and top suffice: textRect already includes the alignment.
  painter->drawText(look.textRect, Qt::AlignLeft | Qt::AlignTop, text);
  painter->restore();
}

}  // namespace masters
