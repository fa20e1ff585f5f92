// Kill tests of posting runs: snapshots and the killed child.
#include "killed_postings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <chrono>
#include <thread>

#include "documents/posting_journal.h"

namespace testing_support {

// Hidden files are not listed by this walk, nor by the one in RestoreFolderSnapshot, so they are
// neither kept nor removed.
QHash<QString, QByteArray> FolderSnapshot(const QString& folder) {
  QHash<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) files[QDir(folder).relativeFilePath(path)] = f.readAll();
  }
  return files;
}

bool RestoreFolderSnapshot(const QString& folder, const QHash<QString, QByteArray>& files) {
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!files.contains(root.relativeFilePath(path)) && !QFile::remove(path)) return false;
  }
  // A file that is missing has size 0 and fails to open for reading, so even an empty one falls
  // through to the write and is created again.
  for (auto at = files.cbegin(); at != files.cend(); ++at) {
    QFile f(root.filePath(at.key()));
    if (f.size() == at.value().size() && f.open(QIODevice::ReadOnly) && f.readAll() == at.value()) continue;
    // A file of equal size but other bytes is still open for reading here, and opening it again
    // without closing would fail.
    f.close();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(at.value()) != at.value().size()) return false;
  }
  return true;
}

// Hook and timer are set up in the child alone, so the parent keeps its own hook. The exit status
// is collected but not examined: a killed run and a finished one look the same to the caller.
void RunKilledPosting(int killAtWrite, qint64 killAfterMicroseconds, const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (killAfterMicroseconds >= 0)
      std::thread([killAfterMicroseconds] {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
        ::_exit(0);
      }).detach();
    documents::SetPostingWriteHook([killAtWrite](int write) {
      if (write == killAtWrite) ::_exit(0);
    });
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace testing_support
