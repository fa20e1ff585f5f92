// A settings window's "Cerca" tab: its box takes the keys when the tab is clicked, and gives them
// back to the page the user goes to next, never keeping the focus while hidden.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/forms/search_box.h"
#include "support/search_box_keys.h"

namespace {

void ClickTab(QTabWidget& tabs, int index) {
  QTabBar* bar = tabs.tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace

TEST(SearchBoxTabTest, TheBoxTakesTheKeysOnItsTabAndGivesThemBackOnAnother) {
  QDialog window;
  auto* tabs = new QTabWidget(&window);
  auto* general = new QWidget;
  auto* name = new QLineEdit(general);
  (new QVBoxLayout(general))->addWidget(name);
  auto* search = new QWidget;
  auto* box = new QLineEdit(search);
  (new QVBoxLayout(search))->addWidget(box);
  tabs->addTab(general, QStringLiteral("Generale"));
  tabs->addTab(search, QStringLiteral("Cerca"));
  (new QVBoxLayout(&window))->addWidget(tabs);
  core::FocusSearchBoxOnItsTab(*tabs, *box);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  ClickTab(*tabs, 1);
  testing_support::TypeWhereTheFocusIs(QStringLiteral("iva"));
  EXPECT_EQ(box->text(), QStringLiteral("iva"));

  ClickTab(*tabs, 0);
  EXPECT_FALSE(box->hasFocus());
  testing_support::TypeWhereTheFocusIs(QStringLiteral("Rossi"));
  EXPECT_EQ(box->text(), QStringLiteral("iva"));  // nothing typed into the hidden box
}
