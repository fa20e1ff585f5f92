// Case-insensitive lookup of stored file names and reading of Windows-style stored paths.
#include "core/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace core {

QString StoredPathToLocal(const QString& stored) {
  QString p = stored.trimmed();
  p.replace(u'\\', u'/');
  return p;
}

QString WithTrailingSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
  return folder + u'/';
}

namespace file_lookup_cache {

// The names of one folder, found by their case-folded form; of names folding alike the first
// listed is kept. Nearly every stored name is plain ASCII, whose folded form is its lower case:
// those are kept as they are, end to end in one block, and compared letter by letter without
// regard to ASCII case, so a listing makes no text of its own for each name (the help folder's
// 850 names are listed at every start). The others are kept with their folded form.
class FolderNameIndex {
 public:
  // Each name of the folder, in the folder's order: a plain one hashed and kept in one pass.
  void add(const char* entry) {
    Entry e;
    e.hash = kHashStart;
    const char* c = entry;
    for (; *c != 0 && static_cast<unsigned char>(*c) < 0x80; ++c) e.hash = HashStep(e.hash, LowerAscii(char16_t(*c)));
    if (*c == 0) {
      e.offset = qsizetype(ascii_.size());
      e.length = qsizetype(c - entry);
      ascii_.append(entry, std::size_t(e.length));
    } else {
      QString name = QFile::decodeName(entry);
      QString folded = name.toCaseFolded();
      e.other = qsizetype(others_.size());
      e.length = folded.size();
      e.hash = HashOf(folded.size(), [&folded](qsizetype i) { return folded.at(i).unicode(); });
      others_.push_back({std::move(name), std::move(folded)});
    }
    entries_.push_back(e);
  }

  // The table of the names added, each put in unless a name folding alike came before it.
  void finish() {
    std::size_t size = 16;
    while (size < 2 * entries_.size()) size *= 2;
    slots_.assign(size, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      std::size_t slot = firstSlot(e.hash);
      bool taken = false;
      for (; slots_[slot] >= 0 && !taken; slot = nextSlot(slot)) {
        const Entry& other = entries_[std::size_t(slots_[slot])];
        taken = other.hash == e.hash && other.length == e.length &&
                sameFolded(other, e.length, [&](qsizetype k) { return foldedAt(e, k); });
      }
      if (!taken) slots_[slot] = int(i);
    }
  }

  // The folder's entry whose folded name is `name`'s; empty when there is none.
  QString find(const QString& name) const {
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) return find(name.size(), [&name](qsizetype i) { return LowerAscii(name.at(i).unicode()); });
    const QString folded = name.toCaseFolded();
    return find(folded.size(), [&folded](qsizetype i) { return folded.at(i).unicode(); });
  }

 private:
  struct Entry {
    std::size_t hash = 0;
    qsizetype length = 0;  // of the folded name
    qsizetype offset = 0;  // a plain name's place in ascii_
    qsizetype other = -1;  // else its place in others_
  };
  struct OtherName {
    QString name;
    QString folded;
  };

  static char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

  // FNV-1a over the folded name's UTF-16 units.
  static constexpr std::size_t kHashStart = 1469598103934665603ull;
  static std::size_t HashStep(std::size_t h, char16_t unit) { return (h ^ unit) * 1099511628211ull; }
  template <typename UnitAt>
  static std::size_t HashOf(qsizetype length, UnitAt unitAt) {
    std::size_t h = kHashStart;
    for (qsizetype i = 0; i < length; ++i) h = HashStep(h, unitAt(i));
    return h;
  }

