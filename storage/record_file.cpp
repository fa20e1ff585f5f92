// The record file of an archive: opened for the length of one operation under the archive's
// lock slot, records reached by position, appended at the end, rewritten in place and deleted
// by marking. Every seek, read or write is checked: a failure closes the file, releases the
// slot, tells the user and is returned, so nothing is reported as written that was not.
#include "storage/record_file.h"

#include <QFile>
#include <unordered_map>

#include "core/date_text.h"
#include "core/file_change_journal.h"
#include "core/file_lookup.h"
#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/record_write.h"
#include "core/reference_date.h"
#include "core/text_utils.h"
#include "core/workstation.h"
#include "core/write_opening.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_formulas.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_layout.h"

namespace storage {

namespace record_file_detail {

constexpr int kBlankSaveLimit = 30000;

// Ends the open state after a failure: the file is closed and the slot released whatever the
// nesting, so no error path leaves the archive locked for the other workstations.
void AbortArchiveFile(PArchivio a) {
  if (a->file) {
    a->file->close();
    a->file.reset();
  }
  a->lock.release();
  a->NUM_APRI = 0;
}

void ReportFailure(PArchivio a, bool writing, const QString& label) {
  const int code = core::RecordIOResult(*a->file);
  if (writing)
    core::CheckWriteIOResult(label);
  else
    core::CheckReadIOResult(label);
  Q_UNUSED(code);
  AbortArchiveFile(a);
  core::ShowTranslatedErrorWithDetail(writing ? QStringLiteral("Errore di scrittura nell'archivio ")
                                              : QStringLiteral("Errore di lettura dell'archivio "),
                                      a->NOME_ARCH7);
}

const RecordClass* OpenClass(PArchivio a) {
  if (a == nullptr || a->NUM_APRI <= 0 || !a->file || !a->file->isOpen()) return nullptr;
  return FindRecordClass(a->TP_ARC);
}

qint64 CountOf(PArchivio a, const RecordClass& cls) { return a->file->size() / cls.recordSize; }

bool ReadBytes(PArchivio a, const RecordClass& cls, qint64 position, QByteArray& bytes) {
  if (!a->file->seek(position * cls.recordSize)) {
    ReportFailure(a, false, QStringLiteral("SeekArchivio"));
    return false;
  }
  bytes = a->file->read(cls.recordSize);
  if (bytes.size() != cls.recordSize) {
    ReportFailure(a, false, QStringLiteral("LeggiArchivio"));
    return false;
  }
  return true;
}

bool WriteBytes(PArchivio a, const RecordClass& cls, qint64 position, const QByteArray& bytes) {
  // A posting run in progress keeps the record as it was, to put it back if the run stops.
  if (!core::NoteFileRegion(a->file->fileName(), position * cls.recordSize, bytes.size())) {
    ReportFailure(a, true, QStringLiteral("ScriviArchivio"));
    return false;
  }
  // Whole or not at all: a record rewritten in the middle of the file is never left torn.
  if (!core::WriteRecordWhole(*a->file, position * cls.recordSize, bytes)) {
    ReportFailure(a, true, QStringLiteral("ScriviArchivio"));
    return false;
  }
  return true;
}

// The position of each live record of the open file by its code, read in one pass; false after
// a read failure (reported).
bool ReadLivePositions(PArchivio a, const RecordClass& cls, std::unordered_map<int, int>& positionOf) {
  const qint64 n = CountOf(a, cls);
  if (!a->file->seek(0)) {
    ReportFailure(a, false, QStringLiteral("SeekArchivio"));
    return false;
  }
  const QByteArray all = a->file->read(n * cls.recordSize);
  if (all.size() != n * cls.recordSize) {
    ReportFailure(a, false, QStringLiteral("LeggiArchivio"));
    return false;
  }
  positionOf.reserve(std::size_t(n));
  for (qint64 i = 0; i < n; ++i) {
    const char* rec = all.constData() + i * cls.recordSize;
    if (rec[kStatusOffset] != kDeletedStatus) positionOf.try_emplace(DecodeRecordCode(rec), int(i));
  }
  return true;
}

// Another workstation may have compacted the file since the list was loaded: the positions of
// the elements are read again from the file (the elements stay, so callers keep their
// pointers). False when the element's record is no longer in the file.
bool ReloadElementPositions(PArchivio a, const RecordClass& cls, PuntElem element) {
  std::unordered_map<int, int> positionOf;
  if (!ReadLivePositions(a, cls, positionOf)) return false;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    auto it = positionOf.find(e->CodiceInt);
    if (it != positionOf.end()) e->NUM_REC = it->second;
  }
  if (positionOf.count(element->CodiceInt) == 0) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Elemento non più presente nell'archivio "), a->NOME_ARCH7);
    return false;
  }
  return true;
}

