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

QString FindHelpFolderFile(const QString& folder, const QString& relative) {
  const QString programFolder = WorkingFolders().ProgramFolder;
  QStringList folders = ShippedDataFolders();
  // The program's own help folder (the place an installation keeps it) right after the user's.
  if (!programFolder.isEmpty()) folders.insert(WorkingFolders().OthersFolder.isEmpty() ? 0 : 1, programFolder);
  const QString sub = folder + QLatin1Char('/');
  for (const QString& base : folders) {
    const QString path = ResolvePathNoCase(base + sub, relative);
    if (QFileInfo::exists(path)) return path;
  }
  return ResolvePathNoCase(programFolder + sub, relative);
}

}  // namespace core
