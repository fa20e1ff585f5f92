// The column-width routines' view of a QTableWidget.
#include "core/forms/grid_column_widths_form.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <QVariant>

namespace core {

namespace grid_column_widths_form_detail {
constexpr char kMarkerProperty[] = "HelpContext";
}

int TableColumnWidths::columnCount() const { return table_->columnCount(); }

int TableColumnWidths::rowCount() const { return table_->rowCount() + 1; }

QString TableColumnWidths::cellText(int column, int row) const {
  const QTableWidgetItem* item = row == 0 ? table_->horizontalHeaderItem(column) : table_->item(row - 1, column);
  return item != nullptr ? item->text() : QString();
}

int TableColumnWidths::clientWidth() const { return table_->viewport()->width(); }

int TableColumnWidths::textWidth(const QString& text) const {
  return table_->fontMetrics().horizontalAdvance(text);
}

int TableColumnWidths::columnWidth(int column) const { return table_->columnWidth(column); }

void TableColumnWidths::setColumnWidth(int column, int width) { table_->setColumnWidth(column, width); }

int TableColumnWidths::savedWidthsMarker() const {
  return table_->property(grid_column_widths_form_detail::kMarkerProperty).toInt();
}

void TableColumnWidths::setSavedWidthsMarker(int marker) {
  table_->setProperty(grid_column_widths_form_detail::kMarkerProperty, marker);
}

}  // namespace core
