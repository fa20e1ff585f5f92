#pragma once
// Which version of a file was read, so a value read from it is kept until the file changes.
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <ctime>

namespace core {

struct FileVersion {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;  // a save writes a new file in the old one's place: a new inode
  off_t size = 0;
  timespec modified{};

  static FileVersion Of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  // False for a file changed within the last second: a rewrite in place may keep its time and
  // size, so what was read from it is read again next time.
  bool Settled() const { return !exists || std::time(nullptr) - modified.tv_sec > 1; }
  bool operator==(const FileVersion& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

}  // namespace core
