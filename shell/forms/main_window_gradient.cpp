// The gradient panel and splitter of the main window.
#include "shell/forms/main_window_gradient.h"

#include <QLinearGradient>
#include <QPainter>

namespace main_window_form {

namespace {

void FillVertically(QWidget& widget, const VerticalGradient& g) {
  QPainter painter(&widget);
  QLinearGradient fill(0, 0, 0, widget.height());
  fill.setColorAt(0, g.top);
  fill.setColorAt(1, g.bottom);
  painter.fillRect(widget.rect(), fill);
}

class GradientHandle : public QSplitterHandle {
 public:
  GradientHandle(Qt::Orientation orientation, GradientSplitter* parent) : QSplitterHandle(orientation, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    FillVertically(*this, static_cast<GradientSplitter*>(splitter())->handleGradient());
  }
};

}  // namespace

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent) {}

void GradientPanel::setGradient(const VerticalGradient& gradient) {
  if (gradient == gradient_) return;
  gradient_ = gradient;
  update();
}

void GradientPanel::paintEvent(QPaintEvent*) { FillVertically(*this, gradient_); }

GradientSplitter::GradientSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

void GradientSplitter::setHandleGradient(const VerticalGradient& gradient) {
  if (gradient == gradient_) return;
  gradient_ = gradient;
  for (int i = 0; i < count(); ++i)
    if (QSplitterHandle* h = handle(i)) h->update();
}

QSplitterHandle* GradientSplitter::createHandle() { return new GradientHandle(orientation(), this); }

}  // namespace main_window_form
