#pragma once
// One running copy per data folder: an OS lock on a file in the temporary folder named from a
// hash of the data folder's real path, held for the whole run. Two users of one machine, each
// with a data folder of their own, both run; a second copy on the same data folder (however its
// path is spelt) is refused. The lock ends with the process that holds it, so a copy that
// crashed leaves none behind; the file itself may stay and means nothing.
#include <QString>

namespace core {

// The lock file's path for a data folder (lockFolder: the system's temporary folder when empty).
QString SingleInstanceLockPath(const QString& dataFolder, const QString& lockFolder = {});

// Takes the lock of the data folder for this run; false when another running copy holds it.
// An error in making the lock counts as taken, so the start goes on.
bool AcquireSingleInstance(const QString& dataFolder, const QString& lockFolder = {});
// Lets the lock go (the end of the process does it too).
void ReleaseSingleInstance();

}  // namespace core
