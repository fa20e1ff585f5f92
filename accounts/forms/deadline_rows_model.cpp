// The deadline window's rows seen by its grid.
#include "accounts/forms/deadline_rows_model.h"

#include <algorithm>

namespace accounts {

bool DeadlineRowsModel::putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) {
  const int first = firstRow - 1, count = int(order.size());
  if (count == 0) return true;
  if (first < 0 || first + count > rowCount()) return false;
  // The columns before the first moved one keep the place's own cells.
  core::MoveRowsIntoOrder(rows(), first, order, firstMovedColumn,
                          [firstMovedColumn](DeadlineRow& row, const DeadlineRow& place) {
                            for (int c = 0; c < std::min(firstMovedColumn, int(kDeadlineColumns)); ++c)
                              row[std::size_t(c)] = place[std::size_t(c)];
                          });
  Q_EMIT dataChanged(index(first, 0), index(first + count - 1, kDeadlineColumns - 1));
  return true;
}

}  // namespace accounts
