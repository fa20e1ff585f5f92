#pragma once
// A folder's files by their size and time, kept up to date by the kernel's change notices: after
// the first walk only the files something touched are looked at again, so a sweep that checks
// the folder after each of its thousands of presses does not walk the whole tree each time.
#include <QHash>
#include <QSet>
#include <QString>

namespace testing_support {

struct FileStamp {
  qint64 size = -1;
  qint64 seconds = 0;
  qint64 nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// By the path under the folder ("Sub/name"); subfolders themselves are not listed.
using FolderStamp = QHash<QString, FileStamp>;

// Every file of the tree walked now.
FolderStamp WalkFolderStamp(const QString& folder);

class FolderWatch {
 public:
  explicit FolderWatch(QString folder);  // folder ends with '/'; empty: nothing watched
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // The stamp as the folder is now: the files touched since the last call looked at again (the
  // whole tree walked again when the notices overflowed or could not be had).
  const FolderStamp& current();

 private:
  void watchTree(const QString& relative);
  void restamp(const QString& relative);
  void forgetUnder(const QString& relativeDir);

  QString folder_;
  int fd_ = -1;
  QHash<int, QString> dirs_;  // watch → folder under the root ("" or "Sub/")
  FolderStamp stamp_;
};

}  // namespace testing_support
