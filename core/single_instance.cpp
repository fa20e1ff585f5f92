// The one-copy rule: a QLockFile per program path, held until the process ends.
#include "core/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <memory>

#include "core/file_lookup.h"
#include "core/folder_names.h"

namespace core {

namespace single_instance {

std::unique_ptr<QLockFile>& Held() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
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
  // A lock this process holds already refuses the same path like any other running copy.
  auto& held = single_instance::Held();
  auto lock = std::make_unique<QLockFile>(SingleInstanceLockPath(programPath, lockFolder));
  // Stale only when its holder is no longer running, however old the file is.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    held = std::move(lock);
    return true;
  }
  // Only a lock held by a running copy refuses; any other error lets the start go on.
  return lock->error() != QLockFile::LockFailedError;
}

void ReleaseSingleInstance() { single_instance::Held().reset(); }

}  // namespace core
