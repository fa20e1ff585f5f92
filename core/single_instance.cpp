// The one-copy rule: an OS lock (flock) on a file per program path, held until the process
// ends. The kernel drops it with the process, so a copy that crashed leaves no lock behind, and
// taking it writes nothing to disk.
#include "core/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/file_lookup.h"
#include "core/folder_names.h"

namespace core {

namespace single_instance {

// The descriptor holding this run's lock; -1 for none.
int& HeldDescriptor() {
  static int fd = -1;
  return fd;
}

}  // namespace single_instance

QString SingleInstanceLockPath(const QString& programPath, const QString& lockFolder) {
  // The name keeps the characters a mutex name kept; the hash keeps it short and unique.
  const QByteArray hash = QCryptographicHash::hash(KeepNameChars(programPath).toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(16);
  const QString folder = lockFolder.isEmpty() ? QDir::tempPath() : lockFolder;
  return WithTrailingSlash(folder) + QStringLiteral("brisoval-") + QString::fromLatin1(hash) +
         QStringLiteral(".lock");
}

bool AcquireSingleInstance(const QString& programPath, const QString& lockFolder) {
  const QByteArray path = QFile::encodeName(SingleInstanceLockPath(programPath, lockFolder));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
