#pragma once
// The keyboard road of the windows' tab widgets, kept by the shown-window rules
// (core/forms/shown_window_rules.h) for every one, however its window made it: Ctrl+Tab and
// Ctrl+PgDn show the next page of the tab widget that holds the focus, Ctrl+Shift+Tab and
// Ctrl+PgUp the one before (round from the last to the first, hidden and disabled tabs passed
// over), whatever the field in the page does with those keys; and a tab bar takes the focus in the
// Tab order on every desktop, also where Tab reaches only what a click focuses too.
class QKeyEvent;
class QObject;
class QWidget;

namespace core {

// A key pressed in `watched`, the widget with the focus: true when it changed a page.
bool ChangeTabPageByKey(QObject& watched, const QKeyEvent& key);
// A widget shown: when it is a tab bar that takes the focus by Tab, it takes it by a click too.
void LetTabBarTakeFocus(QWidget& shown);

}  // namespace core
