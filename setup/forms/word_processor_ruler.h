#pragma once
// The ruler above the word processor's text: tick marks at the tab stops and the three indent
// markers (first line on top, left and right below), drawn here and dragged with the mouse.
#include <QWidget>
#include <functional>

namespace setup {

// The indents of a paragraph in points.
struct RulerIndents {
  double first = 0;  // first-line indent, from the text's left edge
  double left = 0;   // left indent, relative to the first-line indent
  double right = 0;  // from the text's right edge
};

// Points and pixels as the ruler converts them.
int PointsToPixels(double points);
double PixelsToPoints(int pixels);
enum class RulerMarker { None, First, Left, Right };
// The indents after a marker is dropped at pixel x (from the text's left edge; the right marker
// from the right edge): the first line never left of the edge, the left indent never below
// minus the first-line indent, the right indent never negative.
RulerIndents DropRulerMarker(RulerIndents indents, RulerMarker marker, int pixels);

class EditorRuler : public QWidget {
  Q_OBJECT
 public:
  explicit EditorRuler(QWidget* parent = nullptr);
  void setIndents(const RulerIndents& indents);
  void setTextOffset(int offset) { offset_ = offset; }
  std::function<void(const RulerIndents&)> onIndentsChanged;
  std::function<void(int x, bool visible)> onGuideLine;  // the dotted line across the text
  QSize sizeHint() const override { return {400, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int markerX(RulerMarker marker) const;
  RulerIndents indents_;
  RulerMarker dragging_ = RulerMarker::None;
  int dragX_ = 0;
  int offset_ = 6;
};

}  // namespace setup