// The element's record is the live one at NUM_REC: its stored code is the element's. A record
// marked deleted is never the element, whatever code it keeps: another station deleted it
// (a bulk deletion takes no element lock), and a rewrite would bring it back.
bool EnsureElementPosition(PArchivio a, PuntElem element) {
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr) return false;
  if (element->NUM_REC >= 0 && element->NUM_REC < CountOf(a, *cls)) {
    QByteArray bytes;
    if (!ReadBytes(a, *cls, element->NUM_REC, bytes)) return false;
    if (bytes[kStatusOffset] != kDeletedStatus && DecodeRecordCode(bytes.constData()) == element->CodiceInt)
      return true;
  }
  return ReloadElementPositions(a, *cls, element);
}

QString Blanks() { return QString(kRecordTextLength, QLatin1Char(' ')); }

QString DescribeElement(PArchivio a, PuntElem e) {
  const QString first = GetElementPredefinedField(a, e, kMainField);
  return IsArticleTypeArchive(a) ? first + QStringLiteral(" / ") + GetElementPredefinedField(a, e, kArtDescription)
                                 : first;
}

}  // namespace record_file_detail

using namespace record_file_detail;

QString ArchiveRecordFilePath(const QString& baseName) { return ArchiveFilePath(baseName, QStringLiteral(".A1R")); }
QString ArchiveRecordFilePath(PArchivio a) { return ArchiveRecordFilePath(a->NOME_ARCH7); }

