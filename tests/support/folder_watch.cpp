// The folder's stamp kept by inotify; a full walk only at the start and after an overflow.
#include "support/folder_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// Keeps a table of file stamps in step with the disk without walking the tree on each call. The
// constructor sets one inotify watch per folder and fills the table; current() then drains the
// waiting notices, gathers the paths they name and stats each once. dirs_ turns a watch number
// into the path prefix of its folder, so it has to follow folders as they appear and go. Without
// an inotify descriptor, each call walks the tree.
constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                           IN_MOVED_TO | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// lstat stamps a symbolic link itself, not its target. A missing path or a folder gives false and
// leaves out untouched.
bool StatFile(const QString& path, FileStamp* out) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  *out = {qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
  return true;
}

}  // namespace

FolderStamp WalkFolderStamp(const QString& folder) {
  FolderStamp stamp;
  if (folder.isEmpty()) return stamp;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    FileStamp file;
    // Cutting by length relies on the ending '/': with "/t/a/", the path "/t/a/Sub/x" becomes
    // "Sub/x".
    if (StatFile(path, &file)) stamp.insert(path.mid(folder.size()), file);
  }
  return stamp;
}

FolderWatch::FolderWatch(QString folder) : folder_(std::move(folder)) {
  if (folder_.isEmpty()) return;
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // Watches first, then the walk: a file written meanwhile is both walked and noticed.
  if (fd_ >= 0) watchTree(QString());
  stamp_ = WalkFolderStamp(folder_);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

// inotify does not reach into subfolders, so each gets its own watch. The watch is set before the
// subfolders are listed, so one made in between is listed or noticed.
void FolderWatch::watchTree(const QString& relative) {
  const QString root = folder_ + relative;
  const int wd = ::inotify_add_watch(fd_, QFile::encodeName(root).constData(), kMask | IN_ONLYDIR);
  if (wd < 0) return;
  dirs_.insert(wd, relative);
  QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  while (it.hasNext()) watchTree(relative + QDir(it.next()).dirName() + u'/');
}

// The disk as it is now decides, not the kind of notice, so a file made and removed between two
// calls simply drops out.
void FolderWatch::restamp(const QString& relative) {
  FileStamp file;
  if (StatFile(folder_ + relative, &file))
    stamp_.insert(relative, file);
  else
    stamp_.remove(relative);
}

// The prefix must end in '/', or forgetting "Sub" would also drop "Sub2/x".
void FolderWatch::forgetUnder(const QString& relativeDir) {
  stamp_.removeIf([&](const auto& it) { return it.key().startsWith(relativeDir); });
  // A folder moved away keeps its watches: their notices would name paths no longer there.
  for (auto it = dirs_.begin(); it != dirs_.end();)
    if (it.value().startsWith(relativeDir)) {
      ::inotify_rm_watch(fd_, it.key());
      it = dirs_.erase(it);
    } else {
      ++it;
    }
}

// The reference is to the member itself, so a caller comparing two moments must copy the first
// stamp.
const FolderStamp& FolderWatch::current() {
  if (folder_.isEmpty()) return stamp_;
  if (fd_ < 0) return stamp_ = WalkFolderStamp(folder_);
  QSet<QString> touched;
  bool overflow = false;
  alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
  for (;;) {
    // The descriptor does not block: once the queue is empty, read returns -1 and the loop ends.
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // Notices vary in length, as the name follows the fixed part; at moves on before any
      // continue can skip the rest.
      at += ssize_t(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) overflow = true;
      // The kernel sends this once a watch is gone, so its number no longer stands for a folder.
      if (event->mask & IN_IGNORED) dirs_.remove(event->wd);
      if (event->len == 0 || !dirs_.contains(event->wd)) continue;
      const QString path = dirs_.value(event->wd) + QFile::decodeName(event->name);
      if (!(event->mask & IN_ISDIR)) {
        touched.insert(path);
      } else if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
        // A folder made or moved in: its files are new to the stamp.
        watchTree(path + u'/');
        // Files put in the folder before its watch existed gave no notice, so they are looked up
        // here.
        const FolderStamp inside = WalkFolderStamp(folder_ + path + u'/');
        for (auto it = inside.cbegin(); it != inside.cend(); ++it) touched.insert(path + u'/' + it.key());
      } else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
        forgetUnder(path + u'/');
      }
    }
  }
  if (overflow) return stamp_ = WalkFolderStamp(folder_);
  for (const QString& path : touched) restamp(path);
  return stamp_;
}

}  // namespace testing_support
