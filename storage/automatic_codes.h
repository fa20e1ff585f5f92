#pragma once
// Automatic codes of new elements: the next numeric code (one more than the highest number
// the elements' code fields begin with) and the next automatic EAN barcode. The last barcode
// issued is kept in the archive's shared options; it is taken under an OS lock of the
// archive's counter lock file, re-read, stepped and saved inside the lock, so two stations
// never issue the same barcode.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

// Adds 1 until the number is a valid EAN number, at most 100 tries; then one more 1 and stop.
void StepToValidBarcode(double& number);
// The next barcode after number (the archive's UltimoCodBar): false unless the archive issues
// automatic barcodes into a valid field and number lies in the 8- or 13-digit range; in
// multi-user mode the shared options are read again first. True when the number reached is
// a valid EAN code.
bool NextAutomaticBarcode(PArchivio archive, double& number);
// Issues the next automatic barcode: under the lock, re-reads the shared options, steps
// UltimoCodBar with NextAutomaticBarcode and saves the options; barcode receives it. False
// (nothing issued, nothing saved) when the lock, the step or the save failed.
bool TakeAutomaticBarcode(PArchivio archive, double& barcode);
// The same lock, re-read and save for the barcodes written in series by the quick
// modification: UltimoCodBar stepped to the next valid EAN number, whatever the archive's
// automatic-barcode option.
bool TakeSeriesBarcode(PArchivio archive, double& barcode);
// One more than the highest automatic number of the elements (0 without a code field). In
// multi-user mode the codes are those of the record file as it stands, which holds what other
// stations saved since the list was loaded (the list's, when the file cannot be read): a caller
// that holds the archive's insertion lock gets a code no station has saved.
double NextAutomaticNumber(PArchivio archive, int maximumDigits);
// Whether an element other than `own` (none for a new element) holds `code` in the automatic
// code field; in multi-user mode as the record file stands, with what other stations saved.
bool AutomaticCodeTaken(PArchivio archive, const QString& code, PuntElem own);

// The lock file that guards the archive's counters: ArchivesFolder + name + ".LCK".
QString CounterLockFilePath(PArchivio archive);

}  // namespace storage
