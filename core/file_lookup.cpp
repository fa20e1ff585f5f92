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
#include <utility>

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

// The names of one folder by their case-folded form, as listed when the folder had `mtime`.
// A listing made less than a second after the folder's last change is not kept: a change in
// the same clock tick would leave the time as it was (the file system's clock is compared with
// the file system's times, not the program's clock).
struct FolderNames {
  timespec mtime{};
  dev_t device = 0;
  ino_t inode = 0;
  QHash<QString, QString> byFoldedName;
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

// The name and its folded form. Almost every stored name is plain ASCII, whose folded form is
// its lower case: made here in one pass, where the general folding costs a hundred times more
// (the help folder's 850 names are listed at every start).
std::pair<QString, QString> NameAndFolded(const char* entry) {
  const std::size_t length = std::strlen(entry);
  if (std::any_of(entry, entry + length, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    QString name = QFile::decodeName(entry);
    QString folded = name.toCaseFolded();
    return {std::move(name), std::move(folded)};
  }
  QString name = QString::fromLatin1(entry, qsizetype(length));
  QString folded(qsizetype(length), Qt::Uninitialized);
  QChar* out = folded.data();
  for (std::size_t i = 0; i < length; ++i)
    out[i] = QLatin1Char(entry[i] >= 'A' && entry[i] <= 'Z' ? char(entry[i] - 'A' + 'a') : entry[i]);
  return {std::move(name), std::move(folded)};
}

// The folder's names read straight from the directory: no sorting and no look at each entry.
QHash<QString, QString> ListFolder(const QString& dir) {
  QHash<QString, QString> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> d(
      ::opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData()), ::closedir);
  if (!d) return names;
  while (const dirent* e = ::readdir(d.get())) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    auto [name, folded] = NameAndFolded(e->d_name);
    names.insert(std::move(folded), std::move(name));  // the first of a folded name is kept
  }
  return names;
}

// The names of `dir` by their folded form, from the kept listing while the folder is unchanged.
QHash<QString, QString> NamesOf(const QString& dir) {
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
      return listed.byFoldedName;
    }
    if (it == cache.end() && cache.size() >= kMaxFolders) cache.clear();
    it = cache.emplace(dir, std::move(listed));
  }
  return it->byFoldedName;  // shared, not copied
}

// The entry of `dir` named `name` in another case; empty when there is none.
QString EntryInOtherCase(const QString& dir, const QString& name) { return NamesOf(dir).value(name.toCaseFolded()); }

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

bool FolderNamesNoCase::contains(const QString& name) const { return names_.contains(name.toCaseFolded()); }

bool FileExistsNoCase(const QString& folder, const QString& name) {
  const QString dir = WithTrailingSlash(folder);
  return file_lookup_cache::ExactEntryExists(dir + name) || !file_lookup_cache::EntryInOtherCase(dir, name).isEmpty();
}

}  // namespace core
