// Copy and paste of a whole master record through the exchange folder.
#include "masters/master_clipboard.h"

#include <QFile>

#include "core/char_filters.h"
#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "masters/master_codes.h"
#include "masters/master_records.h"
#include "storage/automatic_codes.h"
#include "storage/field_access.h"

namespace masters {

namespace master_clipboard {

// Values are tied to fields only by line position, so a paste is right only when both archives
// order their fields alike. Copy and paste work on the caller's list, while the step after a paste
// changes the open form's own values.
bool CanComputeBarcode(storage::PArchivio a) {
  // A local copy, so a step made to it is not written back to UltimoCodBar.
  double number = a->DAT.UltimoCodBar;
  return storage::NextAutomaticBarcode(a, number);
}

}  // namespace master_clipboard

using master_clipboard::CanComputeBarcode;

QString MasterClipboardFile() { return core::GetExchangeFolderFile(QStringLiteral("AppuntiAnagrafica.txt")); }

bool CopyMasterElement(const QStringList& fieldValues) {
  QStringList lines;
  // A line break inside a value would shift every later value to the wrong field; a blank value
  // still takes its line.
  for (const QString& value : fieldValues) lines.append(core::RemoveControlChars(value).trimmed());
  const QString path = MasterClipboardFile();
  if (core::WriteTextLines(path, lines)) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaInAppunti"));
  core::ShowError(QStringLiteral("Copia non riuscita: impossibile scrivere ") + path);
  return false;
}

bool PasteMasterElement(storage::PArchivio a, QStringList& fieldValues) {
  QStringList lines;
  if (!core::ReadTextLines(MasterClipboardFile(), lines)) {
    core::SetIOResult(core::IOReadFault);
    core::CheckReadIOResult(QStringLiteral("CaricaDaAppunti"));
    return false;
  }
  // With 3 lines and 10 fields, fields 1 to 3 are replaced; an empty line clears its field.
  for (int i = 0; i < lines.size() && i < fieldValues.size() && i < a->Arita; ++i)
    fieldValues[i] = lines[i].trimmed().left(a->DatiCampi[i + 1].LunghCampo);
  return true;
}

void AfterMasterPaste(bool checkFields, bool clearQuantities) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  // The command asks for itself; a No keeps the pasted code and the barcode step still follows.
  if (checkFields && a->DAT.InserCodAutoOk && storage::IsFieldNumberValid(a->DAT.NUMC_CODICE_AUT, a->Arita))
    AssignNewCodeCommand();
  // The question comes last, so it appears only when a next barcode can be computed.
  if (checkFields && storage::IsArticleTypeArchive(a) && a->DAT.InsCodBarAutoOk && CanComputeBarcode(a) &&
      core::AskYesNo(QStringLiteral("Confermi variazione Codice a Barre")))
    AssignNextBarcode();
  if (clearQuantities && storage::IsArticleTypeArchive(a)) ClearArticleQuantityFields(a, f.FieldValues);
}

}  // namespace masters
