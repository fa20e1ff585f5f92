// The parameter and data files of the text imports.
#include "exchange/text_import_files.h"

#include <QDir>
#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace exchange {

// Lets the user pick the parameter file and the data file of a text import. Each chooser opens a
// dialog in a folder worked out from the current file, then takes the choice from the shared
// FileDialogs() state, which has to be read right after the dialog. A parameter file passes
// through ParameterFileNameOf, which forces the extension and may drop the folder; a data file
// keeps its name as chosen.
QString ParameterFileNameOf(const QString& chosen, const QString& extension, bool withFolder) {
  if (core::IsBlank(chosen)) return {};
  const QString named = core::ReplaceExtension(chosen, extension);
  return withFolder ? named : core::FileNameOfPath(named);
}

QString ChooseImportParameterFile(const QString& current, const QString& extension, bool withFolder) {
  const QString folder = core::FolderOfFileOrDefault(core::WorkingFolders().DocumentsFolder.path(), current);
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("File Parametri"), core::FileNameOfPath(current), folder,
                                      extension, QStringLiteral("File Parametri|*.") + extension))
    return {};
  return ParameterFileNameOf(core::FileDialogs().ChosenFileName, extension, withFolder);
}

QString ChooseImportDataFile(const QString& current) {
  // The current file's folder is used only if it still exists, even when the file itself is gone.
  const QString folder = core::IsFilled(current) && QFileInfo(current).absoluteDir().exists()
                             ? QFileInfo(current).absolutePath()
                             : core::WorkingFolders().ArchivesFolder.path();
  if (!core::ChooseFileToOpenFiltered(
          QStringLiteral("Archivio da importare"), core::FileNameOfPath(current), folder, QString(),
          QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*")))
    return {};
  return core::FileDialogs().ChosenFileName;
}

}  // namespace exchange
