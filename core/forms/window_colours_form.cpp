/*
 * Turns Windows colour values into Qt colours and paints them on a window and its bottom panels. A
 * panel gets a fixed gradient when it is made, and ApplyShownWindowColours replaces that style
 * sheet with the program's own colours. Both style sheets select the panel by its object name, so
 * the widgets inside it do not take the gradient.
 */
#include "core/forms/window_colours_form.h"

#include <QFrame>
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
  // Qt does not fill a child widget from its palette unless this is on, so the colour set above
  // would not show.
  widget.setAutoFillBackground(true);
}

QFrame* MakeGradientPanel(const QString& name) {
  auto* panel = new QFrame;
  panel->setObjectName(name);
  panel->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6fb, "
                                      "stop:1 #d8dfee); }")
                           .arg(name));
  return panel;
}

void ApplyShownWindowColours(QWidget& window, std::initializer_list<QFrame*> panels) {
  const ShownWindowColours c = CurrentWindowColours();
  PaintBackground(window, c.window);
  for (QFrame* panel : panels) {
    if (panel == nullptr) continue;
    PaintBackground(*panel, c.panel);
    panel->setStyleSheet(
        QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(panel->objectName(), QtWindowColour(c.gradientStart, window).name(),
                 QtWindowColour(c.gradientEnd, window).name()));
  }
}

}  // namespace core
