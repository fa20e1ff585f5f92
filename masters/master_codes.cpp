// Automatic codes of the master-record form.
#include "masters/master_codes.h"

#include "core/messages.h"
#include "masters/master_form_state.h"
#include "masters/master_insertion_lock.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/automatic_codes.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace masters {

namespace master_codes {

// The predefined quantity, cost and sale fields of an article emptied by a copy.
constexpr int kQuantityFields[] = {21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                   34, 35, 36, 37, 38, 39, 40, 41, 46, 47, 49, 52};

// The archive's next code into the code field, remembered so that the save checks it is still
// free.
void TakeCodeFromArchive(MasterRecordsState& f) {
  const QString code = NextMasterCode(true);
  SetMasterFieldValue(f.FormArchive->DAT.NUMC_CODICE_AUT, code);
  f.TakenCode = code;
}

}  // namespace master_codes

QString NextMasterCode(bool fromArchive) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  const int field = a->DAT.NUMC_CODICE_AUT;
  int width = a->DAT.LUNG_CODICE_AUT;
  if (storage::IsFieldNumberValid(field, a->Arita)) width = qMin(width, a->DatiCampi[field].LunghCampo);
  qint64 number = 0;
  if (fromArchive) {
    number = qint64(storage::NextAutomaticNumber(a, width));
  } else {
    number = f.StartCode;
    f.StartCode += 1;
  }
  return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

void AssignAutomaticCodes(bool fromArchive) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a->DAT.InserCodAutoOk && storage::IsFieldNumberValid(a->DAT.NUMC_CODICE_AUT, a->Arita)) {
    if (fromArchive)
      master_codes::TakeCodeFromArchive(f);
    else
      SetMasterFieldValue(a->DAT.NUMC_CODICE_AUT, NextMasterCode(false));
  }
  if (a->DAT.InsCodBarAutoOk) AssignNextBarcode();
}

bool AssignNextBarcode() {
  storage::PArchivio a = MasterRecords().FormArchive;
  // Stepped and saved under the counter's lock, as the variants window does: a barcode shown in
  // one window is never shown in another station's.
  double number = 0;
  if (!storage::TakeAutomaticBarcode(a, number)) return false;
  SetMasterFieldValue(a->DAT.NumCCodBarAuto, QString::number(qint64(number)));
  return true;
}

bool AssignNewCodeCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  QString question = QStringLiteral("Confermi variazione Codice");
  if (storage::IsArticleTypeArchive(a)) question += QStringLiteral(" Articolo");
  if (!core::AskYesNo(question)) return false;
  // The code is an insertion's: taken under the lock "Nuovo" holds, kept until the window closes.
  MasterInsertionHold insertion(a);
  if (!insertion.take()) return false;
  if (storage::IsFieldNumberValid(a->DAT.NUMC_CODICE_AUT, a->Arita)) master_codes::TakeCodeFromArchive(f);
  f.Modified = true;
  return true;
}

void ClearArticleQuantityFields(storage::PArchivio archive, QStringList& fieldValues) {
  for (int predefined : master_codes::kQuantityFields) {
    const int field = storage::GetPredefinedFieldNumber(archive, predefined);
    if (field >= 1 && field <= fieldValues.size()) fieldValues[field - 1].clear();
  }
}

}  // namespace masters
