#include "core/forms/window_colours_form.h"

#include <QPalette>
#include <QWidget>

namespace core {

QColor QtWindowColour(quint32 colour, const QWidget& widget) {
  if (colour == kSystemButtonFace) return widget.palette().color(QPalette::Button);
  return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void PaintBackground(QWidget& widget, quint32 colour) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, QtWindowColour(colour, widget));
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

}  // namespace core
