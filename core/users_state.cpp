// The users of the installation as the program holds them.
#include "core/users_state.h"

#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/state.h"

namespace core {

UsersState& Users() { return StateOf<UsersState>(); }

// Either flag is enough, so a users' file reset to its defaults cannot switch off a control shared
// by the stations.
bool IsAccessControlOn() { return Users().AccessControlOn || SharedCustomisation().SharedAccessControl; }

int GetLoggedUserIndex() {
  const UsersState& u = Users();
  if (u.LoggedUserNumber >= 1 && u.LoggedUserNumber <= kUserCount) return u.LoggedUserNumber;
  const QString& last = Customisation().LastLoginName;
  // Unused records have an empty LoginName, so an empty name would otherwise match the first of
  // them.
  if (last.isEmpty()) return 0;
  // Slot 0 is skipped because 0 means no user; with duplicate names the lowest number wins.
  for (int n = 1; n <= kUserCount; ++n) {
    if (u.Users[n].LoginName == last) return n;
  }
  return 0;
}

// Points into the shared Users array, so reloading the file changes the record under the caller;
// null when no user is found.
const UserRecord* GetLoggedUser() {
  const int n = GetLoggedUserIndex();
  return n > 0 ? &Users().Users[n] : nullptr;
}

}  // namespace core
