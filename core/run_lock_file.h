#pragma once
// A lock file that names the run holding it: its station (host name), its process and what it
// does. The run writes the file whole beside its place and links it in only where no file is, so
// no station ever reads it half written, and holds an OS lock on it (core/file_locks.h) from
// before the link until it lets it go; the kernel drops that lock with the process. A file found
// in place whose OS lock is free is left by a run that is over when it names this station, and
// when it names no run (empty or unreadable, as a kill of an earlier version left it) once it is
// older than a short while by the program's clock: either is taken over. A file that names
// another station is left to it, as the OS lock of a station on another computer may not reach
// this one: the user is told which file to remove when that station is gone. Anything else at the
// lock's name (a folder, a link) is never followed nor taken as no lock: held until removed.
#include <QString>
#include <QtGlobal>

namespace core {

// How long a lock file that names no run may be one still being made.
inline constexpr qint64 kUnnamedRunLockStaleMs = 60 * 1000;

struct RunLockHolder {
  QString host;  // empty when the file names no run
  qint64 process = 0;
  QString what;  // what the run does, as it named itself
  bool named() const { return !host.isEmpty(); }
};

enum class RunLockTake {
  Taken,      // this run holds it
  HeldByRun,  // another run holds it (or may): holder() and running() say which and how sure
  NoLock,     // no lock file can be made there (a folder that cannot be written)
};

class RunLockFile {
 public:
  RunLockFile() = default;
  ~RunLockFile() { release(); }
  RunLockFile(const RunLockFile&) = delete;
  RunLockFile& operator=(const RunLockFile&) = delete;

  RunLockTake take(const QString& path, const QString& what);
  bool held() const { return fd_ >= 0; }
  // The file removed while it is still this run's, then the OS lock dropped.
  void release();
  // After HeldByRun: the run the file names, and whether its OS lock shows it going on.
  const RunLockHolder& holder() const { return holder_; }
  bool running() const { return running_; }
  // After HeldByRun: the lock's name is taken by no lock file (a folder, a link, a device), which
  // counts as held until somebody removes it.
  bool notAFile() const { return notAFile_; }
  const QString& path() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
  RunLockHolder holder_;
  bool running_ = false;
  bool notAFile_ = false;
};

}  // namespace core
