// The one-copy rule: an OS lock (flock) on a file per data folder, held until the process
// ends. The kernel drops it with the process, so a copy that crashed leaves no lock behind, and
// taking it writes nothing to disk.
#include "core/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "core/file_lookup.h"
#include "core/folder_names.h"

namespace core {

namespace single_instance {

// The descriptor holding this run's lock; -1 for none. Outside the reset state: only
// ReleaseSingleInstance may forget it, or the descriptor and its lock would leak.
int& HeldDescriptor() {
  static int fd = -1;
  return fd;
}

// The folder's one spelling: its real path when it exists (links and "..", a trailing "/"), else
// its clean absolute path.
QString FolderKey(const QString& folder) {
  const QFileInfo info(folder);
  const QString real = info.exists() ? info.canonicalFilePath() : QString();
  return real.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : real;
}

}  // namespace single_instance

QString SingleInstanceLockPath(const QString& dataFolder, const QString& lockFolder) {
  // The hash keeps the name short and free of the folder's own characters.
  const QByteArray hash =
      QCryptographicHash::hash(single_instance::FolderKey(dataFolder).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  const QString folder = lockFolder.isEmpty() ? QDir::tempPath() : lockFolder;
  return WithTrailingSlash(folder) + QStringLiteral("brisoval-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

bool AcquireSingleInstance(const QString& dataFolder, const QString& lockFolder) {
  const QByteArray path = QFile::encodeName(SingleInstanceLockPath(dataFolder, lockFolder));
  // Read access is enough for the lock, so a lock file another user left can still be taken.
  const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // Any error in making the lock lets the start go on.
  if (fd < 0) return true;
  // Each open file has its own lock: a second take in this process is refused like another copy.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
  }
  ReleaseSingleInstance();
  single_instance::HeldDescriptor() = fd;
  return true;
}

void ReleaseSingleInstance() {
  int& fd = single_instance::HeldDescriptor();
  if (fd < 0) return;
  ::close(fd);  // closing the descriptor lets the lock go
  fd = -1;
}

}  // namespace core
