// Running sums down the rows of a list.
#include "core/running_sums.h"

#include <algorithm>

namespace core {

void RunningSums::reset(int rows) {
  rows_ = std::max(rows, 0);
  validRows_ = 0;
  values_.assign(size_t(rows_) * size_t(figures_), 0.0);
  sums_.assign(values_.size(), 0.0);
}

void RunningSums::setRow(int row, std::initializer_list<double> figures) {
  if (row < 0 || row >= rows_) return;
  int f = 0;
  for (const double v : figures)
    if (f < figures_) values_[index(row, f++)] = v;
  // The lower mark wins, so an earlier change is not forgotten: with 10 rows summed, setting row 4
  // and then row 7 leaves the mark at 4, and the next read adds again from row 4.
  validRows_ = std::min(validRows_, row);
}

double RunningSums::sumUpTo(int row, int figure) {
  if (row < 0 || rows_ == 0) return 0;
  row = std::min(row, rows_ - 1);
  // Resumes at the first stale row, each row building on the one before; nothing runs when the row
  // asked for is already covered.
  for (; validRows_ <= row; ++validRows_)
    for (int f = 0; f < figures_; ++f)
      sums_[index(validRows_, f)] =
          (validRows_ == 0 ? 0.0 : sums_[index(validRows_ - 1, f)]) + values_[index(validRows_, f)];
  return sums_[index(row, figure)];
}

}  // namespace core