bool OpenArchiveFile(PArchivio a, bool showError, bool forReading) {
  a->NUM_APRI += 1;
  if (a->NUM_APRI >= 2) {
    core::LogIOError(QStringLiteral("@01 Apertura Arch"), a->NUM_APRI);
    return true;
  }
  // Released silently when the open fails below: nothing was changed.
  core::LockSlotGuard lock(GetArchiveLockId(a), forReading ? core::SlotUse::Read : core::SlotUse::Write);
  if (!lock) {
    a->NUM_APRI -= 1;
    return false;
  }
  const RecordClass* cls = FindRecordClass(a->TP_ARC);
  auto file = std::make_unique<QFile>(ArchiveRecordFilePath(a));
  // A missing record file is a failed open: creating it is the business of CreateArchiveFile.
  const bool exists = cls != nullptr && file->exists();
  const core::WriteOpening opening =
      exists ? core::OpenForWriting(*file, forReading
                                               ? QIODevice::ReadOnly
                                               : QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
             : core::WriteOpening(core::WriteOpening::Outcome::Failed);
  const bool opened = bool(opening);
  if (cls == nullptr)
    core::SetIOResult(core::IOReadFault);
  else if (!exists)
    core::SetIOResult(core::IOFileNotFound);
  else
    core::RecordIOResult(*file, opening);
  if (!core::CheckReadIOResult(QStringLiteral("ApriArchivio")) || !opened) {
    if (showError)
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Nell'apertura dell'archivio "), a->NOME_ARCH7);
    else
      core::LogIOError(QStringLiteral("@08 Apertura Arch") + a->NOME_ARCH7, a->NUM_APRI);
    lock.release();
    a->NUM_APRI -= 1;
    return false;
  }
  a->file = std::move(file);
  // A write's release tells the other workstations that the archive changed.
  lock.setNotice(forReading ? core::ReleaseNotice::Silent : core::ReleaseNotice::NotifyOthers);
  a->lock = std::move(lock);
  return true;
}

bool CloseArchiveFile(PArchivio a) {
  if (a->NUM_APRI <= 0) {
    core::LogIOError(QStringLiteral("@03 Chiusura Arch"), a->NUM_APRI);
    return true;
  }
  a->NUM_APRI -= 1;
  if (a->NUM_APRI > 0) {
    core::LogIOError(QStringLiteral("@04 Chiusura Arch"), a->NUM_APRI);
    return true;
  }
  bool ok = true;
  if (a->file) {
    ok = !a->file->isWritable() || a->file->flush();
    a->file->close();
    core::RecordIOResult(*a->file);
    ok = core::CheckReadIOResult(QStringLiteral("CHIUDI_ARC_REC")) && ok;
    a->file.reset();
  }
  // The slot is released even after a failed close: a slot left taken would block every
  // other workstation until the server restarts.
  a->lock.setNotice(core::ReleaseNotice::NotifyOthers);
  a->lock.release();
  return ok;
}

bool CreateArchiveFile(PArchivio a, const QString& baseName, int recordClass, bool closeAfter) {
  if (a->NUM_APRI > 0) {
    core::LogIOError(QStringLiteral("@02 Crea Arch"), a->NUM_APRI);
    a->NUM_APRI = 1;
    CloseArchiveFile(a);
  }
  a->NUM_APRI = closeAfter ? 0 : 1;
  core::LockSlotGuard lock;
  if (closeAfter) {
    lock = core::LockSlotGuard(GetArchiveLockId(a), core::SlotUse::Read, core::ReleaseNotice::NotifyOthers);
    if (!lock) return false;
  }
  a->NOME_ARCH7 = baseName;
  a->TP_ARC = recordClass;
  auto file = std::make_unique<QFile>(ArchiveRecordFilePath(baseName));
  const core::WriteOpening opening =
      core::OpenForWriting(*file, QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered);
  const bool opened = bool(opening);
  core::RecordIOResult(*file, opening);
  const bool ok = core::CheckWriteIOResult(QStringLiteral("CreaArchivio")) && opened;
  if (!ok) core::ShowTranslatedErrorWithDetail(QStringLiteral("Nella creazione dell'archivio "), baseName);
  if (closeAfter || !ok) {
    file->close();
    lock.release();
    a->NUM_APRI = 0;
    return ok;
  }
  a->file = std::move(file);  // the caller holds the slot and hands it to the archive
  return true;
}

ArchiveFileOpen::ArchiveFileOpen(PArchivio archive, ArchiveAccess access, OpenFailure failure) {
  if (OpenArchiveFile(archive, failure == OpenFailure::Show, access == ArchiveAccess::Read)) archive_ = archive;
}

ArchiveFileOpen ArchiveFileOpen::Created(PArchivio archive, const QString& baseName, int recordClass) {
  return ArchiveFileOpen(CreateArchiveFile(archive, baseName, recordClass, false) ? archive : nullptr);
}

ArchiveFileOpen::ArchiveFileOpen(ArchiveFileOpen&& other) noexcept : archive_(other.archive_) {
  other.archive_ = nullptr;
}

bool ArchiveFileOpen::close() {
  if (archive_ == nullptr) return true;
  PArchivio a = archive_;
  archive_ = nullptr;
  return CloseArchiveFile(a);
}

bool IsRecordLimitExceeded(qint64 count, qint64 maximum) {
  if (count <= maximum) return false;
  core::ShowError(QStringLiteral("Nel salvataggio Num=%1  Max=%2").arg(count).arg(maximum));
  return true;
}

qint64 ArchiveRecordCount(PArchivio a) {
  const RecordClass* cls = OpenClass(a);
  return cls != nullptr ? CountOf(a, *cls) : -1;
}

int AppendArchiveRecord(PArchivio a, const QString& text, int& code, bool takeCodeFromLast) {
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr) return kNoPosition;
  a->DAT.ArchModifOk = true;
  const qint64 n = CountOf(a, *cls);
  if (IsRecordLimitExceeded(n, kMaxRecordsBeforeAppend)) return kNoPosition;
  if (takeCodeFromLast && n > 0) {
    QByteArray last;
    if (!ReadBytes(a, *cls, n - 1, last)) return kNoPosition;
    const int lastCode = DecodeRecordCode(last.constData());
    if (lastCode >= code) code = lastCode + 1;
  }
  if (!WriteBytes(a, *cls, n, EncodeArchiveRecord(*cls, code, kLiveStatus, text))) return kNoPosition;
  return int(n);
}

