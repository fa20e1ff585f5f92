// The users of the installation as the program holds them.
#include "core/users_state.h"

#include "core/state.h"

namespace core {

UsersState& Users() { return StateOf<UsersState>(); }

}  // namespace core
