#pragma once
// The keys and clicks of the user, counted as they reach the program: a message raised again by
// the same action of the user (a loop meeting the same fault) is told from one raised again by a
// new action (the user pressing "Salva" once more), which must be told again.
#include <QtGlobal>

namespace core {

struct UserActionsState {
  quint64 Count = 0;  // keys and clicks that reached the program this run
};
UserActionsState& UserActions();

// A key or a click of the user reached the program (the Qt port's watch on the application).
void NoteUserAction();

}  // namespace core
