// The columns of a grid sized to their contents and ending whole at the view's right edge.
#include "core/forms/grid_edge_fit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QObject>
#include <QTableView>
#include <algorithm>

namespace core {

namespace grid_edge_fit {

// Keeps the fit of one grid: the widths its contents ask (in visual order) and those last set,
// so a resize of the view fits again only while nobody has changed a width since.
class EdgeFitKeeper : public QObject {
 public:
  explicit EdgeFitKeeper(QTableView& grid) : QObject(&grid), grid_(grid) {
    setObjectName(QStringLiteral("EdgeFitKeeper"));
    grid.viewport()->installEventFilter(this);
  }
  void fit() {
    natural_ = currentWidths();
    apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_.viewport() && event->type() == QEvent::Resize && currentWidths() == set_) apply();
    return false;
  }

 private:
  QList<int> currentWidths() const {
    const QHeaderView* h = grid_.horizontalHeader();
    QList<int> widths;
    for (int v = 0; v < h->count(); ++v) {
      const int s = h->logicalIndex(v);
      widths << (h->isSectionHidden(s) ? 0 : h->sectionSize(s));
    }
    return widths;
  }
  void apply() {
    QHeaderView* h = grid_.horizontalHeader();
    if (natural_.size() != h->count() || applying_) return;  // the columns changed since the fit
    applying_ = true;
    QList<bool> widenable;
    for (int v = 0; v < h->count(); ++v) {
      const QHeaderView::ResizeMode mode = h->sectionResizeMode(h->logicalIndex(v));
      widenable << (mode == QHeaderView::Interactive || mode == QHeaderView::Fixed);
    }
    const QList<int> widths = WidthsEndingAtEdge(natural_, widenable, grid_.viewport()->width());
    for (int v = 0; v < h->count(); ++v)
      if (widths[v] > 0 && widths[v] != h->sectionSize(h->logicalIndex(v)) &&
          h->sectionResizeMode(h->logicalIndex(v)) != QHeaderView::Stretch)
        h->resizeSection(h->logicalIndex(v), widths[v]);
    set_ = currentWidths();
    applying_ = false;
  }
  QTableView& grid_;
  QList<int> natural_, set_;
  bool applying_ = false;
};

}  // namespace grid_edge_fit

QList<int> WidthsEndingAtEdge(const QList<int>& widths, const QList<bool>& widenable, int edge) {
  int before = 0, first = 0;
  while (first < widths.size() && before + widths[first] <= edge) before += widths[first++];
  if (first == widths.size()) return widths;  // every column fits
  int share = 0;                              // the widths that take the room left
  for (int c = 0; c < first; ++c)
    if (widths[c] > 0 && c < widenable.size() && widenable[c]) share += widths[c];
  if (share == 0) return widths;
  QList<int> fitted = widths;
  const int room = edge - before;
  int given = 0, seen = 0;
  for (int c = 0; c < first; ++c) {
    if (widths[c] <= 0 || c >= widenable.size() || !widenable[c]) continue;
    seen += widths[c];
    const int upTo = int(qint64(room) * seen / share);  // rounded on the running sum: the parts add up
    fitted[c] += upTo - given;
    given = upTo;
  }
  return fitted;
}

void EndColumnsAtEdge(QTableView& grid) {
  auto* keeper = dynamic_cast<grid_edge_fit::EdgeFitKeeper*>(
      grid.findChild<QObject*>(QStringLiteral("EdgeFitKeeper"), Qt::FindDirectChildrenOnly));
  if (keeper == nullptr) keeper = new grid_edge_fit::EdgeFitKeeper(grid);
  keeper->fit();
}

void FitColumnsToEdge(QTableView& grid) {
  grid.resizeColumnsToContents();
  EndColumnsAtEdge(grid);
}

void FitColumnsToSampleAndEdge(QTableView& grid, int sampleRows) {
  FitColumnsToSample(grid, {.sampleRows = sampleRows});
}

void FitColumnsToSample(QTableView& grid, const SampleFit& fit) {
  const QAbstractItemModel* model = grid.model();
  QHeaderView* header = grid.horizontalHeader();
  const QFontMetrics metrics(grid.font());
  const int rows = std::min(model->rowCount(), fit.sampleRows);
  const int last = fit.lastColumn >= 0 ? std::min(fit.lastColumn, model->columnCount() - 1) : model->columnCount() - 1;
  const auto counted = [&fit](const QString& text) { return fit.maxChars > 0 ? text.left(fit.maxChars) : text; };
  struct Measured {
    int advance, row;
  };
  for (int c = 0; c <= last; ++c) {
    if (grid.isColumnHidden(c)) continue;
    QHash<QString, Measured> texts;
    int widest = -1;
    const auto measure = [&](int r) {
      const QString text = model->index(r, c).data().toString();
      auto it = texts.find(text);
      if (it == texts.end()) it = texts.insert(text, {metrics.horizontalAdvance(counted(text)), r});
      widest = std::max(widest, it->advance);
    };
    for (int r = 0; r < rows; ++r) measure(r);
    for (int r : fit.alsoRows)
      if (r >= rows && r < model->rowCount()) measure(r);
    // The cell painter measures the texts that come near the widest as it draws them; a text
    // counted in part takes the painter's margins around the part.
    int width = fit.titles && !header->isHidden() ? header->sectionSizeHint(c) : header->minimumSectionSize();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      if (it->advance >= widest - 2) {
        const int drawn = grid.sizeHintForIndex(model->index(it->row, c)).width();
        const int part = fit.maxChars > 0 ? it->advance - metrics.horizontalAdvance(it.key()) : 0;
        width = std::max(width, drawn + part + (grid.showGrid() ? 1 : 0));
      }
    header->resizeSection(c, width);
  }
  if (fit.endAtEdge) EndColumnsAtEdge(grid);
}

}  // namespace core
