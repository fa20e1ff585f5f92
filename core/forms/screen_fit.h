#pragma once
// A window never larger than the screen it opens on: one that would pass the screen's free area
// with its frame (the window manager's title bar and borders) is made as large as that area less
// the frame and moved inside it, so every button stays in reach. Windows call FitWindowToScreen after placing
// themselves; the position keeper calls it on every kept size and place. A page whose contents would take its window
// past the screen (a tick that shows more, figures that widen it) scrolls instead: ScrollingPage.
#include <QMargins>
#include <QRect>

class QWidget;

namespace core {

// The room a window manager's title bar and borders take around a window where the platform
// reports no frame (a window not yet mapped, a platform that draws none): a title bar as tall as
// the usual desktops draw it at their largest, and thin borders.
inline constexpr QMargins kFrameAllowance{2, 32, 2, 2};

// The frame around the window (left, top, right, bottom): as the platform reports it for the
// shown window, else kFrameAllowance; none for a window drawn without one.
QMargins FrameAround(const QWidget& window);

// The window's inner rectangle fitted to the free area of its screen; frame is the room the title
// bar and borders take around it (left, top, right, bottom). A window that fits stays as it is.
QRect FitRectToArea(QRect window, const QRect& area, const QMargins& frame = {});

// The free area of the screen the window opens on: the one under its centre, else its own, else
// the first; an empty rectangle with no screen at all.
QRect AvailableAreaFor(const QWidget& window);

// Fits the window with its frame to the free area of the screen it opens on (nothing without a
// screen), before it shows as after.
void FitWindowToScreen(QWidget& window);

// How a page of controls takes its room, in a frameless area that scrolls it whichever way its
// screen is too small for it (neither way where there is room).
enum class PageRoom {
  // A page of many rows: the area asks for the page's width but for little height, so the window
  // around it fits the screen, and the page scrolls up and down where it is cut.
  ScrollsDown,
  // A page whose least size grows with what it shows (figures, blocks a tick shows): the area asks
  // for the page's least size, but never more than the screen leaves it in its window.
  AsItNeeds,
};
QWidget* ScrollingPage(QWidget* page, PageRoom room = PageRoom::ScrollsDown);

// The page a tab of a window shows: the one a scrolling area holds, else the tab's own widget.
QWidget* PageInside(QWidget* tab);

}  // namespace core
