// The installed windows of the calculators.
#include "utilities/utilities_windows.h"

namespace utilities {

namespace utilities_windows {
UtilityWindows*& Installed() {
  static UtilityWindows* windows = nullptr;  // the windows, installed once for the run
  return windows;
}
}  // namespace utilities_windows

void SetUtilityWindows(UtilityWindows* windows) { utilities_windows::Installed() = windows; }
UtilityWindows* InstalledUtilityWindows() { return utilities_windows::Installed(); }

}  // namespace utilities
