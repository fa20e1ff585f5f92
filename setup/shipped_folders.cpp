// Shipped data folders and their whole copy.
#include "setup/shipped_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/shipped_files.h"
#include "core/text_file.h"

namespace setup {

// A hit counts only when it is a folder. A plain file with that name gives the same empty string
// as no hit at all.
QString FindShippedFolder(const QString& relative) {
  const QString found = core::FindShippedFile(relative);
  return !found.isEmpty() && QFileInfo(found).isDir() ? core::WithTrailingSlash(found) : QString();
}

QStringList CopyFolderTree(const QString& from, const QString& to, core::FileSync sync) {
  QStringList failed;
  const QDir source(from);
  // Only files are walked, hidden ones included, so an empty source folder is not recreated in the
  // target.
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = source.relativeFilePath(it.next());
    const QString target = QDir(to).filePath(relative);
    // A folder that cannot be made or a failed copy records the relative name, and the loop goes
    // on with the next file.
    if (!QDir().mkpath(QFileInfo(target).path()) || !core::CopyWholeFile(source.filePath(relative), target, sync))
      failed.append(relative);
  }
  return failed;
}

}  // namespace setup
