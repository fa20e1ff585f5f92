// The page toolbars' and the page frame's styles.
#include "shell/forms/page_styles.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

namespace main_window_form {

namespace page_styles {

// A rectangle's one-pixel outline as four filled rectangles, each pixel drawn once; `rounded`
// leaves the corner pixels out and puts one inside each corner.
void FillOutline(QPainter& painter, const QRect& r, const QColor& colour, bool rounded) {
  const int cut = rounded ? 1 : 0;
  painter.fillRect(QRect(r.left() + cut, r.top(), r.width() - 2 * cut, 1), colour);
  painter.fillRect(QRect(r.left() + cut, r.bottom(), r.width() - 2 * cut, 1), colour);
  painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
  painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
  if (!rounded) return;
  for (const QPoint& corner : {QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 1),
                               QPoint(r.left() + 1, r.bottom() - 1), QPoint(r.right() - 1, r.bottom() - 1)})
    painter.fillRect(QRect(corner, QSize(1, 1)), colour);
}

}  // namespace page_styles

// Each proxy draws through the program's own style (a proxy made without a base takes it).
PageToolbarStyle::PageToolbarStyle() = default;

PageToolbarStyle& PageToolbarStyle::shared() {
  // Made once for the run and installed on the windows that use it.
  static PageToolbarStyle* style = [] {
    auto* s = new PageToolbarStyle;
    s->setParent(qApp);  // ends with the application, after every widget that uses it
    return s;
  }();
  return *style;
}

void PageToolbarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (control != CC_ToolButton || button == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const bool enabled = option->state & State_Enabled;
  const bool pressed = option->state & (State_Sunken | State_On);
  const bool hovered = enabled && (option->state & State_MouseOver);
  const QRect r = option->rect;
  const QRect inside = r.adjusted(1, 1, -1, -1);
  if (pressed) {
    painter->fillRect(inside, QColor(0xdc, 0xd2, 0xf4));
  } else if (hovered) {
    painter->fillRect(inside, QColor(0xf6, 0xf2, 0xff));
  } else {
    QLinearGradient fill(0, inside.top(), 0, inside.bottom());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(0xec, 0xe6, 0xf8));
    painter->fillRect(inside, fill);
  }
  page_styles::FillOutline(*painter, r, hovered ? QColor(0x87, 0x65, 0xe2) : QColor(0xd4, 0xcc, 0xe8), true);
  // The caption inside the border and the padding; the drop-down mark at the bottom right.
  QStyleOptionToolButton label = *button;
  label.rect = r.adjusted(2, 2, -2, -2);
  label.state &= ~(State_Sunken | State_On | State_MouseOver);
  label.palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa0, 0xa0));
  if (button->features & QStyleOptionToolButton::HasMenu) {
    QStyleOptionToolButton arrow = *button;
    arrow.rect = QRect(r.right() - 12, r.bottom() - 12, 10, 10);
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  }
  proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

void PageToolbarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (element == CE_ToolBar) return;  // no frame or background of its own: the page shows through
  QProxyStyle::drawControl(element, option, painter, widget);
}

int PageToolbarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_ToolBarItemSpacing: return 2;
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

PageFrameStyle::PageFrameStyle() = default;

PageFrameStyle& PageFrameStyle::shared() {
  // Made once for the run and installed on the windows that use it.
  static PageFrameStyle* style = [] {
    auto* s = new PageFrameStyle;
    s->setParent(qApp);
    return s;
  }();
  return *style;
}

void PageFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
  if (element != PE_FrameTabWidget || frame == nullptr) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The program's style: the page colour, a faint shadow under the bottom edge (not for tabs at
  // the bottom), the outline and a light inner line.
  const QPalette& palette = option->palette;
  QColor button = palette.button().color();
  button = button.lighter(100 + qMax(1, (180 - qGray(button.rgb())) / 6));
  button.setHsv(button.hue(), int(button.saturation() * 0.75), button.value());
  const QRect r = option->rect;
  painter->fillRect(r.adjusted(0, 0, -1, -1), button.lighter(104));
  QRect outline = r;
  if (frame->shape != QTabBar::RoundedSouth) {
    outline.adjust(0, 0, 0, -1);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(0, 0, 0, 15));
  }
  page_styles::FillOutline(*painter, outline, palette.window().color().darker(140), false);
  page_styles::FillOutline(*painter, outline.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 30), false);
}

}  // namespace main_window_form
