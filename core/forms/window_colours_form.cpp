#include "core/forms/window_colours_form.h"

#include <QPalette>
#include <QWidget>

#include "core/grid_utilities.h"

namespace core {

QColor QtWindowColour(quint32 colour, const QWidget& widget) {
  if (colour == kSystemButtonFace) return widget.palette().color(QPalette::Button);
  return ColourFromWindows(int(colour));
}

void PaintBackground(QWidget& widget, quint32 colour) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, QtWindowColour(colour, widget));
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

}  // namespace core
