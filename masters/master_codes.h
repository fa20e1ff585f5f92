#pragma once
// Automatic codes of the master-record form: the next code of the archive (or of the start
// code of a consecutive run), the next internal barcode, what a run of consecutive elements
// asks for and the article quantity fields emptied when an article is copied.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace masters {

// The next code, left-padded with "0" to the code width; from the start-code box (which then
// steps on) unless fromArchive.
QString NextMasterCode(bool fromArchive);
// Code and barcode into their fields, as the archive's options ask.
void AssignAutomaticCodes(bool fromArchive);
// The next automatic barcode into its field, taken from the archive's shared counter (saved at
// once, so no other window or station shows it too).
bool AssignNextBarcode();
// "Assegna Nuovo Codice": asks, then assigns the code from the archive under the insertion lock,
// which the record's window keeps until it closes; true when assigned.
bool AssignNewCodeCommand();
// "Inserisci" on the form's "Parametri" page: count elements that differ only in their code.
struct ConsecutiveInsertion {
  bool run = false;
  int count = 1;
  bool useStartCode = false;      // "Utilizza il codice" (from MasterRecords().StartCode)
  bool addCodeToName = false;     // "Codice"
  bool addBarcodeToName = false;  // "C. a barre"
};
// The article quantity, cost and sale fields emptied (fields the archive lacks are skipped).
void ClearArticleQuantityFields(storage::PArchivio archive, QStringList& fieldValues);

}  // namespace masters
