#pragma once
// A click on the cell that is already current, then the keys typed at once. Qt's "selected
// clicked" trigger opens the cell's editor only once the double-click time has passed (so that a
// double click is not taken for two clicks), and the keys typed meanwhile are lost: a quick typist
// who clicked the current cell and typed "10" found the cell empty. On a grid given to
// OpenEditorOnClickOfCurrentCell the click still opens the editor after that time, but a key typed
// before it opens the editor at once and goes into it; a double click stays a double click.
#include <QAbstractItemView>

namespace core {

// Every way into a cell editor but Qt's "selected clicked", which OpenEditorOnClickOfCurrentCell
// takes over.
inline QAbstractItemView::EditTriggers TypingEditTriggers() {
  return QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
         QAbstractItemView::AnyKeyPressed;
}

// The grid's edit triggers must leave out QAbstractItemView::SelectedClicked: the click on the
// current cell is this helper's. The editor opens only while the grid's triggers allow editing.
// Given the same grid again, it is installed once.
void OpenEditorOnClickOfCurrentCell(QAbstractItemView& view);
// A grid opened to typing: TypingEditTriggers, and the click on the current cell as above.
void OpenToTyping(QAbstractItemView& view);

}  // namespace core
