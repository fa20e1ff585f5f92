// The word processor's ruler.
#include "setup/forms/word_processor_ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace setup {

namespace word_processor_ruler {
constexpr double kPixelsPerPoint = 1.3333333333333333;
constexpr int kMarkerHalf = 5;
constexpr int kTabStopPixels = 48;
}  // namespace word_processor_ruler

using namespace word_processor_ruler;

// Both conversions cut toward zero, and the way back gives whole points, so a round trip can lose
// a pixel: 50 pixels become 37 points, which are drawn at 49.
int PointsToPixels(double points) { return int(points * kPixelsPerPoint); }
double PixelsToPoints(int pixels) { return int(pixels / kPixelsPerPoint); }

// Pixels count from the left margin for First and Left, but inward from the right margin for
// Right. The left indent is stored relative to the first line, so it may be negative, down to
// minus the first indent, where the left edge meets the margin.
RulerIndents DropRulerMarker(RulerIndents indents, RulerMarker marker, int pixels) {
  const double points = PixelsToPoints(pixels);
  switch (marker) {
    case RulerMarker::First: {
      // The left indent keeps its place on the ruler while the first line moves.
      const double leftEdge = indents.first + indents.left;
      indents.first = std::max(0.0, points);
      // With first 20 and left 10 the edge is at 30; dropping First at 40 points gives left -10,
      // and the edge stays at 30.
      indents.left = std::max(leftEdge - indents.first, -indents.first);
      break;
    }
    case RulerMarker::Left: indents.left = std::max(points - indents.first, -indents.first); break;
    case RulerMarker::Right: indents.right = std::max(0.0, points); break;
    case RulerMarker::None: break;
  }
  return indents;
}

EditorRuler::EditorRuler(QWidget* parent) : QWidget(parent) {
  setFixedHeight(26);
  setMouseTracking(false);
}

// Does not call onIndentsChanged, so setting the indents from outside raises no notification.
void EditorRuler::setIndents(const RulerIndents& indents) {
  indents_ = indents;
  update();
}

int EditorRuler::markerX(RulerMarker marker) const {
  switch (marker) {
    case RulerMarker::First: return offset_ + PointsToPixels(indents_.first);
    case RulerMarker::Left: return offset_ + PointsToPixels(indents_.first + indents_.left);
    case RulerMarker::Right: return width() - offset_ - PointsToPixels(indents_.right);
    case RulerMarker::None: break;
  }
  return 0;
}

void EditorRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  p.drawLine(offset_, height() / 2, width() - offset_, height() / 2);
  for (int x = offset_ + kTabStopPixels; x < width() - offset_; x += kTabStopPixels)
    p.drawLine(x, height() / 2 - 3, x, height() / 2 + 3);
  p.setBrush(palette().windowText());
  auto drawMarker = [&](RulerMarker m, bool pointingDown) {
    // During a drag the marker follows the pointer, while indents_ keeps the old values until the
    // release.
    const int x = dragging_ == m ? dragX_ : markerX(m);
    const int y = pointingDown ? 1 : height() - 1;
    const int dy = pointingDown ? 8 : -8;
    p.drawPolygon(QPolygon({QPoint(x - kMarkerHalf, y), QPoint(x + kMarkerHalf, y), QPoint(x, y + dy)}));
  };
  drawMarker(RulerMarker::First, true);
  drawMarker(RulerMarker::Left, false);
  drawMarker(RulerMarker::Right, false);
}

void EditorRuler::mousePressEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  const bool top = event->position().y() < height() / 2.0;
  dragging_ = RulerMarker::None;
  for (RulerMarker m : {RulerMarker::First, RulerMarker::Left, RulerMarker::Right}) {
    // The upper half of the ruler picks only First, the lower half only Left or Right.
    if ((m == RulerMarker::First) != top) continue;
    // A press within 7 pixels counts as a hit; where Left and Right overlap, Right wins because it
    // is tested last.
    if (std::abs(markerX(m) - x) <= kMarkerHalf + 2) dragging_ = m;
  }
  if (dragging_ == RulerMarker::None) return;
  dragX_ = std::clamp(x, kMarkerHalf, width() - kMarkerHalf);
  if (onGuideLine) onGuideLine(dragX_, true);
  update();
}

void EditorRuler::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ == RulerMarker::None) return;
  dragX_ = std::clamp(event->position().toPoint().x(), kMarkerHalf, width() - kMarkerHalf);
  if (onGuideLine) onGuideLine(dragX_, true);
  update();
}

void EditorRuler::mouseReleaseEvent(QMouseEvent*) {
  if (dragging_ == RulerMarker::None) return;
  // The drop uses the last clamped drag position, not the release event's own, and turns it into a
  // distance from the margin its marker is measured from.
  const int pixels = dragging_ == RulerMarker::Right ? width() - offset_ - dragX_ : dragX_ - offset_;
  indents_ = DropRulerMarker(indents_, dragging_, pixels);
  // Cleared before the callbacks, so a repaint they cause draws the marker from the new indents.
  dragging_ = RulerMarker::None;
  if (onGuideLine) onGuideLine(0, false);
  if (onIndentsChanged) onIndentsChanged(indents_);
  update();
}

}  // namespace setup