bool UpdateArchiveRecord(PArchivio a, int position, const QString& text, int code, bool keepStoredCode) {
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr || position < 0) return false;
  if (IsRecordLimitExceeded(position, kMaxRewritePosition)) return false;
  const qint64 n = CountOf(a, *cls);
  if (position > n) return false;  // a gap would hold no record
  a->DAT.ArchModifOk = true;
  if (keepStoredCode && position < n) {
    const int stored = ReadArchiveRecordCode(a, position);
    if (!OpenClass(a)) return false;
    code = stored;
  }
  return WriteBytes(a, *cls, position, EncodeArchiveRecord(*cls, code, kLiveStatus, text));
}

bool MarkArchiveRecordDeleted(PArchivio a, int position) {
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr || position < 0 || position >= CountOf(a, *cls)) return false;
  QByteArray bytes;
  if (!ReadBytes(a, *cls, position, bytes)) return false;
  bytes[kStatusOffset] = kDeletedStatus;
  return WriteBytes(a, *cls, position, bytes);
}

bool ReadArchiveRecord(PArchivio a, int position, QString& text) {
  text.clear();
  if (position < 0) return true;
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr || position >= CountOf(a, *cls)) return false;
  QByteArray bytes;
  if (!ReadBytes(a, *cls, position, bytes)) return false;
  text = DecodeRecordText(*cls, bytes.constData());
  return true;
}

int ReadArchiveRecordCode(PArchivio a, int position) {
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr || position < 0 || position >= CountOf(a, *cls)) return -1;
  QByteArray bytes;
  if (!ReadBytes(a, *cls, position, bytes)) return -1;
  return DecodeRecordCode(bytes.constData());
}

int NextElementCode(PArchivio a) {
  if (a->MAX_NUMCOD_EL <= 0) {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) a->MAX_NUMCOD_EL = qMax(a->MAX_NUMCOD_EL, e->CodiceInt);
    a->NUM_EL_ARCH = ElementCount(a);
  }
  const qint64 m = a->MAX_NUMCOD_EL;
  const bool singleUser = !core::WS().MultiUserMode;
  if (m > kMaxElementCode - 1 || (singleUser && m > 98999999 && m >= 5LL * a->NUM_EL_ARCH)) {
    int c = 1;
    while (FindElementByCode(a->PE, c) != nullptr) ++c;
    return c;
  }
  a->MAX_NUMCOD_EL = int(m + 1);
  a->NUM_EL_ARCH += 1;
  return int(m + 1);
}

int SaveNewArchiveRecord(PArchivio a, const QString& text, int& code) {
  if (core::IsBlank(text)) S().BlankRecordSaveCount += 1;
  if (S().BlankRecordSaveCount > kBlankSaveLimit) {
    core::ShowTranslatedError(QStringLiteral("Nel salvataggio dell'anagrafica, record vuoto"));
    return kNoPosition;
  }
  ArchiveFileOpen open(a, ArchiveAccess::Write);
  if (!open) return kNoPosition;
  const int position = AppendArchiveRecord(a, text, code, core::WS().MultiUserMode);
  if (!open.close()) return kNoPosition;
  return position;
}

namespace {

// The element takes the text its record was written with; a posting run put back gives it back
// the text it had, as it gives the record back.
void TakeWrittenText(PuntElem e, const QString& text) {
  core::KeepForUndo([e, before = e->STR_ELEM.text()] { e->STR_ELEM.setText(before); });
  e->STR_ELEM.setText(text);
}

}  // namespace

bool UpdateElementInOpenArchive(PArchivio a, PuntElem e, const QString& text) {
  if (e == nullptr) {
    core::ShowError(QStringLiteral("Elemento nullo II°"));
    return false;
  }
  // Every record written runs the fields' formulas: a field computed from the stock or the
  // last cost follows the sale or the purchase that changed them.
  QString computed = text;
  ApplyFieldFormulas(a, computed);
  if (!EnsureElementPosition(a, e)) return false;
  if (!UpdateArchiveRecord(a, e->NUM_REC, computed, e->CodiceInt, true)) return false;
  TakeWrittenText(e, computed);
  return true;
}

bool ReadElementInOpenArchive(PArchivio a, PuntElem e, QString& text) {
  text.clear();
  return e != nullptr && EnsureElementPosition(a, e) && ReadArchiveRecord(a, e->NUM_REC, text);
}

