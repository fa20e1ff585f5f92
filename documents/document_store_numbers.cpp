// Internal and printed numbers of the documents of one kind, year and series.
#include "documents/document_store_numbers.h"

#include <QFile>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/workstation.h"
#include "documents/document_choice.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_state.h"
#include "documents/document_store_files.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"

namespace documents {

// A document's number is also the position of its key record, so the search reads record `number`
// first and moves up one at a time. It stops at the first record that is not live or cannot be
// read, or at the end of the file: with 10 records and 7 to 9 live, 7 gives 10, a number with no
// record yet.
int FirstFreeDocumentNumberFrom(QFile& keyFile, int number) {
  FILEKEY_TESTFATT2f stored;
  const qint64 count = RecordCountOf(keyFile, kKeyRecordSize);
  // The order of the tests matters: the range is checked before the read, and `stored` is looked
  // at only after a successful read.
  while (number < count && ReadDocumentKeyRecord(keyFile, number, stored) && stored.REC.NOMECLIFATT >= 0 &&
         IsLiveState(stored.STATO1))
    ++number;
  return number;
}

bool GetNextDocumentNumber() {
  int next = 0;
  if (!NextDocumentNumberOf(CurrentDocumentRef(), next)) return false;
  Doc().CurrentDocNumber = next;
  return true;
}

bool NextDocumentNumberOf(const DocumentRef& files, int& next) {
  // The lock covers both the last number and the key scan, but ends on return. The number is
  // therefore not reserved, and RenumberIfTakenOf has to look again for a new document.
  const core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Read);
  if (!lock) return false;
  next = ReadLastDocumentNumberOf(files) + 1;
  // A last-number file lost or behind the key file (a partial restore, a copy by hand) must not
  // hand out the number of a live document: the new one would be saved over it.
  QFile keys;
  // With 7 as the last number and live records 8 and 9, next goes from 8 to 10. When the key file
  // does not open, last number + 1 stands.
  if (OpenDocumentFileAt(keys, DocumentFileNameOf(files, QStringLiteral("KEY"), false), QIODevice::ReadOnly))
    next = FirstFreeDocumentNumberFrom(keys, next);
  return true;
}

bool WriteLastDocumentNumber() { return WriteLastDocumentNumber(qMax(0, Doc().CurrentDocNumber)); }

void UpdateLastDocumentNumber() { UpdateLastDocumentNumberOf(CurrentDocumentRef()); }

void UpdateLastDocumentNumberOf(const DocumentRef& document) {
  // The write lock spans the comparison and the write, so that another station cannot store a
  // higher number in between.
  const core::LockSlotGuard lock = HoldDocumentFilesOf(document, core::SlotUse::Write);
  if (!lock) return;
  // The stored number only rises here: with 12 stored, saving document 12 or an older one changes
  // nothing, while 13 or 20 is written.
  if (document.number >= ReadLastDocumentNumberOf(document) + 1)
    WriteLastDocumentNumberOf(document, qMax(0, document.number));
}

// With the flag 5 gives 4 and 1 stays 1; without it the number passes unchanged, zero and
// negatives included.
int ComputeLastUsedNumber(int number, bool flag) { return flag ? qMax(1, number - 1) : number; }

bool RenumberIfTaken(bool lock) {
  // The check works on a copy, so the number found must be put back into the editing session
  // afterwards.
  DocumentRef document = CurrentDocumentRef();
  const bool stayed = RenumberIfTakenOf(document, lock);
  Doc().CurrentDocNumber = document.number;
  return stayed;
}

bool RenumberIfTakenOf(DocumentRef& document, bool lock) {
  if (!core::WS().MultiUserMode) return true;
  const int old = document.number;
  {
    // With lock false the caller must already hold the lock of these files.
    const core::LockSlotGuard held =
        lock ? HoldDocumentFilesOf(document, core::SlotUse::Read) : core::LockSlotGuard::HeldByCaller();
    // A refused lock also returns true: the result says that the number was not changed, not that
    // it was found free.
    if (!held) return true;
    QFile file;
    if (OpenDocumentFileAt(file, DocumentFileNameOf(document, QStringLiteral("KEY"), false), QIODevice::ReadOnly))
      document.number = FirstFreeDocumentNumberFrom(file, old);
  }
  if (document.number == old) return true;
  // The block above has ended, so a lock taken here is already released and other stations do not
  // wait while the message is open.
  core::ShowWarning(QStringLiteral("Documento esistente. E' stato modificato il numero del nuovo documento da ") +
                    core::FormatInteger(old) + QStringLiteral(" a ") + core::FormatInteger(document.number));
  return false;
}

