#pragma once
// Draws the window colours (core/window_colours.h) on Qt widgets.
#include <QColor>

#include "core/window_colours.h"

class QWidget;

namespace core {

// The Qt colour of a Windows colour value; the system's button face from the palette.
QColor QtWindowColour(quint32 colour, const QWidget& widget);
// The background of a window or panel in that colour.
void PaintBackground(QWidget& widget, quint32 colour);

}  // namespace core
