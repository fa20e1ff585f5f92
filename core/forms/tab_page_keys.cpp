// Ctrl+Tab, Ctrl+PgDn and their reverse in the windows' tab widgets.
#include "core/forms/tab_page_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace core {

namespace tab_page_keys {

// +1 for the next page, -1 for the one before, 0 for a key that changes none.
int PageStep(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  if (modifiers != Qt::ControlModifier && !shift) return 0;
  switch (key.key()) {
    case Qt::Key_Tab: return shift ? -1 : 1;
    case Qt::Key_Backtab: return shift ? -1 : 0;
    case Qt::Key_PageDown: return shift ? 0 : 1;
    case Qt::Key_PageUp: return shift ? 0 : -1;
    default: return 0;
  }
}

// The tab bar whose page holds the focus (or the bar itself, with the focus); none outside a tab widget.
QTabBar* BarOfTheFocus(QWidget& focus) {
  if (auto* bar = qobject_cast<QTabBar*>(&focus)) return bar;
  for (QWidget* w = focus.parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs->tabBar();
  return nullptr;
}

}  // namespace tab_page_keys

bool ChangeTabPageByKey(QObject& watched, const QKeyEvent& key) {
  using namespace tab_page_keys;
  const int step = PageStep(key);
  if (step == 0 || &watched != QApplication::focusWidget()) return false;
  QTabBar* bar = BarOfTheFocus(static_cast<QWidget&>(watched));
  if (bar == nullptr || bar->count() < 2) return false;
  const int count = bar->count();
  for (int page = bar->currentIndex(), pass = 1; pass < count; ++pass) {
    page = (page + step + count) % count;
    if (!bar->isTabEnabled(page) || !bar->isTabVisible(page)) continue;
    bar->setCurrentIndex(page);
    // The page left took the focus with it: the bar has it, for the next keys.
    if (QWidget* now = QApplication::focusWidget(); now == nullptr || !now->isVisible())
      bar->setFocus(Qt::TabFocusReason);
    return true;
  }
  return true;  // no other page to show: the key is the tab widget's all the same
}

}  // namespace core
