// Automatic numeric codes and automatic EAN barcodes of new elements.
#include "storage/automatic_codes.h"

#include <QFile>
#include <functional>

#include "core/control_file.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/workstation.h"
#include "storage/archive_options.h"
#include "storage/archive_paths.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace automatic_codes_detail {

constexpr int kBarcodeTries = 100;

bool InBarcodeRange(double n) {
  return (n >= 10000000.0 && n < 99999999.0) || (n >= 1000000000000.0 && n < 9999999999999.0);
}

bool IssuesBarcodes(PArchivio archive) {
  return archive != nullptr && archive->DAT.InsCodBarAutoOk &&
         IsFieldNumberValid(archive->DAT.NumCCodBarAuto, archive->Arita);
}

// The shared options read again, when the file is there (a missing one would reset them).
void ReloadSharedOptions(PArchivio archive) {
  if (QFile::exists(SharedOptionsFilePath(archive))) LoadArchiveSharedOptions(archive);
}

}  // namespace automatic_codes_detail

using namespace automatic_codes_detail;

void StepToValidBarcode(double& number) {
  for (int i = 0; i < kBarcodeTries; ++i) {
    number += 1;
    if (IsValidEanNumber(number)) return;
  }
  number += 1;
}

bool NextAutomaticBarcode(PArchivio archive, double& number) {
  if (!IssuesBarcodes(archive) || !InBarcodeRange(number)) return false;
  if (core::WS().MultiUserMode) {
    // Continue from the last barcode any station issued.
    ReloadSharedOptions(archive);
    number = archive->DAT.UltimoCodBar;
    if (!IssuesBarcodes(archive) || !InBarcodeRange(number)) return false;
  }
  StepToValidBarcode(number);
  return IsValidEanNumber(number);
}

QString CounterLockFilePath(PArchivio archive) { return ArchiveFilePath(archive->NOME_ARCH7, QStringLiteral(".LCK")); }

namespace automatic_codes_detail {

// The read, the step and the write of the last barcode under one OS lock: no other station
// can read the same last barcode in between.
bool TakeBarcodeUnderLock(PArchivio archive, double& barcode, bool (*step)(PArchivio, double&)) {
  if (archive == nullptr || core::G().ProgramClosing) return false;
  const QString lockPath = CounterLockFilePath(archive);
  core::ControlFile lock(lockPath, 1, true);
  if (!lock.isOpen()) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile bloccare il file "), lockPath);
    return false;
  }
  ReloadSharedOptions(archive);
  double number = archive->DAT.UltimoCodBar;
  if (!step(archive, number)) return false;
  const double previous = archive->DAT.UltimoCodBar;
  archive->DAT.UltimoCodBar = number;
  if (!SaveArchiveSharedOptions(archive)) {
    archive->DAT.UltimoCodBar = previous;
    return false;
  }
  barcode = number;
  return true;
}

}  // namespace automatic_codes_detail

bool TakeAutomaticBarcode(PArchivio archive, double& barcode) {
  return TakeBarcodeUnderLock(archive, barcode, NextAutomaticBarcode);
}

bool TakeSeriesBarcode(PArchivio archive, double& barcode) {
  return TakeBarcodeUnderLock(archive, barcode, [](PArchivio, double& number) {
    StepToValidBarcode(number);
    return true;
  });
}

