#pragma once
// A control that chooses what a window shows (a spin box, a combo box, a grid row) changed as the
// user changes it: a click on it, then the keys sent where the focus went (typing over its text,
// arrows, PgUp/PgDn, Home/End), or the mouse on its arrows or on an item of its list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QList>
#include <QSpinBox>
#include <QString>
#include <QTableWidget>
#include <QTreeWidget>

namespace testing_support {

// A click on the widget, as the user's first step to reach it; the widget the keys then go to.
QWidget* ClickToFocus(QWidget* widget);
// A key, or the keys of a text, sent where the focus is.
void PressWhereFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeWhereFocus(const QString& text);
// The spin box clicked, its text selected (Ctrl+A) and `text` typed over it.
void TypeIntoSpin(QSpinBox* spin, const QString& text);
// A click on the spin box's up or down arrow.
void ClickSpinArrow(QSpinBox* spin, bool up);
// The combo box clicked, its list open, and a click on the item; true when the list showed it.
bool ChooseComboItemByMouse(QComboBox* combo, int index);
// A click on an item of a list, tree or grid, brought into view first; the focus then on the view.
void ClickItem(QAbstractItemView* view, const QModelIndex& index);
// A click on the one item of a tree with that text, at any depth (its folders opened); false when
// the tree has none or several.
bool ClickTreeItem(QTreeWidget* tree, const QString& text);
// A click on a grid's row (on its second column when it has one).
void ClickGridRow(QTableWidget* grid, int row);

// The ways a spin box reaches a value, each from the control clicked first.
enum class SpinRoad { Typed, UpKey, DownKey, PageUp, PageDown, UpArrowClick, DownArrowClick };
const char* SpinRoadName(SpinRoad road);
// The spin box moved by the road: typed (`typed`) or `times` presses of the key or arrow.
void MoveSpin(QSpinBox* spin, SpinRoad road, const QString& typed = {}, int times = 1);

}  // namespace testing_support
