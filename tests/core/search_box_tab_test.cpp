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

// The stops of Tab from `from` on a desktop where Tab reaches only what takes a click's focus
// too (Qt::TabFocusTextControls, as Qt decides it): shown, enabled, its policy holding
// Qt::StrongFocus.
namespace {
QList<QWidget*> TabStopsOfATextControlsDesktop(QWidget& from) {
  QList<QWidget*> stops;
  for (QWidget* w = from.nextInFocusChain(); w != &from; w = w->nextInFocusChain())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus) stops << w;
  return stops;
}
}  // namespace

// The search tabs are reached by Tab on every desktop; Ctrl+PgDn from the other page shows the
// search with the keys in its box.
TEST(SearchBoxTabTest, TheSearchTabsAreAStopOfTabOnEveryDesktop) {
  QDialog window;
  auto* field = new QLineEdit;
  auto* tabs = new QTabWidget;
  auto* groups = new QLineEdit;
  auto* box = new QLineEdit;
  tabs->addTab(groups, QStringLiteral("Gruppi"));
  tabs->addTab(box, QStringLiteral("Cerca"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(field);
  layout->addWidget(tabs);
  core::FocusSearchBoxOnItsTab(*tabs, *box);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  EXPECT_TRUE(TabStopsOfATextControlsDesktop(*field).contains(tabs->tabBar()));
  QTest::mouseClick(groups, Qt::LeftButton);
  testing_support::PressWhereTheFocusIs(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(box->hasFocus());
}
