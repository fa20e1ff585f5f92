#pragma once
// The key pass of the window sweep (support/window_sweep.h): in a dialog, each grid, line edit,
// spin box, combo box and check box focused by a click as the user focuses it, and Invio pressed
// where the focus then is (on a grid's cell also after an arrow key, and after a digit typed then
// Invio twice); and each of them changed by keys, then Escape, or a click on "Annulla". What each
// key did is told in words: where the cursor went, what the field shows, the window confirmed or
// closed. And what each control shows, so that the dialog opened again after Escape or "Annulla"
// can be compared with the dialog as it first opened.
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>

class QAbstractItemView;
class QDialog;
class QWidget;

namespace testing_support::window_sweep {

// Shows the widget's page in every tab or stack around it; false when the widget stays hidden.
bool Reveal(QWidget* w, QWidget* window);
// The first shown cell of the view's first row (that takes typing, when `typed`), or none.
QModelIndex FirstRowIndex(QAbstractItemView* view, bool typed);

enum class KeyPass { Invio, ArrowInvio, TypedInvio, Tab, Escape, Annulla };

struct KeyControl {
  KeyPass pass;
  QPointer<QWidget> widget;  // null for Tab, Escape and "Annulla", which go over every control
  QString label;             // "griglia|campo|numero|scelta|casella name: keys"
};

// The key controls of the dialog: the Invio ones of each control, the round of Tab, then Escape
// and "Annulla".
QList<KeyControl> KeyControlsOf(QDialog& dialog);

struct KeyOutcome {
  QString words;  // what the keys did, step by step
  bool closed = false;
  bool confirmed = false;  // closed as accepted
};

// Presses the control's keys; the dialog may be closed by them. The round of Tab goes from where
// the dialog puts the focus until it comes back there: a control that Tab cannot leave (a grid or
// a text that takes Tab for its own aside) is told "bloccato".
inline const QString kTabStuck = QStringLiteral("bloccato");
KeyOutcome PressKeys(const KeyControl& c, QDialog& dialog);

// What a control shows: a field's, a number's or a choice's text, a box's tick, or a grid's
// cells row by row (its first rows).
struct Shown {
  QString control;  // "griglia|campo|numero|scelta|casella name", as the keys name it
  QStringList lines;
};
QList<Shown> ShownBy(QDialog& dialog);

// A control that shows something else than it did: "was" and "now" where they first differ.
struct ShownChange {
  QString control, was, now;
};
QList<ShownChange> ChangesBetween(const QList<Shown>& was, const QList<Shown>& now);

}  // namespace testing_support::window_sweep
