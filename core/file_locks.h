#pragma once
// OS locks on the files that stations share to tell each other what they hold: open file
// description locks, which belong to one open file (another open of the file, in this process
// too, is another holder), end with the process and pass to network file systems as byte-range
// locks; kernels without them fall back to the process-wide kind.
#include <sys/types.h>

#include <QByteArray>

namespace core {

enum class FileLockKind { Exclusive, Shared };
enum class FileLockTake { Held, HeldElsewhere, NotSupported };
// Locks the whole open file without waiting.
FileLockTake TryLockWholeFile(int fd, FileLockKind kind);
// True while the path still names the file the descriptor has open: a lock file removed or
// replaced between an open and a lock locks nothing another station would look at.
bool PathStillNames(int fd, const QByteArray& path);
// The rights of a lock file in the folder: the folder's own, less the right to run, so that
// whoever may write the folder may open its lock files to lock them.
mode_t LockFileModeIn(const QByteArray& folder);

}  // namespace core