void AssignDefaultDocumentNumber() {
  const DocumentState& d = Doc();
  AssignDefaultDocumentNumberOf(DocHeader(), d.CurrentDocNumber, d.CurrentDocYear, DocParams());
}

void AssignDefaultDocumentNumberOf(Rec_TestFatt2v& h, qint32 number, int year, const DocumentParameters& p) {
  // The printed number is the internal one shifted by the kind's offset: internal 5 with an offset
  // of 100 prints as 105.
  h.NUM_FATT = number + p.DocNumberAdjustment;
  h.ALFN_FATT2 = h.NUM_FATT == 0 ? QStringLiteral("00") : FormatNumberWithLeadingZero(h.NUM_FATT);
  const QString suffix = p.DocNumberSuffix.trimmed();
  if (!p.DocAlphanumericNumber || suffix.isEmpty()) return;
  // The two year patterns are replaced by a slash and the year of the document's files, in full or
  // as two digits, whatever their case. Another suffix, such as "/B", is appended as it is.
  if (suffix.compare(QStringLiteral("/aaaa"), Qt::CaseInsensitive) == 0)
    h.ALFN_FATT2 += QLatin1Char('/') + core::FormatYear(year);
  else if (suffix.compare(QStringLiteral("/aa"), Qt::CaseInsensitive) == 0)
    h.ALFN_FATT2 += QLatin1Char('/') + TwoDigitYearText(year);
  else
    h.ALFN_FATT2 += suffix;
}

void InitDocumentNumber() {
  const DocumentState& d = Doc();
  InitDocumentNumberOf(DocParams(), DocHeader(), d.CurrentDocNumber, d.CurrentDocYear);
}

void InitDocumentNumberOf(const DocumentParameters& p, Rec_TestFatt2v& h, qint32 number, int year) {
  if (p.DocInitNumberOnEntry) {
    AssignDefaultDocumentNumberOf(h, number, year, p);
    return;
  }
  // Number 0 with an empty text marks a number not yet assigned; AssignDefaultDocumentNumberOf
  // would write "00" for a zero.
  h.NUM_FATT = 0;
  h.ALFN_FATT2.clear();
}

void CheckNumberingGaps(int n) {
  if (n <= 0) return;
  QFile file;
  if (!OpenDocumentFileForRead(file, QStringLiteral("KEY"), false)) return;
  const qint64 count = RecordCountOf(file, kKeyRecordSize);
  if (count < 3) return;
  qint64 missing = 0;
  // Record 0 belongs to no document, so a file of 8 records ends at document 7. Asked up to 10,
  // the first missing number is 8, the count itself.
  if (count <= n) {
    missing = count;
  } else {
    FILEKEY_TESTFATT2f stored;
    // `missing` is both the result and the stop condition, so the lowest gap is reported. A record
    // that cannot be read is passed over.
    for (qint64 r = 1; r <= n && missing == 0; ++r)
      if (ReadDocumentKeyRecord(file, r, stored) && stored.REC.NOMECLIFATT <= 0) missing = r;
  }
  file.close();
  if (missing == 0) return;
  bool showAgain = true;
  core::ShowDismissableWarning(QStringLiteral("Manca il documento N. ") + core::FormatInteger(missing), showAgain);
  if (showAgain) return;
  // The option is switched off in the kind's parameter file, reloaded first.
  const QString fileName = GetDocumentParametersFileName(Doc().CurrentDocKind);
  LoadDocumentParameters(fileName);
  DocParams().DocCheckNumberingGaps = false;
  SaveDocumentParameters(fileName);
}

int LastUsedDocumentNumber(int kind, int series, int year) {
  MakeDocumentCurrent(kind, series, year, Doc().CurrentDocNumber);
  return LastUsedDocumentNumberOf(CurrentDocumentRef());
}

int LastUsedDocumentNumberOf(const DocumentRef& files) {
  const core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Read);
  // 0 means either that no number was used or that the lock was refused; the caller cannot tell
  // the two apart.
  return lock ? qMax(0, ReadLastDocumentNumberOf(files)) : 0;
}

}  // namespace documents
