#pragma once
// The record file ".A1R" of an archive: the nested open under the archive's lock slot, the
// record operations (append, rewrite, delete mark, read) with their limits, and the element
// level saves built on them. A failure closes the file, releases the slot and is reported.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

constexpr int kMaxRecordsBeforeAppend = 2000006;  // an append is refused beyond this count
constexpr int kMaxRewritePosition = 2000003;
constexpr int kMaxElementCode = 99999999;
// The most records a record file of the program holds: the last append is made at the count
// kMaxRecordsBeforeAppend. A larger file is no archive the program wrote.
constexpr qint64 kMostRecordsWritten = qint64(kMaxRecordsBeforeAppend) + 1;
constexpr int kNoPosition = -1;  // an append or save that wrote nothing

// Path of the archive's record file (found without regard to case).
QString ArchiveRecordFilePath(PArchivio archive);
QString ArchiveRecordFilePath(const QString& baseName);

// The system's nested open and close of the record file. Code of the engine and of every
// store holds an open through ArchiveFileOpen below, never a hand-paired open and close.
bool OpenArchiveFile(PArchivio archive, bool showError, bool forReading);
bool CloseArchiveFile(PArchivio archive);

enum class ArchiveAccess { Read, Write };
enum class OpenFailure { Show, LogOnly };  // a failed open shows its error, or only logs it

// One open of the record file (with the archive's lock slot) held for one scope and closed
// on every way out. Test it before the record operations:
// `storage::ArchiveFileOpen open(a, storage::ArchiveAccess::Write); if (!open) return false;`.
class [[nodiscard]] ArchiveFileOpen {
 public:
  [[nodiscard]] ArchiveFileOpen(PArchivio archive, ArchiveAccess access, OpenFailure failure = OpenFailure::Show);
  // Creates (empties) the record file and holds it open for appends: the caller holds the
  // lock slot and hands it to the archive, whose close releases it.
  [[nodiscard]] static ArchiveFileOpen Created(PArchivio archive, const QString& baseName, int recordClass);
  ArchiveFileOpen(ArchiveFileOpen&& other) noexcept;
  ArchiveFileOpen& operator=(ArchiveFileOpen&&) = delete;
  ArchiveFileOpen(const ArchiveFileOpen&) = delete;
  ArchiveFileOpen& operator=(const ArchiveFileOpen&) = delete;
  ~ArchiveFileOpen() { close(); }

  bool held() const { return archive_ != nullptr; }
  explicit operator bool() const { return held(); }
  // Closes now; false when the close failed (the slot is released all the same).
  bool close();
  // Lets the open go without a close: a failed record operation has closed the file and
  // released the slot already.
  void abandon() { archive_ = nullptr; }

 private:
  explicit ArchiveFileOpen(PArchivio openArchive) : archive_(openArchive) {}
  PArchivio archive_ = nullptr;  // set while this open is held
};

// Creates (empties) the record file; without closeAfter it stays open for appends and the
// caller holds the lock slot. False when nothing was created.
bool CreateArchiveFile(PArchivio archive, const QString& baseName, int recordClass, bool closeAfter);
// Shows "Nel salvataggio Num=... Max=..." and gives true when count > maximum.
bool IsRecordLimitExceeded(qint64 count, qint64 maximum);
// Number of records in the open file, -1 when not open.
qint64 ArchiveRecordCount(PArchivio archive);

// Open file. The position written, or kNoPosition when nothing was written (never 0 then).
int AppendArchiveRecord(PArchivio archive, const QString& text, int& code, bool takeCodeFromLast);
// Open file. False when nothing was written.
bool UpdateArchiveRecord(PArchivio archive, int position, const QString& text, int code, bool keepStoredCode);
bool MarkArchiveRecordDeleted(PArchivio archive, int position);
// Open file. False (and an empty text) when the record cannot be read.
bool ReadArchiveRecord(PArchivio archive, int position, QString& text);
// Open file. The code stored at the position, or -1 when it cannot be read.
int ReadArchiveRecordCode(PArchivio archive, int position);

int NextElementCode(PArchivio archive);
// Writes a new record (the caller adds the element). kNoPosition when nothing was written.
int SaveNewArchiveRecord(PArchivio archive, const QString& text, int& code);
// Rewrites the element's record; false (element keeps its old text) when nothing was written.
bool UpdateElementRecord(PArchivio archive, PuntElem element, const QString& text);
bool UpdateElementInOpenArchive(PArchivio archive, PuntElem element, const QString& text);
// Open file. The element's record (found again when another workstation moved it); false
// (and an empty text) when it cannot be read.
bool ReadElementInOpenArchive(PArchivio archive, PuntElem element, QString& text);
// Open file. Where the element's record lies in the file (found again when another workstation
// moved it), so that a run about to rewrite many records can note them at once; false when the
// record is not there.
struct RecordRegion {
  QString path;
  qint64 offset = 0, length = 0;
};
bool ElementRecordRegion(PArchivio archive, PuntElem element, RecordRegion& region);
bool DeleteElementRecord(PArchivio archive, PuntElem element);
// Whether another station has deleted the element: the record file, read now, holds no live
// record of its code (false, too, when the file cannot be read).
bool IsElementGone(PArchivio archive, PuntElem element);
// The element's record text: in network mode read from the file, as another station may have
// changed it; false (and a blank text) when it is no longer there or cannot be read.
bool ReadElementText(PArchivio archive, PuntElem element, QString& text);
void GetElementText(PuntElem element, QString& text);
void SetElementText(PuntElem element, const QString& text);
void InitRecordText(QString& text, bool blank);
bool RepairDuplicateCodes(PArchivio archive);

}  // namespace storage
