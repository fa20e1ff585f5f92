#pragma once
// The keyboard road of the windows' tab widgets, kept by the shown-window rules
// (core/forms/shown_window_rules.h) for every one, however its window made it: Ctrl+Tab and
// Ctrl+PgDn show the next page of the tab widget that holds the focus, Ctrl+Shift+Tab and
// Ctrl+PgUp the one before (round from the last to the first, hidden and disabled tabs passed
// over), whatever the field in the page does with those keys. (A tab bar is a stop of Tab as Qt
// makes it; a click on a tab leaves the keys where they were, so a scanner's codes typed after a
// click on a page's tab still go into the field: core/forms/search_box.h for the search tabs.)
class QKeyEvent;
class QObject;

namespace core {

// A key pressed in `watched`, the widget with the focus: true when it changed a page.
bool ChangeTabPageByKey(QObject& watched, const QKeyEvent& key);

}  // namespace core
