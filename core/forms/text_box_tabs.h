#pragma once
// Tab in the windows' text boxes: it moves to the next field, as in every other field of a window,
// and Ctrl+Tab types a tab where one is wanted. A box that is a whole document (a letter, a text to
// print) keeps Tab typing a tab, as a word processor does. Kept by the shown-window rules
// (core/forms/shown_window_rules.h) for every box, however its window made it.
class QKeyEvent;
class QObject;
class QWidget;

namespace core {

// The box (a QTextEdit or QPlainTextEdit) is a document: Tab types a tab in it.
void KeepTabTypingIn(QWidget& box);

// A text box shown: Tab moves on from it unless it is a document.
void LetTabMoveOn(QWidget& box);
// Ctrl+Tab pressed in an editable text box: a tab typed at its cursor. True when it was.
bool TypeTabOnCtrlTab(QObject& watched, const QKeyEvent& key);

}  // namespace core
