#pragma once
// "Apri Cartella" of the master-record form: the folder of the files archived for an element,
// either named in its "Percorso cartella" field or one per element under "File_Archiviati".
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace masters {

// The folder of the element with these values under the archives folder ("File_Archiviati/"
// + the archive's own folder + the element's subfolder), for the archive's folder rule 0, 2, 3.
QString ArchivedFilesFolder(storage::PArchivio archive, const QStringList& fieldValues, int internalCode);
// The command on the form's element: rule 1 opens (or first asks for) the folder of the
// "Percorso cartella" field; the other rules create the element's folder when missing and open it.
void OpenMasterFolderCommand();
// The hint of the command.
QString MasterFolderHint(storage::PArchivio archive);

}  // namespace masters
