// Snapshots of a folder's files and their putting back.
#include "support/folder_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

// Holds files as a map from name to whole contents, writes such a map back to disk, and lists what
// differs between two maps. One pair of functions works on a single folder's own files, the other
// on a whole tree keyed by path relative to its root. A file that cannot be opened for reading is
// held as "?".
FolderBytes ReadFolderBytes(const QString& folder) {
  FolderBytes files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
  }
  return files;
}

bool PutBackFolderBytes(const QString& folder, const FolderBytes& before) {
  const QDir dir(folder);
  bool ok = true;
  // entryList gives a finished list, so removing files inside the loop does not disturb it.
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
    if (!before.contains(name)) ok = QFile::remove(dir.filePath(name)) && ok;
  for (auto it = before.begin(); it != before.end(); ++it) {
    QFile f(dir.filePath(it.key()));
    // ok stands last so that an earlier failure does not stop the remaining files from being
    // written.
    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(it.value()) == it.value().size() && ok;
  }
  return ok;
}

FolderBytes ReadTreeBytes(const QString& folder) {
  FolderBytes files;
  const QDir root(folder);
  // Hidden files count here, while the single-folder functions leave them out.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    files[root.relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
  }
  return files;
}

bool PutBackTreeBytes(const QString& folder, const FolderBytes& before) {
  const QDir root(folder);
  bool ok = true;
  const FolderBytes now = ReadTreeBytes(folder);
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (!before.contains(it.key())) ok = QFile::remove(root.filePath(it.key())) && ok;
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    const QString path = root.filePath(it.key());
    // The result is not looked at: if the subfolder could not be made, the open below fails and
    // turns ok false.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(it.value()) == it.value().size() && ok;
  }
  return ok;
}

// Two passes: with before {a, b} and after {b changed, c}, the first gives b and c, the second
// gives a.
QStringList ChangedPaths(const FolderBytes& before, const FolderBytes& after) {
  QStringList changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!before.contains(it.key()) || before.value(it.key()) != it.value()) changed << it.key();
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key())) changed << it.key();
  changed.sort();
  return changed;
}

}  // namespace testing_support
