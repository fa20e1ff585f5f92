// The column-width routines' view of a QTableWidget.
#include "core/forms/grid_column_widths_form.h"

#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QTableWidget>
#include <QVariant>

namespace core {

namespace grid_column_widths_form_detail {
// Key of a dynamic property on the table widget, so the marker lives as long as the table and is
// shared by the short-lived TableColumnWidths objects made for it.
constexpr char kMarkerProperty[] = "HelpContext";
}

int TableColumnWidths::columnCount() const { return table_->model() ? table_->model()->columnCount() : 0; }

// The header counts as row 0, so 10 model rows give 11, and a table without a model still reports
// 1.
int TableColumnWidths::rowCount() const { return (table_->model() ? table_->model()->rowCount() : 0) + 1; }

QString TableColumnWidths::cellText(int column, int row) const {
  // A widget's missing header item is no text (its model would give the column's number).
  if (const auto* widget = qobject_cast<const QTableWidget*>(table_)) {
    // Row 1 here is item row 0. A cell that was never given an item comes back null and counts as
    // empty text.
    const QTableWidgetItem* item = row == 0 ? widget->horizontalHeaderItem(column) : widget->item(row - 1, column);
    return item != nullptr ? item->text() : QString();
  }
  const QAbstractItemModel* model = table_->model();
  if (!model) return {};
  return row == 0 ? model->headerData(column, Qt::Horizontal).toString()
                  : model->index(row - 1, column).data().toString();
}

int TableColumnWidths::clientWidth() const { return table_->viewport()->width(); }

int TableColumnWidths::textWidth(const QString& text) const { return table_->fontMetrics().horizontalAdvance(text); }

int TableColumnWidths::columnWidth(int column) const { return table_->columnWidth(column); }

void TableColumnWidths::setColumnWidth(int column, int width) { table_->setColumnWidth(column, width); }

// A table never marked has no such property, and the invalid variant reads as 0.
int TableColumnWidths::savedWidthsMarker() const {
  return table_->property(grid_column_widths_form_detail::kMarkerProperty).toInt();
}

void TableColumnWidths::setSavedWidthsMarker(int marker) {
  table_->setProperty(grid_column_widths_form_detail::kMarkerProperty, marker);
}

void AddColumnWidthsMenu(QMenu& menu, QTableView* grid, const QString& key, const std::function<void()>& fit) {
  QMenu* widths = menu.addMenu(QStringLiteral("Larghezza Colonne"));
  widths->addAction(QStringLiteral("Automatica"), grid, [grid, key, fit] {
    // The adapter holds only the table pointer, so a new one is made at each click. The grid is
    // the action's context object: the connection ends with it.
    TableColumnWidths g(grid);
    // The saved widths are forgotten before the fit, so that the fit does not run with them still
    // in force.
    ResetJvGridColumnWidths(g, key);
    fit();
  });
  widths->addAction(QStringLiteral("Blocca e Memorizza"), grid, [grid, key] {
    TableColumnWidths g(grid);
    SaveJvGridColumnWidths(g, key);
  });
  widths->addAction(QStringLiteral("Ottimizza solo ora"), grid, fit);
}

bool LoadSavedWidthsOrFit(QTableView* grid, const QString& key, const std::function<void()>& fit) {
  TableColumnWidths g(grid);
  if (LoadJvGridColumnWidths(g, key)) return true;
  // Reached only when loading failed. False is returned whether or not fit ran, so the result
  // tells only that saved widths are not showing.
  if (QFile::exists(GridColumnWidthsFilePath(key))) fit();
  return false;
}

void InstallColumnWidthsMenu(QTableView* grid, const QString& key, const std::function<void()>& fit) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid, key, fit](const QPoint& at) {
    QMenu menu(grid);
    AddColumnWidthsMenu(menu, grid, key, fit);
    // A scroll area reports the requested point in viewport coordinates, hence the viewport does
    // the mapping. exec blocks until the pop-up closes, so the menu can live on the stack.
    menu.exec(grid->viewport()->mapToGlobal(at));
  });
}

}  // namespace core
