#pragma once
// The windows the program installs behind the interfaces of its logic before the main window
// starts: the program and its start benchmark call the same list.

namespace shell {

// Every window's install call, in the order the program makes them. A window is built the
// first time it is opened, not here.
void InstallProgramForms();

}  // namespace shell
