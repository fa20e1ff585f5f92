#pragma once
// The historical archive of the files made for or received with documents (exports, PDFs,
// electronic invoices): a subfolder beside each file into which it is moved out of the way;
// and the deletion of a file after its lines were imported.
#include <QString>

namespace documents {

// The subfolder name for a kind, by the system choice "Sottocartella Archivio Storico"; kind 0 (a
// file of no document) is the single "Archivio Storico".
QString GetHistoricalArchiveFolderName(int kind);
// Copies the file into the historical subfolder of the kind, in the file's own folder (created
// when missing), replacing a copy of that name; with deleteSource the source is deleted only when
// this copy was written whole. True when the copy was written.
bool MoveFileToHistoricalArchiveOf(int kind, const QString& fileName, bool deleteSource);
// Deletes an imported file by the import setting "Cancellare il file dopo l’importazione":
// 0 keeps it, 1 deletes it, 2 deletes it after asking. True when the file was deleted.
bool DeleteImportedFile(const QString& fileName);

}  // namespace documents
