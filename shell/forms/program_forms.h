#pragma once
// The windows the program installs behind the interfaces of its logic before the main window
// starts, and the whole preparation of the process before it: the program and its start
// benchmark call the same steps.

namespace core {
class QtUiPort;
}

namespace shell {

// What the program does between the application object and the main window: the program's
// style (shell/forms/program_style.h), the application's name and version, the user port, the
// engine's hooks, the recorder of asked functions and InstallProgramForms.
void PrepareProgram(core::QtUiPort& port);

// Every window's install call, in the order the program makes them. A window is built the
// first time it is opened, not here.
void InstallProgramForms();

}  // namespace shell
