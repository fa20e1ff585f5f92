// The hooks that core's lower units declare for its higher ones, installed by those: the error
// log of the messages, written by the program's logs.
#include "core/error_log_hook.h"
#include "core/program_log.h"

namespace core {

void RegisterSeams() { InstallErrorLogWriter(LogErrorLine); }

}  // namespace core