  // Where a hash's search starts in the table, and the slot searched after another.
  std::size_t firstSlot(std::size_t hash) const { return hash & (slots_.size() - 1); }
  std::size_t nextSlot(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

  char16_t foldedAt(const Entry& e, qsizetype i) const {
    return e.other >= 0 ? others_[std::size_t(e.other)].folded.at(i).unicode()
                        : LowerAscii(char16_t(ascii_[std::size_t(e.offset + i)]));
  }

  template <typename UnitAt>
  bool sameFolded(const Entry& e, qsizetype length, UnitAt unitAt) const {
    for (qsizetype i = 0; i < length; ++i)
      if (foldedAt(e, i) != unitAt(i)) return false;
    return true;
  }

  template <typename UnitAt>
  QString find(qsizetype length, UnitAt unitAt) const {
    if (slots_.empty()) return {};
    const std::size_t hash = HashOf(length, unitAt);
    for (std::size_t slot = firstSlot(hash); slots_[slot] >= 0; slot = nextSlot(slot)) {
      const Entry& e = entries_[std::size_t(slots_[slot])];
      if (e.hash == hash && e.length == length && sameFolded(e, length, unitAt))
        return e.other >= 0 ? others_[std::size_t(e.other)].name
                            : QString::fromLatin1(ascii_.data() + e.offset, e.length);
    }
    return {};
  }

  std::string ascii_;
  std::vector<OtherName> others_;
  std::vector<Entry> entries_;
  std::vector<int> slots_;  // open addressing by the folded name's hash; -1 empty
};

// The names of one folder, as listed when the folder had `mtime`. A listing made less than a
// second after the folder's last change is not kept: a change in the same clock tick would leave
// the time as it was (the file system's clock is compared with the file system's times, not the
// program's clock).
struct FolderNames {
  timespec mtime{};
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<const FolderNameIndex> names;
};

constexpr qsizetype kMaxFolders = 64;
constexpr time_t kSettledSeconds = 1;

std::mutex& CacheMutex() {
  static std::mutex m;  // the cache's lock, made once for the run
  return m;
}
// Outside the state reset between tests on purpose: each entry is checked against the folder's
// device, inode and time before use, so it can only hold what the disk holds.
QHash<QString, FolderNames>& Cache() {
  static QHash<QString, FolderNames> c;
  return c;
}

bool SameVersion(const FolderNames& n, const struct stat& st) {
  return n.device == st.st_dev && n.inode == st.st_ino && n.mtime.tv_sec == st.st_mtim.tv_sec &&
         n.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// The folder's names read straight from the directory: no sorting and no look at each entry.
std::shared_ptr<const FolderNameIndex> ListFolder(const QString& dir) {
  auto names = std::make_shared<FolderNameIndex>();
  const std::unique_ptr<DIR, int (*)(DIR*)> d(
      ::opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData()), ::closedir);
  if (d)
    while (const dirent* e = ::readdir(d.get()))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names->add(e->d_name);
  names->finish();
  return names;
}

// The names of `dir`, from the kept listing while the folder is unchanged; null when the folder
// cannot be read.
std::shared_ptr<const FolderNameIndex> NamesOf(const QString& dir) {
  struct stat st {};
  const QByteArray path = QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir);
  if (::stat(path.constData(), &st) != 0) return {};
  std::lock_guard<std::mutex> lock(CacheMutex());
  QHash<QString, FolderNames>& cache = Cache();
  auto it = cache.find(dir);
  if (it == cache.end() || !SameVersion(*it, st)) {
    FolderNames listed{st.st_mtim, st.st_dev, st.st_ino, ListFolder(dir)};
    if (std::time(nullptr) - st.st_mtim.tv_sec <= kSettledSeconds) {
      cache.remove(dir);
      return listed.names;
    }
    if (it == cache.end() && cache.size() >= kMaxFolders) cache.clear();
    it = cache.emplace(dir, std::move(listed));
  }
  return it->names;  // shared, not copied
}

// The entry of `dir` named `name` in another case; empty when there is none.
QString EntryInOtherCase(const QString& dir, const QString& name) {
  const std::shared_ptr<const FolderNameIndex> names = NamesOf(dir);
  return names ? names->find(name) : QString();
}

}  // namespace file_lookup_cache

namespace file_lookup_cache {

// Whether an entry of that exact name exists: one stat, without building a whole file entry.
bool ExactEntryExists(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace file_lookup_cache

QString FindFileNoCase(const QString& folder, const QString& name) {
  const QString dir = WithTrailingSlash(folder);
  if (file_lookup_cache::ExactEntryExists(dir + name)) return dir + name;
  const QString entry = file_lookup_cache::EntryInOtherCase(dir, name);
  return dir + (entry.isEmpty() ? name : entry);
}

QString ResolvePathNoCase(const QString& base, const QString& relative) {
  QString current = WithTrailingSlash(base);
  const QStringList parts = StoredPathToLocal(relative).split(u'/', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    current = FindFileNoCase(current, parts.at(i));
    if (i + 1 < parts.size()) current = WithTrailingSlash(current);
  }
  if (relative.endsWith(u'/') || relative.endsWith(u'\\')) current = WithTrailingSlash(current);
  return current;
}

FolderNamesNoCase::FolderNamesNoCase(const QString& folder)
    : names_(file_lookup_cache::NamesOf(WithTrailingSlash(folder))) {}

bool FolderNamesNoCase::contains(const QString& name) const { return names_ && !names_->find(name).isEmpty(); }

bool FileExistsNoCase(const QString& folder, const QString& name) {
  const QString dir = WithTrailingSlash(folder);
  return file_lookup_cache::ExactEntryExists(dir + name) || !file_lookup_cache::EntryInOtherCase(dir, name).isEmpty();
}

}  // namespace core
