// Helpers the system data pages share: the lists of ticked items and the
// folder fields.
#include <QAbstractItemModel>

#include "core/file_dialogs.h"
#include "core/text_utils.h"
#include "entry/parameter_grid_files.h"
#include "setup/system_data_page_groups.h"

namespace setup {

// Carries ticks between one-column grids and flag strings, and fills folder fields from a chooser.
// SetCheckList reads a flag per row through IsMenuButtonOn, whose positions count from 1: just an
// 'N' inside the string means off, so a short or empty string leaves the remaining items ticked.
// CheckListFlags goes the other way and starts at row 0, whatever firstPosition filled the grid.
bool IsMenuButtonOn(const QString& flags, int position) {
  return position < 1 || position > flags.size() || flags.at(position - 1) != QLatin1Char('N');
}

void SetCheckList(ParameterControlSet& c, const QString& name, const QStringList& items, const QString& flags,
                  int firstPosition) {
  QAbstractItemModel& grid = c.grid(name);
  entry::ResizeGrid(grid, int(items.size()), 1);
  for (int row = 0; row < items.size(); ++row) {
    entry::SetGridCell(grid, row, 0, items.at(row));
    // With firstPosition 5, row 0 takes the character at index 4 and row 2 the one at index 6.
    grid.setData(grid.index(row, 0), IsMenuButtonOn(flags, firstPosition + row) ? Qt::Checked : Qt::Unchecked,
                 Qt::CheckStateRole);
  }
}

QString CheckListFlags(ParameterControlSet& c, const QString& name) {
  QAbstractItemModel& grid = c.grid(name);
  QString flags;
  for (int row = 0; row < grid.rowCount(); ++row)
    flags += core::FlagToSN(grid.data(grid.index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked);
  return flags;
}

void SetCheckListItem(ParameterControlSet& c, const QString& name, int row, bool ticked) {
  QAbstractItemModel& grid = c.grid(name);
  grid.setData(grid.index(row, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void BrowseFolderInto(ParameterControlSet& c, const QString& edit, const QString& titleLabel) {
  QString folder = c.text(edit);
  // The field's text is already in folder, so if the call leaves it alone the field keeps what it
  // had.
  core::ChooseFolder(folder, c.caption(titleLabel), folder);
  c.setText(edit, folder);
}

}  // namespace setup
