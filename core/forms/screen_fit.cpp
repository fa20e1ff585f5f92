// Keeping a window within the free area of its screen.
#include "core/forms/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

namespace screen_fit {

// The least height a scrolling page asks for: a few rows of controls.
constexpr int kLeastPageHeight = 120;

class PageScroller : public QScrollArea {
 public:
  PageScroller() {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  QSize sizeHint() const override { return around(widget() != nullptr ? widget()->sizeHint() : QSize()); }
  QSize minimumSizeHint() const override {
    const QSize page = widget() != nullptr ? widget()->minimumSizeHint() : QSize();
    return around({page.width(), std::min(page.height(), kLeastPageHeight)});
  }

 private:
  // The page's size with the frame and a scroll bar's width always kept, so that no text of the
  // page is cut when the bar appears.
  QSize around(QSize page) const {
    const int frame = 2 * frameWidth();
    return {std::max(page.width(), 0) + frame + verticalScrollBar()->sizeHint().width(),
            std::max(page.height(), 0) + frame};
  }
};

}  // namespace screen_fit

QWidget* ScrollingPage(QWidget* page) {
  auto* area = new screen_fit::PageScroller;
  area->setObjectName(page->objectName() + QStringLiteral("_Scorri"));
  area->setWidget(page);
  return area;
}

}  // namespace core
