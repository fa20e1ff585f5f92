// The lock of the company folder in use, held from the start on a folder to the end of the run.
#include "core/server_folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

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

enum class Take { Held, HeldElsewhere, NotSupported };

// Tries the lock without waiting. Open file description locks belong to this open file alone
// (another open of the file, in this process too, is another holder) and pass to network file
// systems as byte-range locks; kernels without them fall back to the process-wide kind.
Take TryLock(int fd, FolderUse use) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = use == FolderUse::Alone ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  for (;;) {
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return Take::Held;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return Take::HeldElsewhere;
    if (errno != EINVAL) return Take::NotSupported;
    fl.l_pid = 0;
#endif
    if (::fcntl(fd, F_SETLK, &fl) == 0) return Take::Held;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? Take::HeldElsewhere : Take::NotSupported;
  }
}

// True while the path still names the file the descriptor has open: a lock file removed or
// replaced between the open and the lock locks nothing another station would look at.
bool StillThere(int fd, const QByteArray& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

QByteArray LockPathOf(const QString& folder) {
  return QFile::encodeName(WithTrailingSlash(folder) + kServerFolderLockName);
}

// The rights of the lock file: the folder's own, less the right to run (whoever may write the
// folder may open its lock file to lock it). Without them, the file of a station of another user
// would be closed to this one, which would then work beside it unlocked.
mode_t LockFileMode(const QByteArray& folder) {
  struct stat st {};
  if (::stat(folder.constData(), &st) != 0) return 0644;
  return (st.st_mode & 0666) | 0600;
}

// The lock file opened for a take; -1 when it cannot be made (errno says why).
int OpenLockFile(const QByteArray& folder, const QByteArray& path) {
  const mode_t mode = LockFileMode(folder);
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
    const Take take = TryLock(fd, use);
    if (take != Take::Held) {
      ::close(fd);
      Refused() = take == Take::HeldElsewhere;
      return Refused() ? FolderTake::HeldElsewhere : FolderTake::NoLock;
    }
    if (StillThere(fd, path)) {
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
  return held >= 0 && StillThere(held, LockPathOf(folder));
}

bool ServerFolderFree(const QString& folder, FolderUse use) {
  using namespace server_folder_lock;
  if (HoldsServerFolder(folder)) return true;
  const int fd = OpenLockFile(FolderPathOf(folder), LockPathOf(folder));
  if (fd < 0) return true;
  const bool free = TryLock(fd, use) != Take::HeldElsewhere;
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
