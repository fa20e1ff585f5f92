// Snapshots of a folder's files and their putting back.
#include "support/folder_bytes.h"

#include <QDir>
#include <QFile>

namespace testing_support {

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
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
    if (!before.contains(name)) ok = QFile::remove(dir.filePath(name)) && ok;
  for (auto it = before.begin(); it != before.end(); ++it) {
    QFile f(dir.filePath(it.key()));
    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(it.value()) == it.value().size() && ok;
  }
  return ok;
}

}  // namespace testing_support
