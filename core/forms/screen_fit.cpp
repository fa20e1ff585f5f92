// Keeping a window within the free area of its screen.
#include "core/forms/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace core {

QRect FitRectToArea(QRect window, const QRect& area, const QMargins& frame) {
  if (area.isEmpty()) return window;
  const QRect room = area.marginsRemoved(frame);
  window.setWidth(std::min(window.width(), room.width()));
  window.setHeight(std::min(window.height(), room.height()));
  window.moveLeft(std::clamp(window.left(), room.left(), room.right() + 1 - window.width()));
  window.moveTop(std::clamp(window.top(), room.top(), room.bottom() + 1 - window.height()));
  return window;
}

QRect AvailableAreaFor(const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void FitWindowToScreen(QWidget& window) {
  // A window not shown yet has no frame to measure: its inner rectangle alone is fitted.
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const QMargins margins = window.isVisible() ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                                         frame.right() - inner.right(), frame.bottom() - inner.bottom())
                                              : QMargins();
  const QRect fitted = FitRectToArea(inner, AvailableAreaFor(window), margins);
  if (fitted != inner) window.setGeometry(fitted);
}

}  // namespace core
