#pragma once
// Copy and paste of a whole master record between forms and stations: "AppuntiAnagrafica.txt"
// in the exchange folder, one line per field of the archive in field order.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace masters {

QString MasterClipboardFile();
// "Copia in Appunti": the values (field n at n - 1) trimmed and without control characters.
// False, with the error shown, when the file could not be written whole.
bool CopyMasterElement(const QStringList& fieldValues);
// "Incolla da Appunti": line i of the file becomes field i, trimmed and cut to the field's
// length; fields past the file's end keep their values. False when the file cannot be read.
bool PasteMasterElement(storage::PArchivio archive, QStringList& fieldValues);
// What follows a paste into the form: with "Attiva il controllo dei campi" the new code is
// asked for and, for articles with automatic barcodes, the next barcode; with "Azzera i campi
// Q.tà nella copia" the article's quantity fields are emptied.
void AfterMasterPaste(bool checkFields, bool clearQuantities);

}  // namespace masters
