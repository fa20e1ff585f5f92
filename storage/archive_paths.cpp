// Folders and names of the files of an archive.
#include "storage/archive_paths.h"

#include <QFile>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/working_folders.h"

namespace storage {

// Builds the full paths of an archive's files and treats them as one set. The existence check and
// the move both take their lists from ArchiveFilePaths, so the source and target of a move pair up
// by index and each file keeps its ending.
QString ArchivesFolderPath() { return core::WorkingFolders().ArchivesFolder.path(); }

QString ArchiveFilePath(const QString& baseName, const QString& ending) {
  return core::FindFileNoCase(ArchivesFolderPath(), baseName + ending);
}

QString StationArchiveFilePath(const QString& baseName, const QString& ending) {
  return core::FindFileNoCase(core::WithTrailingSlash(core::WorkingFolders().SysFolder),
                              baseName + core::GetCompanySysSuffix() + ending);
}

QList<QString> ArchiveFilePaths(const QString& baseName) {
  return {ArchiveFilePath(baseName, QStringLiteral(".A1K")), ArchiveFilePath(baseName, QStringLiteral(".A1R")),
          ArchiveFilePath(baseName, QStringLiteral(".NCD")), ArchiveFilePath(baseName, QStringLiteral(".DAT")),
          StationArchiveFilePath(baseName, QStringLiteral("_m.Dat"))};
}

bool ArchiveExists(const QString& baseName) {
  for (const QString& path : ArchiveFilePaths(baseName))
    if (QFileInfo::exists(path)) return true;
  return false;
}

bool MoveArchiveFiles(const QString& from, const QString& to) {
  const QList<QString> sources = ArchiveFilePaths(from);
  const QList<QString> targets = ArchiveFilePaths(to);
  QList<int> moved;
  for (int i = 0; i < sources.size(); ++i) {
    // An archive need not have every file: absent ones are skipped and stay out of the rollback
    // list.
    if (!QFileInfo::exists(sources[i])) continue;
    // An existing target stops the move instead of being overwritten. If the third file fails, the
    // first two are renamed back.
    if (QFileInfo::exists(targets[i]) || !QFile::rename(sources[i], targets[i])) {
      for (int m : moved) QFile::rename(targets[m], sources[m]);
      return false;
    }
    moved.append(i);
  }
  return true;
}

}  // namespace storage
