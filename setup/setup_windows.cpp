// The installed windows of the setup services.
#include "setup/setup_windows.h"

#include "setup/company_setup_state.h"

namespace setup {

namespace setup_windows {
SetupWindows*& Installed() {
  static SetupWindows* windows = nullptr;  // the window, installed once for the run
  return windows;
}
}  // namespace setup_windows

void SetSetupWindows(SetupWindows* windows) { setup_windows::Installed() = windows; }
SetupWindows* InstalledSetupWindows() { return setup_windows::Installed(); }

CompanySetupState& CompanySetup() { return core::StateOf<CompanySetupState>(); }

}  // namespace setup
