// The start of the remote-assistance program of the Help folder.
#include "shell/program_start_services.h"

#include "core/help_files.h"
#include "core/outside_programs.h"

namespace core {

void StartRemoteAssistance() { StartOutsideProgram({.program = GetRemoteAssistanceProgram()}); }

}  // namespace core
