// Where the shipped data files are looked for.
#include "core/shipped_files.h"

#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/state.h"
#include "core/working_folders.h"

namespace core {

QString ShippedFilesState::DefaultSourceDataFolder() { return QStringLiteral(BRISOVAL_SOURCE_DATA_DIR); }

ShippedFilesState& ShippedFiles() { return StateOf<ShippedFilesState>(); }

QStringList ShippedDataFolders() {
  const WorkingFoldersState& wf = WorkingFolders();
  QStringList folders;
  for (const QString& folder :
       {wf.OthersFolder, wf.ProgramFolder.isEmpty() ? QString() : wf.ProgramFolder + QStringLiteral("data/"),
        ShippedFiles().SourceDataFolder})
    if (!folder.isEmpty()) folders.append(WithTrailingSlash(folder));
  return folders;
}

QString FindShippedFile(const QString& relative) {
  for (const QString& folder : ShippedDataFolders())
    if (QFileInfo::exists(folder + relative)) return folder + relative;
  return {};
}

namespace shipped_files {

// The file in the subfolder ("Help/", or "" for the program's own folder) of each place searched:
// the user's own in "Altri/", the program folder (where an installation keeps it), then the
// shipped data; when none holds it, the place in the program folder.
QString FindInProgramPlaces(const QString& sub, const QString& relative) {
  const QString programFolder = WorkingFolders().ProgramFolder;
  QStringList folders = ShippedDataFolders();
  if (!programFolder.isEmpty()) folders.insert(WorkingFolders().OthersFolder.isEmpty() ? 0 : 1, programFolder);
  for (const QString& base : folders) {
    const QString path = ResolvePathNoCase(base + sub, relative);
    if (QFileInfo::exists(path)) return path;
  }
  return ResolvePathNoCase(programFolder + sub, relative);
}

}  // namespace shipped_files

QString FindHelpFolderFile(const QString& folder, const QString& relative) {
  return shipped_files::FindInProgramPlaces(folder + QLatin1Char('/'), relative);
}

QString UserHelpFolderFile(const QString& folder, const QString& relative) {
  const QString others = WorkingFolders().OthersFolder;
  if (others.isEmpty()) return {};
  return ResolvePathNoCase(WithTrailingSlash(others) + folder + QLatin1Char('/'), relative);
}

QString FindProgramFolderFile(const QString& name) { return shipped_files::FindInProgramPlaces(QString(), name); }

}  // namespace core
