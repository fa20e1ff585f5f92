// The test binary's write(2): the C library's, unless a CutWrite is armed.
#include "support/cut_write.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "documents/posting_journal.h"

namespace testing_support {

namespace cut_write {

struct Cut {
  QByteArray folder;  // canonical, with its trailing '/'
  int nth = 0;
  size_t bytes = 7;
  CutWritesOf writes = CutWritesOf::PostingRun;
  AfterCut after = AfterCut::NextWriteFails;
  std::mutex mutex;
  int seen = 0;
  QStringList paths;
  int cutFd = -1;  // the cut write's file, whose next write fails
  QByteArray cutPath;
  bool met = false;
  bool failing = false;  // every write into the folder fails from the cut on
};

std::atomic<Cut*>& Armed() {
  static std::atomic<Cut*> armed{nullptr};  // one CutWrite at a time, for the test that holds it
  return armed;
}

ssize_t SystemWrite(int fd, const void* buffer, size_t count) {
  return ssize_t(::syscall(SYS_write, fd, buffer, count));
}

QByteArray PathOf(int fd) {
  char link[40];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = ::readlink(link, target, sizeof target);
  return n > 0 ? QByteArray(target, n) : QByteArray();
}

// The posting journal and the whole copies beside it ("AggInCorso1.tmp", "AggInCorso1.tmp.2").
bool IsJournalFile(const QByteArray& path) {
  return path.mid(path.lastIndexOf('/') + 1).toLower().startsWith("aggincorso");
}

}  // namespace cut_write

using cut_write::Armed;

CutWrite::CutWrite(const QString& folder, int nth, int bytes, CutWritesOf writes, AfterCut after) {
  auto* cut = new cut_write::Cut;
  cut->folder = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
  cut->nth = nth;
  cut->bytes = size_t(std::max(bytes, 0));
  cut->writes = writes;
  cut->after = after;
  delete Armed().exchange(cut);
}

CutWrite::~CutWrite() { delete Armed().exchange(nullptr); }

int CutWrite::writes() const {
  cut_write::Cut* cut = Armed().load();
  const std::lock_guard lock(cut->mutex);
  return cut->seen;
}

bool CutWrite::met() const {
  cut_write::Cut* cut = Armed().load();
  const std::lock_guard lock(cut->mutex);
  return cut->met;
}

QStringList CutWrite::paths() const {
  cut_write::Cut* cut = Armed().load();
  const std::lock_guard lock(cut->mutex);
  return cut->paths;
}

}  // namespace testing_support

// In front of the C library's: Qt's files and the stores' own writes come here.
extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using testing_support::cut_write::Cut;
  Cut* cut = testing_support::Armed().load(std::memory_order_acquire);
  if (cut == nullptr ||
      (cut->writes == testing_support::CutWritesOf::PostingRun && documents::PostingJournal::Running() == nullptr))
    return testing_support::cut_write::SystemWrite(fd, buffer, count);
  using testing_support::AfterCut;
  const QByteArray path = testing_support::cut_write::PathOf(fd);
  if (!path.startsWith(cut->folder)) return testing_support::cut_write::SystemWrite(fd, buffer, count);
  const std::lock_guard lock(cut->mutex);
  if (cut->failing) {
    errno = EIO;
    return -1;
  }
  if (cut->writes != testing_support::CutWritesOf::EveryWrite && testing_support::cut_write::IsJournalFile(path))
    return testing_support::cut_write::SystemWrite(fd, buffer, count);
  if (cut->cutFd == fd && cut->cutPath == path) {
    cut->cutFd = -1;
    errno = EIO;
    return -1;
  }
  cut->paths << QFile::decodeName(path);
  if (++cut->seen != cut->nth) return testing_support::cut_write::SystemWrite(fd, buffer, count);
  cut->cutFd = fd;
  cut->cutPath = path;
  cut->met = true;
  cut->failing = cut->after == AfterCut::EveryWriteFails;
  const ssize_t written = testing_support::cut_write::SystemWrite(fd, buffer, std::min(count, cut->bytes));
  if (cut->after == AfterCut::ProcessEnds) ::_exit(0);
  return written;
}
