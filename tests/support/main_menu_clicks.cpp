#include "support/main_menu_clicks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"

namespace testing_support {

namespace main_menu_clicks {

// The item of `menu` (nullptr: the menu bar) named `name`; nullptr after a failure when it is not
// there or not shown and enabled.
QAction* ShownItem(TForm1& window, QMenu* menu, const QString& name) {
  QAction* action = core::MainMenuAction(window, name);
  const bool placed =
      action && (menu ? menu->actions().contains(action) : window.menuBar()->actions().contains(action));
  if (!placed || !action->isVisible() || !action->isEnabled()) {
    ADD_FAILURE() << name.toStdString() << (placed ? " is hidden or disabled" : " is not in its menu");
    return nullptr;
  }
  return action;
}

}  // namespace main_menu_clicks

QMenu* OpenMainMenu(TForm1& window, const QStringList& path) {
  QMenu* menu = nullptr;
  for (const QString& name : path) {
    QAction* title = main_menu_clicks::ShownItem(window, menu, name);
    if (!title) return nullptr;
    if (menu) {
      // The pointer goes over the title first, as the user's does on the way to clicking it.
      QTest::mouseMove(menu, menu->actionGeometry(title).center());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(title).center());
    } else
      QTest::mouseClick(window.menuBar(), Qt::LeftButton, {}, window.menuBar()->actionGeometry(title).center());
    menu = title->menu();
    // A sub-menu opens from the event loop once clicked, after the menu's own short delay when the
    // pointer already rested on its title.
    if (menu) (void)QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
    if (!menu || !menu->isVisible()) {
      ADD_FAILURE() << name.toStdString() << " did not open";
      return nullptr;
    }
  }
  return menu;
}

void ClickMainMenuItem(TForm1& window, const QStringList& path) {
  QMenu* menu = OpenMainMenu(window, path.mid(0, path.size() - 1));
  if (!menu) return;
  if (QAction* item = main_menu_clicks::ShownItem(window, menu, path.last()))
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace testing_support
