// Running sums down a list's rows: after any row changes, every sum equals the one a loop over
// the rows makes, to the last bit, and the ends read as the window reads them.
#include "core/running_sums.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double LoopSum(const std::vector<std::vector<double>>& rows, int upTo, int figure) {
  double sum = 0;
  for (int r = 0; r <= upTo && r < int(rows.size()); ++r) sum += rows[size_t(r)][size_t(figure)];
  return sum;
}

}  // namespace

TEST(RunningSumsTest, EverySumIsTheLoopsAfterEachChangeOfARow) {
  std::vector<std::vector<double>> rows = {{10.10, 0}, {0, 3.30}, {0.10, 0.20}, {802.03, 0}, {0, 99.0}};
  core::RunningSums sums(2);
  sums.reset(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) sums.setRow(r, {rows[size_t(r)][0], rows[size_t(r)][1]});
  struct Change {
    int row;
    double dare, avere;
  };
  // A row read before a change above it, the first row, the last, a row back to nothing.
  const Change changes[] = {{3, 0, 802.03}, {0, 0.30, 0}, {4, 0, 0}, {2, 1e9, 0.01}};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(sums.sumUpTo(4, 0), LoopSum(rows, 4, 0));  // read, so the change must undo kept sums
    rows[size_t(c.row)] = {c.dare, c.avere};
    sums.setRow(c.row, {c.dare, c.avere});
    for (int r = 0; r < int(rows.size()); ++r)
      for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(sums.sumUpTo(r, f), LoopSum(rows, r, f)) << "row " << r << " figure " << f;
        EXPECT_EQ(sums.figure(r, f), rows[size_t(r)][size_t(f)]);
      }
  }
  EXPECT_EQ(sums.sumUpTo(-1, 0), 0.0);                   // before the first row
  EXPECT_EQ(sums.sumUpTo(99, 1), LoopSum(rows, 99, 1));  // past the last: the whole sum
  sums.setRow(5, {1, 1});                                // no such row: nothing changes
  EXPECT_EQ(sums.sumUpTo(4, 0), LoopSum(rows, 4, 0));
  sums.reset(0);
  EXPECT_EQ(sums.sumUpTo(0, 0), 0.0);
}
