#pragma once
// The controls of a window that do nothing: a button or an action that nothing is connected to,
// a check or radio box that nothing connects and nothing reads, and an input (a combo box, a line
// edit, text box or spin box the user can type into, a date field) that nothing connects and whose
// value nothing reads. Every picture test runs it
// (support/form_shots.h), so a window shown with such a control fails its test, but for the
// controls listed with their reason in tests/data/shots/dead_controls_allowed.txt.
#include <QList>
#include <QString>

class QWidget;

namespace testing_support {

struct DeadControl {
  QString file;     // where the control is made, or the window's header when not found
  QString control;  // its object name and caption, as the allowed list names it
  QString why;

  QString line() const { return file + QStringLiteral(": ") + control + QStringLiteral(": ") + why; }
};

// What a push, tool, check or radio button of the window, or an action of its own or of its
// widgets and menus, reaches:
// - a button: a receiver of its clicked, pressed, released or toggled (Qt's own connections
//   left out: a tool button's presses, a box's buttons, a button's menu), or its group's, or the
//   box's signal of its role, or its menu, or its tool button's action;
// - an action: a receiver of its triggered or toggled beyond those of the menus, bars, buttons
//   and group that show it, or a menu, bar, button or group that shows it and is connected;
// - a check or radio box, or a checkable action, that nothing connects: a use of the name that
//   keeps it in the window's own files beyond its making, placing and setting, followed through
//   brace lists and the functions it is handed to (support/control_sources.h).
// - an input: a receiver of its signals beyond those Qt connects to a fresh one of its class, or a
//   reading of its value (its text too) in the windows' sources, found by its object name; one
//   made without a name is found as a member of the window's classes or a local of their sources;
//   a read-only one only shows a value and is not judged.
// Qt's own inner controls (a tab bar's arrows, a line edit's clear button, a combo's or spin box's
// line edit) are left out.
QList<DeadControl> DeadControls(const QWidget& form);

}  // namespace testing_support
