#pragma once
// A table seen by the column-width routines of core/grid_column_widths.h: row 0 is the
// horizontal header, rows 1.. the table's rows (a QTableWidget's items, else its model's texts); the width to fill is
// the viewport's; texts are measured in the table's font; the saved-widths marker is the widget's "HelpContext"
// property. A form sizes a grid with: core::TableColumnWidths g(table); core::AutoSizeGridUnlessSaved(g);
#include <functional>

#include "core/grid_column_widths.h"

class QMenu;
class QTableView;
class QTableWidget;

namespace core {

class TableColumnWidths : public ColumnWidthGrid {
 public:
  explicit TableColumnWidths(QTableView* table) : table_(table) {}
  int columnCount() const override;
  int rowCount() const override;
  QString cellText(int column, int row) const override;
  int clientWidth() const override;
  int textWidth(const QString& text) const override;
  int columnWidth(int column) const override;
  void setColumnWidth(int column, int width) override;
  int savedWidthsMarker() const override;
  void setSavedWidthsMarker(int marker) override;

 private:
  QTableView* table_;
};

// The grid pop-up's "Larghezza Colonne" sub-menu: "Automatica" forgets the widths saved under key
// and fits the columns with fit, "Blocca e Memorizza" saves the current widths, "Ottimizza solo
// ora" fits them once.
void AddColumnWidthsMenu(QMenu& menu, QTableView* grid, const QString& key, const std::function<void()>& fit);
// The widths saved under key ("LC_" file, the extended grid's lowest width), read once the grid
// has its width; a file that holds no good widths leaves the grid to fit. Without a file the
// widths the grid has stay: it was fitted when it was filled. True when the saved widths show.
bool LoadSavedWidthsOrFit(QTableView* grid, const QString& key, const std::function<void()>& fit);
// A grid whose pop-up menu is only that sub-menu.
void InstallColumnWidthsMenu(QTableView* grid, const QString& key, const std::function<void()>& fit);

}  // namespace core
