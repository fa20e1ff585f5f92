#pragma once
// Windows driven as the user would: a script of steps, each acting on the modal window then
// shown, run from the event loop the windows themselves start.
#include <QApplication>
#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace testing_support {

// Acts on the modal windows as they come up, one step each; a window that never comes stops
// the run (the window then shown is closed), so the test fails instead of hanging.
class ModalScript {
 public:
  using Step = std::function<bool(QWidget*)>;  // true when it acted on this window
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {}
  void start() {
    QTimer::singleShot(0, &context_, [this] { tick(); });
  }
  std::size_t done() const { return next_; }

 private:
  void tick() {
    if (next_ >= steps_.size()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && steps_[next_](modal)) ++next_;
    if (++ticks_ > 5000) {
      if (modal) modal->close();
      return;
    }
    if (next_ < steps_.size()) QTimer::singleShot(0, &context_, [this] { tick(); });
  }
  // The pending tick of a script that ends before its windows came goes with it.
  QObject context_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
};

// On the next turn of the event loop, the modal window then shown is noted in shown, put at
// left when that is not null, and closed: a window left where the user wants it.
inline void LeaveModalWindowAt(QList<QRect>& shown, QRect left = {}) {
  QTimer::singleShot(0, [&shown, left] {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) return;  // nothing noted: the caller's count fails
    shown << window->geometry();
    if (!left.isNull()) window->setGeometry(left);
    window->close();
  });
}

}  // namespace testing_support
