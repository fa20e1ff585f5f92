// The monthly card's rows seen by its grid.
#include "accounts/forms/card_rows_model.h"

namespace accounts {

QVariant CardRowsModel::alignment(int column) const {
  return int((IsCardAmountColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

}  // namespace accounts
