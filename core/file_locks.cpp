// OS locks on shared files, taken without waiting.
#include "core/file_locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {

// A lock is asked for as an open file description lock first, and as the process-wide kind only
// after EINVAL; errno then decides between held elsewhere and not supported. PathStillNames
// compares device and inode, so it can tell after locking whether the path still leads to the
// locked file.
FileLockTake TryLockWholeFile(int fd, FileLockKind kind) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = kind == FileLockKind::Exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  // Length zero reaches to the end of the file, however far it grows.
  fl.l_len = 0;
  for (;;) {
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return FileLockTake::Held;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return FileLockTake::HeldElsewhere;
    if (errno != EINVAL) return FileLockTake::NotSupported;
    fl.l_pid = 0;
#endif
    if (::fcntl(fd, F_SETLK, &fl) == 0) return FileLockTake::Held;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? FileLockTake::HeldElsewhere : FileLockTake::NotSupported;
  }
}

bool PathStillNames(int fd, const QByteArray& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

mode_t LockFileModeIn(const QByteArray& folder) {
  struct stat st {};
  if (::stat(folder.constData(), &st) != 0) return 0644;
  // A folder of 0775 gives 0664; one of 0500 gives 0600, as the owner's rights are added.
  return (st.st_mode & 0666) | 0600;
}

}  // namespace core
