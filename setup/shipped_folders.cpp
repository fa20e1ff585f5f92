// Shipped data folders and their whole copy.
#include "setup/shipped_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/text_file.h"
#include "masters/municipalities.h"

namespace setup {

QString FindShippedFolder(const QString& relative) {
  const QString found = masters::FindShippedFile(relative);
  return !found.isEmpty() && QFileInfo(found).isDir() ? core::WithTrailingSlash(found) : QString();
}

QStringList CopyFolderTree(const QString& from, const QString& to, core::FileSync sync) {
  QStringList failed;
  const QDir source(from);
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = source.relativeFilePath(it.next());
    const QString target = QDir(to).filePath(relative);
    if (!QDir().mkpath(QFileInfo(target).path()) || !core::CopyWholeFile(source.filePath(relative), target, sync))
      failed.append(relative);
  }
  return failed;
}

}  // namespace setup
