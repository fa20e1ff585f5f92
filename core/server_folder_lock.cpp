// The lock of the company folder in use, held from the start on a folder to the end of the run.
#include "core/server_folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "core/file_locks.h"
#include "core/file_lookup.h"
#include "core/state.h"
#include "core/workstation_state.h"
#include "core/write_opening.h"

namespace core {

namespace server_folder_lock {

// The descriptor holding this run's lock; -1 for none. Outside the reset state: only
// ReleaseServerFolder may forget it, or the descriptor and its lock would leak.
int& HeldDescriptor() {
  static int fd = -1;
  return fd;
}

// Whether this run's start was refused its folder; reset with the program's state.
struct RefusalState {
  bool refused = false;
};
bool& Refused() { return StateOf<RefusalState>().refused; }

// The station alone on the folder holds it whole; the stations that share it hold it together.
FileLockKind KindOf(FolderUse use) { return use == FolderUse::Alone ? FileLockKind::Exclusive : FileLockKind::Shared; }

QByteArray LockPathOf(const QString& folder) {
  return QFile::encodeName(WithTrailingSlash(folder) + kServerFolderLockName);
}

// The lock file opened for a take; -1 when it cannot be made (errno says why).
int OpenLockFile(const QByteArray& folder, const QByteArray& path) {
  const mode_t mode = LockFileModeIn(folder);
  int fd;
  do {
    // Closed on exec: a program started from this one must not keep the folder after it ends.
    fd = OpenDescriptorForWriting(QFile::decodeName(path), O_RDWR | O_CREAT, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fd;
  // The mask of the process takes rights off a new file: they are set whole. A file this station
  // made before with fewer rights gets them too; another user's file is left to its owner.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) != mode) ::fchmod(fd, mode);
  return fd;
}

QByteArray FolderPathOf(const QString& folder) { return QFile::encodeName(WithTrailingSlash(folder)); }

}  // namespace server_folder_lock

FolderUse FolderUseOfThisStation() { return WS().MultiUserMode ? FolderUse::Shared : FolderUse::Alone; }

FolderTake HoldServerFolder(const QString& folder, FolderUse use) {
  using namespace server_folder_lock;
  ReleaseServerFolder();
  const QByteArray path = LockPathOf(folder);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = OpenLockFile(FolderPathOf(folder), path);
    if (fd < 0) return QFileInfo(folder).isDir() ? FolderTake::NoLock : FolderTake::NoFolder;
    const FileLockTake take = TryLockWholeFile(fd, KindOf(use));
    if (take != FileLockTake::Held) {
      ::close(fd);
      Refused() = take == FileLockTake::HeldElsewhere;
      return Refused() ? FolderTake::HeldElsewhere : FolderTake::NoLock;
    }
    if (PathStillNames(fd, path)) {
      HeldDescriptor() = fd;
      return FolderTake::Held;
    }
    ::close(fd);
  }
  return FolderTake::NoLock;  // the file replaced at every attempt
}

void ReleaseServerFolder() {
  server_folder_lock::Refused() = false;
  int& fd = server_folder_lock::HeldDescriptor();
  if (fd < 0) return;
  ::close(fd);  // closing the descriptor lets the lock go
  fd = -1;
}

bool ServerFolderRefused() { return server_folder_lock::Refused(); }

void RefuseServerFolder() {
  ReleaseServerFolder();
  server_folder_lock::Refused() = true;
}

bool HoldsServerFolder(const QString& folder) {
  using namespace server_folder_lock;
  const int held = HeldDescriptor();
  return held >= 0 && PathStillNames(held, LockPathOf(folder));
}

bool ServerFolderFree(const QString& folder, FolderUse use) {
  using namespace server_folder_lock;
  if (HoldsServerFolder(folder)) return true;
  const int fd = OpenLockFile(FolderPathOf(folder), LockPathOf(folder));
  if (fd < 0) return true;
  const bool free = TryLockWholeFile(fd, KindOf(use)) != FileLockTake::HeldElsewhere;
  ::close(fd);  // a lock taken here goes with it
  return free;
}

QString ServerFolderInUseText(const QString& folder, FolderUse use) {
  if (use == FolderUse::Shared)
    return QStringLiteral("Gli archivi \"") + folder +
           QStringLiteral(
               "\" sono in uso su una postazione in modalità monoutente: chiudere prima il programma su "
               "quella postazione.");
  return QStringLiteral("Gli archivi \"") + folder +
         QStringLiteral(
             "\" sono già in uso su un'altra postazione. In modalità monoutente può lavorarci una sola postazione "
             "alla volta: chiudere prima il programma sull'altra postazione.");
}

QString ServerFolderNoLockQuestion(const QString& folder) {
  return QStringLiteral("Impossibile riservare a questa postazione gli archivi \"") + folder +
         QStringLiteral("\": il file ") + kServerFolderLockName +
         QStringLiteral(
             " non si può aprire o la cartella non ammette blocchi. Un'altra postazione potrebbe lavorarci nello "
             "stesso momento e le registrazioni andrebbero perse. Vuoi uscire dal programma");
}

}  // namespace core
