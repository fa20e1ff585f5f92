#pragma once
// A window never larger than the screen it opens on: one that would pass the screen's free area
// (less its title bar) is made as large as that area and moved inside it, so every button stays
// in reach. Windows call FitWindowToScreen after placing themselves; the position keeper calls it
// on every kept size and place.
#include <QRect>

class QWidget;

namespace core {

// The window's inner rectangle fitted to the free area of its screen; frame is the room the title
// bar and borders take around it (left, top, right, bottom). A window that fits stays as it is.
QRect FitRectToArea(QRect window, const QRect& area, const QMargins& frame = {});

// The free area of the screen the window opens on: the one under its centre, else its own, else
// the first; an empty rectangle with no screen at all.
QRect AvailableAreaFor(const QWidget& window);

// Fits the window to the free area of the screen it opens on (nothing without a screen).
void FitWindowToScreen(QWidget& window);

// A page of controls too tall for a small screen, put in a frameless area that scrolls it up and
// down: the area asks for the page's width (and room for the scroll bar) but for little height,
// so the window around it fits the screen; the page is shown whole where there is room.
QWidget* ScrollingPage(QWidget* page);

}  // namespace core
