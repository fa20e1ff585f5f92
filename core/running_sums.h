#pragma once
// Running sums down the rows of a list: each row's figures given once when the row changes, the
// sums of the rows up to any row kept, so that a cursor move reads a sum instead of the list.
// The sums are made row after row from the first, in the order a loop over the rows adds them,
// so they come out to the last bit as that loop's.
#include <initializer_list>
#include <vector>

namespace core {

class RunningSums {
 public:
  explicit RunningSums(int figures) : figures_(figures) {}
  int rowCount() const { return rows_; }
  // rows figures, every one 0.
  void reset(int rows);
  // The figures of a row (as many as the sums keep); the sums from that row on are made again
  // when next read.
  void setRow(int row, std::initializer_list<double> figures);
  double figure(int row, int figure) const { return values_[index(row, figure)]; }
  // The sum of a figure over rows 0 to row; 0 for a row before the first, the whole sum for one
  // past the last.
  double sumUpTo(int row, int figure);

 private:
  size_t index(int row, int figure) const { return size_t(row) * size_t(figures_) + size_t(figure); }
  int figures_;
  int rows_ = 0;
  int validRows_ = 0;  // the sums of rows before it are up to date
  std::vector<double> values_, sums_;
};

}  // namespace core
