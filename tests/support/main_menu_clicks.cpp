#include "support/main_menu_clicks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"

namespace testing_support {

void ClickMainMenuItem(TForm1& window, const QString& menu, const QString& item) {
  QAction* title = core::MainMenuAction(window, menu);
  ASSERT_NE(title, nullptr) << menu.toStdString();
  QTest::mouseClick(window.menuBar(), Qt::LeftButton, {}, window.menuBar()->actionGeometry(title).center());
  QMenu* popup = title->menu();
  ASSERT_TRUE(popup && popup->isVisible()) << menu.toStdString();
  QAction* action = core::MainMenuAction(window, item);
  ASSERT_TRUE(action && popup->actions().contains(action)) << item.toStdString();
  ASSERT_TRUE(action->isVisible() && action->isEnabled()) << item.toStdString();
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
}

}  // namespace testing_support