namespace automatic_codes_detail {

constexpr qint64 kChunkBytes = 1 << 20;  // the record file is read a megabyte at a time

// The number a code stands for: its leading digits, when there are 1 to limit of them; else 1.
double CodeNumber(QStringView raw, int limit) {
  qsizetype digits = 0;
  while (digits < raw.size() && raw[digits] >= QLatin1Char('0') && raw[digits] <= QLatin1Char('9')) ++digits;
  const double number = digits > 0 && digits <= limit ? raw.left(digits).toDouble() : 0;
  return number > 0 ? number : 1;
}

// Every live record of the record file as the other stations left it: its position and the
// text of `field`. False when the file could not be read (and the user is told).
bool ScanStoredCodes(PArchivio archive, int field, const std::function<void(qint64, QStringView)>& visit) {
  ArchiveFileOpen open(archive, ArchiveAccess::Read);
  if (!open) return false;
  const auto unreadable = [archive] {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Errore di lettura dell'archivio "), archive->NOME_ARCH7);
    return false;
  };
  const RecordClass* cls = FindRecordClass(archive->TP_ARC);
  if (cls == nullptr || !archive->file->seek(0)) return unreadable();
  const PieceShape shape = PieceShapeOf(*cls);
  const INF_CAMPI& f = archive->DatiCampi[field];
  const qsizetype start = f.InizioCampo - 1;
  QString code(qMax(f.LunghCampo, 0), Qt::Uninitialized);
  const qint64 perChunk = qMax<qint64>(1, kChunkBytes / cls->recordSize);
  QByteArray chunk(perChunk * cls->recordSize, Qt::Uninitialized);
  qint64 position = 0;
  for (qint64 left = archive->file->size() / cls->recordSize; left > 0;) {
    const qint64 count = qMin(perChunk, left);
    if (archive->file->read(chunk.data(), count * cls->recordSize) != count * cls->recordSize) return unreadable();
    for (qint64 i = 0; i < count; ++i, ++position) {
      char* data = chunk.data() + i * cls->recordSize;
      if (data[kStatusOffset] == kDeletedStatus) continue;
      const char* text = RecordTextStart(data);
      const qsizetype length = start < 0 ? 0 : qBound<qsizetype>(0, PiecedTextSize(shape, text) - start, code.size());
      DecodePiecedText(shape, text, start, length, code.data());
      visit(position, QStringView(code).left(length));
    }
    left -= count;
  }
  return true;
}

// The highest code number of the live records of the record file. False when the file could
// not be read.
bool HighestStoredNumber(PArchivio archive, int field, int limit, double& highest) {
  highest = 0;
  return ScanStoredCodes(archive, field,
                         [&](qint64, QStringView code) { highest = qMax(highest, CodeNumber(code, limit)); });
}

}  // namespace automatic_codes_detail

double NextAutomaticNumber(PArchivio archive, int maximumDigits) {
  if (archive == nullptr) return 0;
  const int field = archive->DAT.NUMC_CODICE_AUT;
  if (!IsFieldNumberValid(field, archive->Arita)) return 0;
  const int limit = (maximumDigits >= 2 && maximumDigits <= 8) ? maximumDigits : 12;
  double highest = 0;
  // Another station may have saved codes since this one loaded the list: the file tells.
  if (core::WS().MultiUserMode && HighestStoredNumber(archive, field, limit, highest)) return highest + 1;
  for (PuntElem e = archive->PE; e != nullptr; e = e->Psucc) {
    if (e->NumCodAuto <= 0) e->NumCodAuto = CodeNumber(GetElementRawField(archive, e, field), limit);
    if (e->NumCodAuto > highest) highest = e->NumCodAuto;
  }
  return highest + 1;
}

bool AutomaticCodeTaken(PArchivio archive, const QString& code, PuntElem own) {
  if (archive == nullptr || code.trimmed().isEmpty()) return false;
  const int field = archive->DAT.NUMC_CODICE_AUT;
  if (!IsFieldNumberValid(field, archive->Arita)) return false;
  const QString wanted = code.trimmed();
  bool taken = false;
  // Another station may have saved the code since this one loaded the list: the file tells.
  if (core::WS().MultiUserMode && ScanStoredCodes(archive, field, [&](qint64 position, QStringView stored) {
        if (own == nullptr || position != own->NUM_REC) taken = taken || stored.trimmed() == wanted;
      }))
    return taken;
  for (PuntElem e = archive->PE; e != nullptr && !taken; e = e->Psucc)
    taken = e != own && GetElementRawField(archive, e, field).trimmed() == wanted;
  return taken;
}

}  // namespace storage
