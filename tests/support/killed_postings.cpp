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
  for (const QString& name : FolderSnapshot(folder).keys())
    if (!files.contains(name) && !QFile::remove(root.filePath(name))) return false;
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    QFile f(root.filePath(it.key()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(it.value()) != it.value().size()) return false;
  }
  return true;
}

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
