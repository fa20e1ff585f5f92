#pragma once
// A grid wider than its view shows its columns whole: each column sized to its title and texts,
// and the columns in view widened to end at the view's right edge, so that the first column out
// of view starts there (the scroll bar reaches it) instead of showing half a title or half its
// values.
#include <QList>

class QTableView;

namespace core {

// The widths that make the columns in view end at the edge: the first column (in the order
// given) that does not fit whole starts at the edge, the room before it shared among the
// widenable columns before it in proportion to their widths. A width of 0 is a hidden column, a
// column not widenable keeps its width; widths that all fit, or a first column wider than the
// view, are returned as they are.
QList<int> WidthsEndingAtEdge(const QList<int>& widths, const QList<bool>& widenable, int edge);

// Takes the grid's present widths as those its columns need and widens the columns in view to
// end at its right edge; kept so as the view is resized (the window shown, enlarged or made
// smaller) until the user or the program sets a width of its own.
void EndColumnsAtEdge(QTableView& grid);
// The same after sizing every column to its title and texts.
void FitColumnsToEdge(QTableView& grid);
// The same with each column sized to its title and the texts of the first sampleRows rows (as
// Qt sizes it from its rows in view), each distinct text of a column measured once: a long list
// whose rows repeat their texts (dates, kinds, prices) is sized in the time of its distinct texts.
void FitColumnsToSampleAndEdge(QTableView& grid, int sampleRows);
// How a grid's columns are sized from a sample of its rows, once a fill: the widths hang on the
// texts alone, so a resize of the window only moves the edge and measures nothing.
struct SampleFit {
  int sampleRows = 1000;  // the first rows measured
  int maxChars = 0;       // above 0: only the first maxChars characters of a text count
  int lastColumn = -1;    // the columns after it keep their widths (-1: none does)
  bool titles = true;     // the titles count
  QList<int> alsoRows;    // model rows measured besides the sample (totals at the end of a list)
  bool endAtEdge = true;  // the columns in view then widened to end at the view's edge
};
void FitColumnsToSample(QTableView& grid, const SampleFit& fit);

}  // namespace core
