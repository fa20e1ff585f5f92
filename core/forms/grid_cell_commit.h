#pragma once
// Enter in a grid cell being typed, written once and in order. Qt's item delegate answers Enter
// by posting the cell's commit for later and letting the key go on to the grid: a grid that
// moves on at once writes the cell a second time ("commitData called with an editor that does
// not belong to this view"), and a box its rules show while the view writes the cell lets the
// posted commit close the editor the view is still using (a crash when the box is closed). On a
// grid given to InstallCellCommit, Enter in a cell editor is taken before the delegate sees it:
// the typed text is written to the cell, the editor closed, the cell's rules held meanwhile run
// (their boxes with no editor open), and then the grid's Enter; Enter on the grid itself goes to
// the grid's Enter straight away. Tab (and Shift+Tab) in a cell editor writes the cell the same
// way, then goes to the grid as on a cell not typed into: to the next cell where the grid keeps
// Tab and its rules for the cell left run, else to the next control. Such a grid also takes the keys typed at once
// after a click on the cursor's cell (core/forms/typing_after_click.h).
#include <functional>

class QAbstractItemView;
class QKeyEvent;

namespace core {

// enter: the grid's Enter, true when it took the key (a key not taken on the grid itself goes on
// as Qt would send it; in a cell editor the key is always taken). Without it, Enter in a cell
// editor goes on to the grid once the cell is written, and the grid handles it as on a cell not
// typed into.
void InstallCellCommit(QAbstractItemView& view, std::function<bool(const QKeyEvent&)> enter = {});

// The keys of cell editors taken on the application from now on (InstallCellCommit does it): on a
// grid not given to InstallCellCommit whose Tab goes to the next control, Tab in the current
// cell's editor writes the cell and goes to the next control, as on the cell not typed into.
void TakeKeysOfCellEditors();

// The Enter of a grid whose Enter leaves the cursor on the cell: a typed cell is written and its
// rules run; Enter on the grid itself is taken there too, so that it never goes on to the window
// and presses a dialog's default button while the user is at work in the grid.
bool EnterStaysOnCell(const QKeyEvent& key);

// The step of a grid whose Enter goes on across the row: the cursor to the next of the first
// `columns` columns, after the last of them to the first column of the next row; the last row
// keeps it.
void MoveToNextCell(QAbstractItemView& view, int columns);

// While a grid's Enter runs: whether the key was pressed in a cell editor (the cell just written)
// rather than on the grid itself.
bool EnterEndsTyping(const QAbstractItemView& view);

// A cell's rules, run from the model's change signal: at once, or, while Enter is writing the cell,
// once its editor is closed and before the grid's Enter.
void RunAfterCellCommit(QAbstractItemView& view, const std::function<void()>& rules);

}  // namespace core
