#pragma once
// Draws the window colours (core/window_colours.h) on Qt widgets.
#include <QColor>
#include <QString>
#include <initializer_list>

#include "core/window_colours.h"

class QFrame;
class QWidget;

namespace core {

// The Qt colour of a Windows colour value; the system's button face from the palette.
QColor QtWindowColour(quint32 colour, const QWidget& widget);
// The background of a window or panel in that colour.
void PaintBackground(QWidget& widget, quint32 colour);
// A window's bottom panel named `name`, with a vertical gradient until the window is shown.
QFrame* MakeGradientPanel(const QString& name);
// The program's window colours on a window when it shows: its background, and the panels made
// by MakeGradientPanel in the panel colour under the gradient of the system data (a null
// panel is skipped).
void ApplyShownWindowColours(QWidget& window, std::initializer_list<QFrame*> panels);

}  // namespace core
