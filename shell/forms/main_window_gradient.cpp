// The gradient panel and splitter of the main window.
#include "shell/forms/main_window_gradient.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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

VeilButton::VeilButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
}

void VeilButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor veil = isDown()                      ? QColor(0, 0, 0, 40)
                      : underMouse() && isEnabled() ? QColor(255, 255, 255, 80)
                                                    : QColor(255, 255, 255, 40);
  const int w = width();
  const int h = height();
  // Rectangles only, each filled as one span a row (a line of a translucent pen is a span a
  // pixel); the corners are rounded by leaving their pixel out of the border and putting one
  // inside.
  painter.fillRect(QRect(1, 1, w - 2, h - 2), veil);
  const QColor border(255, 255, 255, 150);
  for (const QRect& edge :
       {QRect(2, 0, w - 4, 1), QRect(2, h - 1, w - 4, 1), QRect(0, 2, 1, h - 4), QRect(w - 1, 2, 1, h - 4),
        QRect(1, 1, 1, 1), QRect(w - 2, 1, 1, 1), QRect(1, h - 2, 1, 1), QRect(w - 2, h - 2, 1, 1)})
    painter.fillRect(edge, border);
  painter.setPen(Qt::white);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void PictureLabel::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  // A disabled label draws its picture greyed, a scaled one stretched: the label's own way.
  if (picture.isNull() || !isEnabled() || hasScaledContents()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const int m = margin();
  const QRect area = contentsRect().adjusted(m, m, -m, -m);
  const QRect placed = QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                           picture.deviceIndependentSize().toSize(), area);
  const QRect shown = placed.intersected(area).intersected(event->rect());
  const qreal ratio = picture.devicePixelRatio();
  for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
    const QRect band(shown.left(), top, shown.width(), std::min(kBandRows, shown.bottom() - top + 1));
    const QRect source = band.translated(-placed.topLeft());
    painter.drawPixmap(band, picture,
                       QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio));
  }
}

}  // namespace main_window_form
