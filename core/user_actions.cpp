/*
 * Keeps one run-wide count, raised by one per noted action.
 */
#include "core/user_actions.h"

#include "core/state.h"

namespace core {

UserActionsState& UserActions() { return StateOf<UserActionsState>(); }

void NoteUserAction() { ++UserActions().Count; }

}  // namespace core
