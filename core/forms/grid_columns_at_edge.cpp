// The columns of a grid that end whole at its right edge.
#include "core/forms/grid_columns_at_edge.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>

namespace core {

namespace grid_columns_at_edge_detail {

// Remembers the widths the window gave the grid and those it showed after the room was shared,
// and shares it again when the view's width changes.
class EdgeKeeper : public QObject {
 public:
  explicit EdgeKeeper(QTableView& grid) : QObject(&grid), grid_(grid) { grid.viewport()->installEventFilter(this); }

  void refit() {
    if (refitting_) return;
    refitting_ = true;
    const QHeaderView* header = grid_.horizontalHeader();
    std::vector<int> shown;
    for (int v = 0; v < header->count(); ++v) {
      const int logical = header->logicalIndex(v);
      shown.push_back(header->isSectionHidden(logical) ? 0 : header->sectionSize(logical));
    }
    // Widths other than the ones set here were given by the window (or the user): they count now.
    if (shown != applied_) given_ = shown;
    applied_ = WidthsEndingAtEdge(given_, grid_.viewport()->width());
    for (int v = 0; v < header->count(); ++v) {
      const int logical = header->logicalIndex(v);
      if (!header->isSectionHidden(logical) && header->sectionSize(logical) != applied_[std::size_t(v)])
        grid_.setColumnWidth(logical, applied_[std::size_t(v)]);
    }
    refitting_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == grid_.viewport()) {
      const auto* resize = static_cast<const QResizeEvent*>(event);
      if (resize->size().width() != resize->oldSize().width()) refit();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableView& grid_;
  std::vector<int> given_, applied_;
  bool refitting_ = false;
};

}  // namespace grid_columns_at_edge_detail

using namespace grid_columns_at_edge_detail;

std::vector<int> WidthsEndingAtEdge(std::vector<int> widths, int edge) {
  int whole = 0, inView = 0;
  while (inView < int(widths.size()) && whole + widths[std::size_t(inView)] <= edge)
    whole += widths[std::size_t(inView++)];
  if (inView == int(widths.size()) || inView == 0 || whole <= 0) return widths;
  const int room = edge - whole;
  int given = 0, last = 0;
  for (int c = 0; c < inView; ++c) {
    if (widths[std::size_t(c)] <= 0) continue;
    const int share = int(qint64(room) * widths[std::size_t(c)] / whole);
    widths[std::size_t(c)] += share;
    given += share;
    last = c;
  }
  widths[std::size_t(last)] += room - given;  // what the rounding left
  return widths;
}

void KeepColumnsAtEdge(QTableView& grid) {
  EdgeKeeper* keeper = nullptr;
  for (QObject* child : grid.children())
    if (keeper == nullptr) keeper = dynamic_cast<EdgeKeeper*>(child);
  if (keeper == nullptr) keeper = new EdgeKeeper(grid);
  keeper->refit();
}

}  // namespace core
