// The hint on the program's folder shown before an update.
#include "core/update_folder_hint.h"

#include "core/messages.h"
#include "core/parameter_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"

namespace core {

QString DefaultProgramFolder() { return QStringLiteral("/opt/brisoval/"); }

bool UpdateFolderHintNeeded(const QString& programFolder, const QString& expectedFolder) {
  // The added slash lets an expected "/opt/brisoval" match a program folder "/OPT/Brisoval/"; both
  // comparisons must differ before the hint is needed.
  return programFolder.compare(expectedFolder, Qt::CaseInsensitive) != 0 &&
         programFolder.compare(expectedFolder + QLatin1Char('/'), Qt::CaseInsensitive) != 0;
}

void ShowUpdateFolderHint(const QString& expectedFolder) {
  // Done ahead of the folder check, so the copy is attempted even when the early return below
  // skips the warning.
  BackupProgramExecutable();
  const QString programFolder = WorkingFolders().ProgramFolder;
  if (!UpdateFolderHintNeeded(programFolder, expectedFolder)) return;
  ShowTranslatedWarning(QStringLiteral("Selezionare la seguente cartella durante l’aggiornamento: ") + programFolder +
                        QStringLiteral("\r\noppure fare clic con il tasto destro del mouse e incollare il percorso"));
  // Reached only after the warning; a port that keeps UiPort's empty setClipboardText leaves the
  // clipboard as it was.
  Ui().setClipboardText(programFolder);
}

}  // namespace core
