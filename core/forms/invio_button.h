#pragma once
// What Invio (the Return key, or the keypad's Enter) presses in a dialog when the field that has
// the focus lets it through, as each window says it: its confirming button where that only
// confirms or opens ("OK", "Seleziona", "Conferma"), or nothing where its buttons delete, import,
// restore or put defaults back over what was typed. A focused button takes Invio itself. The
// shown-window rules (core/forms/shown_window_rules.h) press what the window said; a window that
// says nothing (Qt's own dialogs) keeps the button it made the default before showing, or its "OK".
class QAbstractButton;
class QDialog;

namespace core {

// Invio in `dialog` presses `button` (when shown and enabled); a push button is drawn as the
// dialog's default. Said again, the last saying holds (a window whose confirming button changes
// with its page).
void InvioPresses(QDialog& dialog, QAbstractButton& button);
// Invio in `dialog` presses no button.
void InvioPressesNothing(QDialog& dialog);

// Invio that a grid, list or tree of `dialog` lets through presses the button too (it presses
// nothing from there otherwise): a window whose list is itself the choice, the results of a
// search or the forms of a paste.
void InvioFromListsPresses(QDialog& dialog);

// What the dialog said: whether it said anything, the button (null: nothing), and whether its
// lists let Invio press it.
struct InvioChoice {
  bool said = false;
  QAbstractButton* button = nullptr;
  bool fromLists = false;
};
InvioChoice InvioChoiceOf(const QDialog& dialog);

}  // namespace core
