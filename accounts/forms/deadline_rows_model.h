#pragma once
// The deadlines as the window "Scadenze" shows and edits them (core/forms/array_rows_model.h):
// the window's own rows, not copied into items, so that a ledger of ten years opens in the time of
// the rows in view; a sort moves the rows in one step. The colours and alignments are the cell
// painter's.
#include "accounts/deadline_list.h"
#include "core/forms/array_rows_model.h"
#include "core/grid_sort.h"

namespace accounts {

class DeadlineRowsModel final : public core::ArrayRowsModel<kDeadlineColumns>, public core::RowsInNewOrder {
 public:
  using ArrayRowsModel::ArrayRowsModel;
  bool putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) override;
};

}  // namespace accounts
