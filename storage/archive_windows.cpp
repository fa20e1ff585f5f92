// The installed windows of the archive upkeep.
#include "storage/archive_windows.h"

namespace storage {

ArchiveWindows& InstalledArchiveWindows() {
  static ArchiveWindows windows;  // the window, installed once for the run
  return windows;
}

}  // namespace storage