bool ElementRecordRegion(PArchivio a, PuntElem e, RecordRegion& region) {
  if (e == nullptr || !EnsureElementPosition(a, e)) return false;
  const RecordClass* cls = OpenClass(a);
  if (cls == nullptr || e->NUM_REC < 0 || e->NUM_REC >= CountOf(a, *cls)) return false;
  region = {a->file->fileName(), qint64(e->NUM_REC) * cls->recordSize, cls->recordSize};
  return true;
}

bool UpdateElementRecord(PArchivio a, PuntElem e, const QString& text) {
  if (e == nullptr) {
    core::ShowError(QStringLiteral("Elemento nullo I°"));
    return false;
  }
  e->NumCodAuto = -1;
  QString computed = text;
  ApplyFieldFormulas(a, computed);
  ArchiveFileOpen open(a, ArchiveAccess::Write);
  if (!open) return false;
  const bool written = EnsureElementPosition(a, e) && UpdateArchiveRecord(a, e->NUM_REC, computed, e->CodiceInt, true);
  const bool closed = open.close();
  if (!written || !closed) return false;  // the element keeps its old text
  TakeWrittenText(e, computed);
  return true;
}

bool DeleteElementRecord(PArchivio a, PuntElem e) {
  if (e == nullptr) return false;
  ArchiveFileOpen open(a, ArchiveAccess::Write);
  if (!open) return false;
  const bool marked = EnsureElementPosition(a, e) && MarkArchiveRecordDeleted(a, e->NUM_REC);
  const bool closed = open.close();
  return marked && closed;
}

bool IsElementGone(PArchivio a, PuntElem e) {
  if (a == nullptr || e == nullptr) return false;
  ArchiveFileOpen open(a, ArchiveAccess::Read, OpenFailure::LogOnly);
  const RecordClass* cls = open ? OpenClass(a) : nullptr;
  std::unordered_map<int, int> positionOf;
  if (cls == nullptr || !ReadLivePositions(a, *cls, positionOf)) return false;
  return positionOf.count(e->CodiceInt) == 0;
}

bool ReadElementText(PArchivio a, PuntElem e, QString& text) {
  if (e == nullptr) {
    text = Blanks();
    return false;
  }
  if (!core::WS().MultiUserMode) {
    text = e->STR_ELEM.text();
    return true;
  }
  ArchiveFileOpen open(a, ArchiveAccess::Read);
  if (!open) {
    text = Blanks();
    return false;
  }
  const bool read = EnsureElementPosition(a, e) && ReadArchiveRecord(a, e->NUM_REC, text);
  open.close();
  if (!read) text = Blanks();
  return read;
}

void GetElementText(PuntElem e, QString& text) { text = e != nullptr ? e->STR_ELEM.text() : QString(); }

void SetElementText(PuntElem e, const QString& text) {
  if (e != nullptr) e->STR_ELEM.setText(text);
}

void InitRecordText(QString& text, bool blank) { text = blank ? Blanks() : QString(); }

bool RepairDuplicateCodes(PArchivio a) {
  std::unordered_map<int, ELEM*> firstWithCode;
  firstWithCode.reserve(std::size_t(ElementCount(a)) * 2);
  bool found = false;
  for (ELEM* f = a->PE; f != nullptr; f = f->Psucc) {
    auto [it, added] = firstWithCode.try_emplace(f->CodiceInt, f);
    if (added) continue;
    ELEM* e = it->second;
    if (!found) {
      core::LogArchiveError(QStringLiteral("***** Errori su archivio ") + GetArchiveDisplayName(a) +
                            QStringLiteral(" rilevati il ") +
                            core::DateText(core::TodayDay(), core::TodayMonth(), core::TodayYear()));
      found = true;
    }
    // The pair is logged as changed only once its record holds the new code: a rewrite the disk
    // refuses leaves the pair found, for the next check.
    const QString pair = DescribeElement(a, e) + QStringLiteral("  =  ") + DescribeElement(a, f);
    bool changed = false;
    ArchiveFileOpen open(a, ArchiveAccess::Write);
    QString text;
    if (open && EnsureElementPosition(a, f) && ReadArchiveRecord(a, f->NUM_REC, text)) {
      const int code = NextElementCode(a);
      changed = UpdateArchiveRecord(a, f->NUM_REC, text, code, false);
      if (changed) SetElementCode(f, code);
    }
    core::LogArchiveError(pair + (changed ? QStringLiteral(" (modificato)") : QStringLiteral(" (non modificato)")));
  }
  return found;
}

}  // namespace storage
