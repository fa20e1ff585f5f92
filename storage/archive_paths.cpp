// Folders and names of the files of an archive.
#include "storage/archive_paths.h"

#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/working_folders.h"

namespace storage {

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

}  // namespace storage
