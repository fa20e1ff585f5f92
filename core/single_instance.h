#pragma once
// One running copy per program path: an OS lock on a file in the temporary folder named from a
// hash of the program path, held for the whole run. The lock ends with the process that holds
// it, so a copy that crashed leaves none behind; the file itself may stay and means nothing.
#include <QString>

namespace core {

// The lock file's path for a program path (lockFolder: the system's temporary folder when empty).
QString SingleInstanceLockPath(const QString& programPath, const QString& lockFolder = {});

// Takes the lock of the program path for this run; false when another running copy holds it.
// An error in making the lock counts as taken, so the start goes on.
bool AcquireSingleInstance(const QString& programPath, const QString& lockFolder = {});
// Lets the lock go (the end of the process does it too).
void ReleaseSingleInstance();

}  // namespace core
