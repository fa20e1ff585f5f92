#pragma once
// The login at start and after a pause with at most five attempts, and the administrator's
// check before reserved commands (the prompt itself is core/login_prompt.h).
#include "core/login_prompt.h"

namespace core {

inline constexpr int kMaxLoginAttempts = 5;
// The login at start (pause false) or after "Metti in Pausa": true when the user may go on.
// A users' file that cannot be read whole is restored from its good copy when the user agrees,
// otherwise nobody logs in (false). The administrator who logs in with the default password
// must choose a new one first.
bool LoginUser(bool pause);
// The administrator's password asked before reserved commands; the login state is kept. A name
// or password refused says "Accesso consentito al solo Amministratore"; "Annulla" says nothing.
bool AdministratorPasswordCheck();

}  // namespace core
