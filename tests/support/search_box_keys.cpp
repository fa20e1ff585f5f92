/*
 * Drives windows with clicks and keys sent to whichever widget has the focus at that moment, so a
 * focus that moves between two keys shows its effect. The searches share one path: the window is
 * shown and made active, its buttons are watched, the box or tab is clicked, then the text and
 * Invio go where the focus is. What comes back is read straight after that key.
 */
#include "support/search_box_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace testing_support {

namespace search_box_keys {

// The widget the keyboard types into now; null (and a failure) when no window is active.
QWidget* Focused(const char* what) {
  QWidget* focused = WhereTheFocusIs();
  if (focused == nullptr) ADD_FAILURE() << "no window is active to take " << what;
  return focused;
}

// What Invio pressed in `window`, from the box clicked or the tab shown by `reach`.
InvioInSearchBox InvioAfter(QWidget& window, const std::function<void()>& reach, const QString& text, Qt::Key invio) {
  window.show();
  window.activateWindow();
  // Activation arrives as an event, so it is processed before the focus is relied on.
  QApplication::processEvents();
  InvioInSearchBox result;
  QObject listening;  // the buttons' watch ends with it
  // The buttons are gathered before the click, so one created later by typing is not in the
  // record.
  for (QPushButton* b : window.findChildren<QPushButton*>())
    QObject::connect(b, &QPushButton::clicked, &listening, [&result, b] { result.pressed << b->text(); });
  reach();
  TypeWhereTheFocusIs(text);
  // The keypad's Enter carries KeypadModifier on a real keyboard, so code that tells it from
  // Return sees the same here.
  PressWhereTheFocusIs(invio, invio == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  result.stayedOpen = window.isVisible();
  return result;
}

}  // namespace search_box_keys

using namespace search_box_keys;

QWidget* WhereTheFocusIs() {
  // A modal window keeps input from the others, so when one is open but not yet active it is
  // activated before the focus is asked for.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && QApplication::activeWindow() != modal) {
    modal->activateWindow();
    QApplication::processEvents();
  }
  return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
}

void TypeWhereTheFocusIs(const QString& text) {
  for (const QChar c : text)
    if (QWidget* focused = Focused("the keys typed"))
      QTest::keyClicks(focused, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);  // a capital: Shift
}

void PressWhereTheFocusIs(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWidget* focused = Focused("the key pressed")) QTest::keyClick(focused, key, modifiers);
}

void ClickGridCell(QTableView& grid, int row, int column) {
  // A click on a window makes it the active one, as on the user's desktop.
  QWidget* window = grid.window();
  if (!window->isVisible()) window->show();
  window->activateWindow();
  QApplication::processEvents();
  const QModelIndex cell = grid.model()->index(row, column);
  // The assertion returns from this function only: the caller goes on with nothing clicked, the
  // failure being recorded.
  ASSERT_TRUE(cell.isValid()) << "no cell " << row << ", " << column;
  grid.scrollTo(cell);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
}

void ClickTreeNode(QTreeWidget& tree, const QString& group, const QString& node) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    const QTreeWidgetItem* parent = (*it)->parent();
    // A top node has no parent and compares as an empty group. Only the direct parent is compared,
    // and the first match is the one clicked.
    if ((*it)->text(0) != node || (parent ? parent->text(0) : QString()) != group) continue;
    tree.scrollToItem(*it);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(*it).center());
    return;
  }
  ADD_FAILURE() << "no node " << node.toStdString();
}

InvioInSearchBox TypeAndPressInvio(QWidget& window, QLineEdit& box, const QString& text, Qt::Key invio) {
  return InvioAfter(
      window, [&box] { QTest::mouseClick(&box, Qt::LeftButton); }, text, invio);
}

CercaTabSearch SearchInCercaTab(QWidget& window, const QString& text, Qt::Key invio) {
  QTabWidget* tabs = nullptr;
  int cerca = -1;
  // Once a tab is found cerca is no longer negative, which stops the inner loop for the remaining
  // tab widgets too: the first match is kept.
  for (QTabWidget* t : window.findChildren<QTabWidget*>())
    for (int i = 0; i < t->count() && cerca < 0; ++i)
      if (t->tabText(i) == QStringLiteral("Cerca")) {
        tabs = t;
        cerca = i;
      }
  CercaTabSearch search;
  if (tabs == nullptr) {
    ADD_FAILURE() << "no tab \"Cerca\"";
    return search;
  }
  const auto click = [tabs, cerca] {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(cerca).center());
  };
  static_cast<InvioInSearchBox&>(search) = InvioAfter(window, click, text, invio);
  // The list is looked for inside the tab's own page, so lists on other tabs are not read; without
  // one, rows stays empty.
  if (const auto* matches = tabs->widget(cerca)->findChild<QListWidget*>())
    for (int i = 0; i < matches->count(); ++i) search.rows << matches->item(i)->text();
  return search;
}

}  // namespace testing_support
