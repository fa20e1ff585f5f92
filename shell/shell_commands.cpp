// The shell's own command routines, bound by name like every subsystem's.
#include "core/command_routines.h"
#include "shell/main_commands.h"

namespace shell {

void RegisterCommandRoutines(core::CommandRoutineTable& t) { core::RegisterMainWindowRoutines(t); }

}  // namespace shell
