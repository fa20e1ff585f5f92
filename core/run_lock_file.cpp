// Lock files naming their run, written whole and taken over when their run is over.
#include "core/run_lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

#include "core/clock.h"
#include "core/file_locks.h"
#include "core/text_file.h"
#include "core/write_opening.h"

namespace core {

namespace run_lock_file {

QString ThisHost() { return QSysInfo::machineHostName(); }

// Process, program, host and what the run does, one a line (the first three as other lock files
// of the system write them).
QByteArray HolderText(const QString& what) {
  return QByteArray::number(qint64(::getpid())) + "\nbrisoval\n" + ThisHost().toUtf8() + '\n' + what.toUtf8() + '\n';
}

RunLockHolder ReadHolder(int fd) {
  char buffer[2048];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return {};
  const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
  bool number = false;
  const qint64 process = lines.value(0).trimmed().toLongLong(&number);
  const QString host = QString::fromUtf8(lines.value(2).trimmed());
  if (!number || process <= 0 || host.isEmpty()) return {};
  return {host, process, QString::fromUtf8(lines.value(3).trimmed())};
}

// Older than the while a lock file may be in the making, by the program's clock.
bool OlderThanAWhile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const QDateTime changed =
      QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
  return changed.msecsTo(Now()) > kUnnamedRunLockStaleMs;
}

bool ProcessGone(qint64 process) { return ::kill(pid_t(process), 0) != 0 && errno == ESRCH; }

enum class Found { Gone, Left, Held, NotAFile };

// What lies at the lock's name, the name itself looked at (a link is not followed).
Found ShapeAt(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return errno == ENOENT ? Found::Gone : Found::Held;
  return S_ISREG(st.st_mode) ? Found::Held : Found::NotAFile;
}
struct Look {
  Found found = Found::Held;
  RunLockHolder holder;
  bool running = false;
};

// The lock file in place judged; one left by a run that is over is removed (under its OS lock, and
// only while the name is still that file's).
Look LookAt(const QByteArray& path) {
  // A folder or a link in the lock's place is no run's lock, and none can be taken there: it is
  // held until somebody removes it.
  if (ShapeAt(path) == Found::NotAFile) return {Found::NotAFile, {}, false};
  // Opened for writing only to hold its OS lock: through the checked opening, as every such file.
  int fd = OpenDescriptorForWriting(QFile::decodeName(path), 0, 0);
  bool lockable = true;
  if (fd < 0 && errno == EACCES) {
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    lockable = false;
  }
  if (fd < 0) return {errno == ENOENT ? Found::Gone : Found::Held, {}, false};
  const FileLockTake lock = lockable ? TryLockWholeFile(fd, FileLockKind::Exclusive) : FileLockTake::NotSupported;
  Look look;
  look.holder = ReadHolder(fd);
  look.running = lock == FileLockTake::HeldElsewhere;
  const bool here = look.holder.named() && look.holder.host == ThisHost();
  // A run of this station holds its OS lock while it lives, whatever process has its number now.
  const bool over = (lock == FileLockTake::Held && here) ||
                    (lock == FileLockTake::NotSupported && here && ProcessGone(look.holder.process)) ||
                    (!look.running && !look.holder.named() && OlderThanAWhile(fd));
  if (over && PathStillNames(fd, path) && ::unlink(path.constData()) == 0) look.found = Found::Left;
  ::close(fd);  // the OS lock taken to look goes with it
  return look;
}

}  // namespace run_lock_file

RunLockTake RunLockFile::take(const QString& path, const QString& what) {
  using namespace run_lock_file;
  release();
  holder_ = {};
  running_ = false;
  notAFile_ = false;
  const QByteArray name = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Never written through: a link there is not followed to take the lock elsewhere.
    if (ShapeAt(name) == Found::NotAFile) {
      notAFile_ = true;
      path_ = path;
      return RunLockTake::HeldByRun;
    }
    WholeFileWrite write(path);
    if (!write.Write(HolderText(what))) return RunLockTake::NoLock;
    // Locked before it is in place: no station ever finds it free while this run holds it.
    const int fd = write.CommitAsNew([&folder](int f) {
      ::fchmod(f, LockFileModeIn(folder));
      TryLockWholeFile(f, FileLockKind::Exclusive);
    });
    if (fd >= 0) {
      fd_ = fd;
      path_ = path;
      return RunLockTake::Taken;
    }
    if (errno != EEXIST) return RunLockTake::NoLock;
    const Look look = LookAt(name);
    if (look.found == Found::NotAFile) continue;  // told by the next attempt
    if (look.found == Found::Held) {
      holder_ = look.holder;
      running_ = look.running;
      path_ = path;
      return RunLockTake::HeldByRun;
    }
  }
  path_ = path;
  return RunLockTake::HeldByRun;  // taken by other runs at every attempt
}

void RunLockFile::release() {
  if (fd_ < 0) return;
  const QByteArray name = QFile::encodeName(path_);
  if (PathStillNames(fd_, name)) ::unlink(name.constData());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace core
