/*
 * Works spin boxes, combo boxes, trees and grids through mouse and key events instead of their
 * setters, so the signals and limits a user would meet apply. Clicks are aimed at rectangles asked
 * of the style or the view, and keys go to the widget that holds the focus, so a click that gives
 * the focus has to come before them. Without a focused widget the keys are dropped silently.
 */
#include "support/selecting_controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

namespace testing_support {

QWidget* ClickToFocus(QWidget* widget) {
  widget->window()->activateWindow();
  // A quarter of the way across, not the centre, which lands in a spin box's text and away from
  // arrows at its right end.
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 4, widget->height() / 2));
  QApplication::processEvents();
  return QApplication::focusWidget();
}

void PressWhereFocus(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr) QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void TypeWhereFocus(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr) QTest::keyClicks(focus, text);
}

void TypeIntoSpin(QSpinBox* spin, const QString& text) {
  ClickToFocus(spin);
  // Selects the old text so the new one replaces it: 5 typed over 12 gives 5, not 125. No Invio
  // follows.
  PressWhereFocus(Qt::Key_A, Qt::ControlModifier);
  TypeWhereFocus(text);
}

void ClickSpinArrow(QSpinBox* spin, bool up) {
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_All;
  option.frame = spin->hasFrame();
  option.buttonSymbols = spin->buttonSymbols();
  // Both steps are marked enabled whatever the value is, since the option only serves to find the
  // arrow's rectangle; at a limit the click still lands on the arrow.
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QRect arrow = spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                    up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
  QTest::mouseClick(spin, Qt::LeftButton, {}, arrow.center());
}

bool ChooseComboItemByMouse(QComboBox* combo, int index) {
  combo->window()->activateWindow();
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() / 2, combo->height() / 2));
  QAbstractItemView* list = combo->view();
  QElapsedTimer waited;
  waited.start();
  while (!list->isVisible() && waited.elapsed() < 5000) QTest::qWait(10);
  if (!list->isVisible()) return false;
  // The open list takes no release sooner than a double click could follow the opening one.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // The index is built under the combo's own root and column, so index counts its items even when
  // the model holds more than the combo shows.
  const QModelIndex item = list->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
  list->scrollTo(item);
  const QPoint at = list->visualRect(item).center();
  QTest::mouseMove(list->viewport(), at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  // True means that the list closed on the click; which item became current is for the caller to
  // check.
  return !list->isVisible();
}

void ClickItem(QAbstractItemView* view, const QModelIndex& index) {
  view->window()->activateWindow();
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  // The window's activation comes as an event: till then no widget has the keys.
  QApplication::processEvents();
}

bool ClickTreeItem(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  // The text is matched whole and at any depth. Two nodes with the same text give false and no
  // click, as does none.
  if (found.size() != 1) return false;
  ClickItem(tree, tree->indexFromItem(found.first()));
  return true;
}

void ClickGridRow(QTableWidget* grid, int row) {
  // With three columns the click goes to column 1, with a single one to column 0.
  ClickItem(grid, grid->model()->index(row, grid->columnCount() > 1 ? 1 : 0));
}

const char* SpinRoadName(SpinRoad road) {
  switch (road) {
    case SpinRoad::Typed: return "typed";
    case SpinRoad::UpKey: return "Up";
    case SpinRoad::DownKey: return "Down";
    case SpinRoad::PageUp: return "PgUp";
    case SpinRoad::PageDown: return "PgDn";
    case SpinRoad::UpArrowClick: return "up arrow clicked";
    case SpinRoad::DownArrowClick: return "down arrow clicked";
  }
  return "";
}

// Typed uses only the text and ignores times; the other roads ignore the text and repeat one step
// times times.
void MoveSpin(QSpinBox* spin, SpinRoad road, const QString& typed, int times) {
  if (road == SpinRoad::Typed) {
    TypeIntoSpin(spin, typed);
    return;
  }
  if (road == SpinRoad::UpArrowClick || road == SpinRoad::DownArrowClick) {
    for (int i = 0; i < times; ++i) ClickSpinArrow(spin, road == SpinRoad::UpArrowClick);
    return;
  }
  // The focus is taken once, then the keys follow it: with times 3 and UpKey, one click and three
  // presses of Up.
  ClickToFocus(spin);
  const int key = road == SpinRoad::UpKey     ? Qt::Key_Up
                  : road == SpinRoad::DownKey ? Qt::Key_Down
                  : road == SpinRoad::PageUp  ? Qt::Key_PageUp
                                              : Qt::Key_PageDown;
  for (int i = 0; i < times; ++i) PressWhereFocus(key);
}

}  // namespace testing_support
