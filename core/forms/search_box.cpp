// Invio in a search box: the search, never the window's default button.
#include "core/forms/search_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace core {

namespace search_box {

// Kept by the box it watches, so it goes with it.
class InvioSearches : public QObject {
 public:
  InvioSearches(QLineEdit& box, std::function<void()> search) : QObject(&box), search_(std::move(search)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    search_();
    return true;
  }

 private:
  std::function<void()> search_;
};

}  // namespace search_box

void MakeSearchBox(QLineEdit& box, std::function<void()> search) { TakeInvioIn(box, std::move(search)); }

void TakeInvioIn(QLineEdit& box, std::function<void()> act) {
  box.installEventFilter(new search_box::InvioSearches(box, std::move(act)));
}

void FocusSearchBoxOnItsTab(QTabWidget& tabs, QLineEdit& box) {
  // The search tabs are a stop of Tab on every desktop (also one where Tab reaches only what a
  // click focuses too), and a click on the other tab takes the keys out of the box it hides.
  if (tabs.tabBar()->focusPolicy() != Qt::NoFocus) tabs.tabBar()->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(&tabs, &QTabWidget::currentChanged, &box, [&tabs, &box] {
    if (QWidget* page = tabs.currentWidget(); page != nullptr && page->isAncestorOf(&box)) {
      box.setFocus(Qt::TabFocusReason);  // as a Tab brings it there: its word selected, replaced by the next
    }
  });
}

void OpenFirstMatch(QListWidget& matches, const std::function<void(int row)>& open) {
  if (matches.count() == 0) return;
  {
    const QSignalBlocker quiet(matches);  // opened once, below, however the list reacts to a new row
    matches.setCurrentRow(0);
  }
  matches.scrollToTop();
  open(0);
}

}  // namespace core
