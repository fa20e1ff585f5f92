#pragma once
// The function the user asks for in any window, as the control he used reads: the caption of
// the button pressed, of the menu item chosen or of the action whose key he typed. It goes to
// `Placeholders().AskedFunction`, so a service not built yet names what was asked ("Visualizza
// Dati Mittente"), not the main-window command that opened the form. Other clicks and keys
// leave it empty: a box then names nothing rather than the wrong thing. A main-window command
// names its menu path instead while it runs.

namespace core {

// On the application, once at start (a second call changes nothing).
void InstallAskedFunctionRecorder();

}  // namespace core
