#pragma once
// Columns that end whole at a grid's right edge. A grid whose columns are wider together than its
// view shows the first of the columns out of sight in part: half a title, half its values. Here
// the columns wholly in view share the room left before the edge, so the first column past them
// starts at the edge: every column in view is read whole, the others are reached by the scroll
// bar. A grid whose columns fit its view is left as it is.
#include <vector>

class QTableView;

namespace core {

// The widths (in the order shown; a hidden column 0 wide) with the columns that end before the
// edge widened, each by its share of the room left in proportion to its width, so that the next
// one starts at the edge. Unchanged when they fit, or when the first is wider than the edge.
std::vector<int> WidthsEndingAtEdge(std::vector<int> widths, int edge);

// The grid's columns made to end at the edge of its view, from the widths the window last gave
// them (the room this added before is taken back first, so a narrower view does not keep it); and
// so again whenever the view changes width.
void KeepColumnsAtEdge(QTableView& grid);

}  // namespace core
