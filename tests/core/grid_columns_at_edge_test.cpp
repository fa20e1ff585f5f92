// Columns that end whole at a grid's right edge: the widths' arithmetic, and a grid that keeps
// its columns so as its view is made narrower and wider again.
#include "core/forms/grid_columns_at_edge.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

#include "support/data_folder_test.h"

namespace {

struct EdgeCase {
  const char* what;
  std::vector<int> widths;
  int edge;
  std::vector<int> expected;
};

TEST(WidthsEndingAtEdgeTest, TheColumnsInViewShareTheRoomLeftBeforeTheEdge) {
  const EdgeCase cases[] = {
      {"all fit: unchanged", {100, 50, 50}, 300, {100, 50, 50}},
      {"the third cut: the first two share its 100 pixels", {100, 100, 150}, 300, {150, 150, 150}},
      {"in proportion to their widths, the rounding to the last", {30, 60, 100}, 100, {33, 67, 100}},
      {"already ending at the edge", {100, 200, 50}, 300, {100, 200, 50}},
      {"the first wider than the view: unchanged", {400, 50}, 300, {400, 50}},
      {"a hidden column (0 wide) takes nothing", {100, 0, 100, 200}, 300, {150, 0, 150, 200}},
      {"no columns", {}, 300, {}},
  };
  for (const EdgeCase& c : cases) EXPECT_EQ(core::WidthsEndingAtEdge(c.widths, c.edge), c.expected) << c.what;
}

class GridColumnsAtEdgeTest : public testing_support::FormsTest {};

// The x at which the first column not wholly in view begins (the view's right edge when the
// columns in view end there).
int FirstCutColumnStart(const QTableWidget& grid) {
  const QHeaderView* h = grid.horizontalHeader();
  for (int c = 0; c < grid.columnCount(); ++c)
    if (h->sectionViewportPosition(c) + h->sectionSize(c) > grid.viewport()->width())
      return h->sectionViewportPosition(c);
  return -1;
}

TEST_F(GridColumnsAtEdgeTest, TheGridKeepsItsColumnsWholeAsItsViewChangesWidth) {
  QTableWidget grid(3, 6);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 6; ++c) grid.setColumnWidth(c, 100 + 10 * c);
  grid.resize(400, 200);
  grid.show();
  core::KeepColumnsAtEdge(grid);
  const int edge = grid.viewport()->width();
  EXPECT_EQ(FirstCutColumnStart(grid), edge);
  EXPECT_GT(grid.columnWidth(0), 100);

  // Narrower: the room given before is taken back, then shared again at the new edge.
  grid.resize(300, 200);
  EXPECT_EQ(FirstCutColumnStart(grid), grid.viewport()->width());
  grid.resize(400, 200);
  EXPECT_EQ(FirstCutColumnStart(grid), edge);
  EXPECT_EQ(grid.columnWidth(5), 150) << "a column out of sight keeps its width";

  // Wide enough for all: the window's own widths come back.
  grid.resize(1000, 200);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.columnWidth(c), 100 + 10 * c) << c;

  // New widths from the window count from the next fit on.
  grid.resize(400, 200);
  for (int c = 0; c < 6; ++c) grid.setColumnWidth(c, 90);
  core::KeepColumnsAtEdge(grid);
  EXPECT_EQ(FirstCutColumnStart(grid), grid.viewport()->width());
  EXPECT_EQ(grid.columnWidth(5), 90);
}

}  // namespace
