// Keeping a window within the free area of its screen.
#include "core/forms/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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

QMargins FrameAround(const QWidget& window) {
  if ((window.windowFlags() & Qt::FramelessWindowHint) != 0) return {};
  // A shown window's frame as the platform reports it; one not mapped yet, or on a platform that
  // reports none, still gets one from the window manager.
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const QMargins reported(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
  return window.isVisible() && !reported.isNull() ? reported : kFrameAllowance;
}

void FitWindowToScreen(QWidget& window) {
  const QRect inner = window.geometry();
  const QRect fitted = FitRectToArea(inner, AvailableAreaFor(window), FrameAround(window));
  if (fitted == inner) return;
  // A window not shown yet that nobody placed is placed by the window manager: only its size is
  // fitted, so that it still opens where the desktop puts new windows.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved)) {
    if (fitted.size() != inner.size()) window.resize(fitted.size());
    return;
  }
  window.setGeometry(fitted);
}

namespace screen_fit {

// The least height a page that scrolls down asks for: a few rows of controls.
constexpr int kLeastPageHeight = 120;

class PageScroller : public QScrollArea {
 public:
  explicit PageScroller(PageRoom kind) : kind_(kind) {
    setFrameShape(QFrame::NoFrame);
    // The page's controls take the focus, never the area around them: a control hidden with its
    // page (a tab changed) hands the focus on to the next control, not to the frameless area.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  QSize sizeHint() const override {
    return around(widget() != nullptr ? widget()->sizeHint() : QSize()).boundedTo(room_);
  }
  QSize minimumSizeHint() const override {
    QSize page = widget() != nullptr ? widget()->minimumSizeHint() : QSize();
    if (kind_ == PageRoom::ScrollsDown) page.setHeight(std::min(page.height(), kLeastPageHeight));
    QSize asked = around(page);
    // A page cut one way has the other way's room for the scroll bar that comes with it, so that it
    // does not scroll both ways for want of that bar's breadth.
    if (asked.width() > room_.width()) asked.rheight() += horizontalScrollBar()->sizeHint().height();
    if (asked.height() > room_.height() && kind_ == PageRoom::AsItNeeds)
      asked.rwidth() += verticalScrollBar()->sizeHint().width();
    asked_ = asked.boundedTo(room_);
    return asked_;
  }

 protected:
  bool event(QEvent* event) override {
    // The page's least size changed (a figure widened it, a tick showed more): the window around
    // lays itself out again.
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    // A page of a tab not shown still counts in its window's least size: it measures its room
    // when its window shows, not only when it shows itself.
    if (event->type() == QEvent::Polish && window() != this && window() != shownWindow_) {
      if (shownWindow_ != nullptr) shownWindow_->removeEventFilter(this);
      shownWindow_ = window();
      shownWindow_->installEventFilter(this);
    }
    return QScrollArea::event(event);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == shownWindow_ && event->type() == QEvent::Show) followScreen();
    return QScrollArea::eventFilter(watched, event);
  }
  void showEvent(QShowEvent* event) override {
    QScrollArea::showEvent(event);
    followScreen();
  }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    measureRoom();
  }

 private:
  // The page's size with the frame and, for a page that scrolls down, a scroll bar's width always
  // kept, so that no text of the page is cut when the bar appears.
  QSize around(QSize page) const {
    const int frame = 2 * frameWidth();
    const int bar = kind_ == PageRoom::ScrollsDown ? verticalScrollBar()->sizeHint().width() : 0;
    return {std::max(page.width(), 0) + frame + bar, std::max(page.height(), 0) + frame};
  }
  // The room the free area of its screen leaves the area of a shown window: that area less the
  // window's frame and the least size of all the window holds beside the area (its least size
  // less what the area asked for). Unbounded before the window shows.
  QSize roomOnScreen() const {
    QWidget* window = this->window();
    const QRect free = AvailableAreaFor(*window);
    if (window == this || !window->isVisible() || free.isEmpty()) return kUnbounded;
    const QLayout* layout = window->layout();
    const QSize least = layout != nullptr ? layout->totalMinimumSize() : window->minimumSizeHint();
    const QMargins frame = FrameAround(*window);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return (free.size() - frameSize - (least - asked_)).expandedTo({kLeastPageHeight, kLeastPageHeight});
  }
  // A window taken to another screen (a smaller one, or one at a larger scale) has that
  // screen's room.
  void followScreen() {
    if (QWindow* handle = window()->windowHandle(); handle != nullptr && watched_ != handle) {
      watched_ = handle;
      connect(handle, &QWindow::screenChanged, this, [this] { measureRoom(); });
    }
    measureRoom();
  }
  // Shown or laid out, the area measures its room again: when the room changed, the window lays
  // itself out again, and once more after it has shown with its frame, then fits the screen (a
  // window grown by the page before is made smaller).
  void measureRoom() {
    const QSize room = roomOnScreen();
    if (room == room_) return;
    room_ = room;
    updateGeometry();
    // The widgets up to its window drop the size they kept at once (a hidden page tells no one, a
    // shown one only through a round of layout events), so the window fits the new room.
    for (QWidget* w = parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
    if (settling_) return;
    settling_ = true;
    QTimer::singleShot(0, this, [this] {
      settling_ = false;
      measureRoom();
      QWidget* window = this->window();
      if (window->layout() != nullptr) window->layout()->activate();
      FitWindowToScreen(*window);
    });
  }

  static constexpr QSize kUnbounded{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  PageRoom kind_;
  QSize room_ = kUnbounded;
  mutable QSize asked_;  // the least size last asked for
  bool settling_ = false;
  QPointer<QWindow> watched_;      // the window whose screen the room follows
  QPointer<QWidget> shownWindow_;  // the window whose showing the room follows
};

}  // namespace screen_fit

QWidget* ScrollingPage(QWidget* page, PageRoom room) {
  auto* area = new screen_fit::PageScroller(room);
  area->setObjectName(page->objectName() + QStringLiteral("_Scorri"));
  area->setWidget(page);
  return area;
}

QWidget* PageInside(QWidget* tab) {
  auto* area = qobject_cast<QScrollArea*>(tab);
  return area != nullptr && area->widget() != nullptr ? area->widget() : tab;
}

}  // namespace core
