#pragma once
// The search boxes of the windows: Invio (Return or Enter) in one runs its search and shows the
// first match, and goes no further. A dialog presses what it says Invio presses (its "OK", say:
// core/forms/invio_button.h) on an Invio its box lets through: a search box never closes its
// window nor confirms what was changed in it. A search page shown puts the keys in its box.
#include <functional>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace core {

// Makes `box` a search box: Invio in it calls `search` (which searches its text and shows the
// first match) and reaches nothing else.
void MakeSearchBox(QLineEdit& box, std::function<void()> search);
// Invio in `box` does `act` (moves on to the next field, say) and reaches nothing else.
void TakeInvioIn(QLineEdit& box, std::function<void()> act);

// The tab of `tabs` that holds `box` (a search page): shown, by a click or a key, it puts the keys
// in its box, so what is typed next searches and never goes into the field left on the other side.
// The tab bar is a stop of Tab on every desktop, and takes the keys when its other tab is clicked.
void FocusSearchBoxOnItsTab(QTabWidget& tabs, QLineEdit& box);

// The first line of a list of matches made current and opened with `open` (its row), as a click
// on it opens it; nothing when the list is empty.
void OpenFirstMatch(QListWidget& matches, const std::function<void(int row)>& open);

}  // namespace core
