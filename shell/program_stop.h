#pragma once
// The end of the program: the exit confirmation, the exit steps of the main window and the
// end of the core (access log, install marker, settings and counters saved, archives freed).
#include "shell/main_window_state.h"

namespace core {

// FormCloseQuery: false keeps the window open.
bool MainWindowCloseQuery();
// FormClose: the exit steps in their order.
void MainWindowClose(MainWindowView& view);
// The end of the run of the core.
void EndProgram();

}  // namespace core
