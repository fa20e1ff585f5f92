#pragma once
// Where the files of an archive lie: the archives folder for the shared files (record file,
// schema, default names, shared options), this workstation's Sys folder for its own files
// (field activation, local options); names found without regard to case.
#include <QList>
#include <QString>

namespace storage {

// The archives folder, resolved and ending with "/".
QString ArchivesFolderPath();
// ArchivesFolder + baseName + ending (".A1R", ".A1K", ".NCD", ".DAT").
QString ArchiveFilePath(const QString& baseName, const QString& ending);
// Sys folder + baseName + company suffix + ending ("_c.Dat", "_m.Dat").
QString StationArchiveFilePath(const QString& baseName, const QString& ending);
// Every file of an archive, in the order they move: schema, records, default names, shared
// options (archives folder) and the workstation's options (Sys folder).
QList<QString> ArchiveFilePaths(const QString& baseName);
// Some file of the archive exists.
bool ArchiveExists(const QString& baseName);
// Moves each existing file of from to the same ending of to; on a failure the files already
// moved go back. False when anything could not be moved.
bool MoveArchiveFiles(const QString& from, const QString& to);

}  // namespace storage
