// Statement key and movement records and their files.
#include "accounts/statement_records.h"

#include <QDateTime>

#include "core/binary_record.h"
#include "core/file_change_journal.h"
#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/working_folders.h"
#include "core/write_opening.h"

namespace accounts {

namespace {

// Movement record offsets.
constexpr int kDay = 0, kMonth = 2, kYear = 4, kDescription = 6, kReference = 79, kCredit = 95, kDebit = 103,
              kDocumentNumber = 111, kDocumentYear = 115, kSeries = 117, kProgressive = 118, kNext = 142, kParty = 146,
              kStatus = 150;
// Each text takes one byte more than its capacity in the record: 6 + 73 gives the reference's
// offset 79, and 79 + 16 gives the credit's offset 95. Changing a capacity would shift every later
// offset.
constexpr int kDescriptionCapacity = 72, kReferenceCapacity = 15;

}  // namespace

QByteArray EncodeStatementKey(const StatementKeyRecord& k) {
  core::BinaryRecord r(kStatementKeySize);
  r.setI32(0, k.party);
  r.setI32(4, k.first);
  r.setU8(8, quint8(k.status));
  return r.bytes();
}

StatementKeyRecord DecodeStatementKey(const QByteArray& bytes) {
  const core::BinaryRecord r(bytes);
  return {r.i32(0), r.i32(4), char(r.u8(8))};
}

// Saves compare these bytes with the stored ones to decide whether a record needs writing, so
// encoding and decoding must change together. Bytes 122 to 141, between the progressive and the
// next record's number, are not set here and not read back.
QByteArray EncodeStatementMovement(const StatementMovementRecord& m) {
  core::BinaryRecord r(kStatementMovementSize);
  const StatementMovementData& d = m.data;
  // Day, month and year are each narrowed to 16 unsigned bits, so only values from 0 to 65535
  // survive; the series below has 8 bits, so 0 to 255.
  r.setU16(kDay, quint16(d.day));
  r.setU16(kMonth, quint16(d.month));
  r.setU16(kYear, quint16(d.year));
  r.setShortString(kDescription, kDescriptionCapacity, d.description);
  r.setShortString(kReference, kReferenceCapacity, d.reference);
  r.setF64(kCredit, d.credit);
  r.setF64(kDebit, d.debit);
  r.setI32(kDocumentNumber, d.documentNumber);
  r.setU16(kDocumentYear, quint16(d.documentYear));
  r.setU8(kSeries, quint8(d.series));
  r.setI32(kProgressive, d.progressive);
  r.setI32(kNext, m.next);
  r.setI32(kParty, m.party);
  r.setU8(kStatus, quint8(m.status));
  return r.bytes();
}

qint32 NextStatementMovementOf(const QByteArray& bytes) { return core::BinaryRecord(bytes).i32(kNext); }

StatementMovementRecord DecodeStatementMovement(const QByteArray& bytes) {
  const core::BinaryRecord r(bytes);
  StatementMovementRecord m;
  StatementMovementData& d = m.data;
  d.day = r.u16(kDay);
  d.month = r.u16(kMonth);
  d.year = r.u16(kYear);
  d.description = r.shortString(kDescription, kDescriptionCapacity);
  d.reference = r.shortString(kReference, kReferenceCapacity);
  d.credit = r.f64(kCredit);
  d.debit = r.f64(kDebit);
  d.documentNumber = r.i32(kDocumentNumber);
  d.documentYear = r.u16(kDocumentYear);
  d.series = r.u8(kSeries);
  d.progressive = r.i32(kProgressive);
  m.next = r.i32(kNext);
  m.party = r.i32(kParty);
  m.status = char(r.u8(kStatus));
  return m;
}

StatementFileCounts& StatementFileStats() { return core::StateOf<StatementFileCounts>(); }

QString StatementFilePath(storage::PArchivio archive, StatementFileKind kind) {
  // The order must follow StatementFileKind, whose value is the index: Movements of archive 3
  // gives EstCon3.ARC.
  static const char* const kExtensions[] = {".KEY", ".ARC", ".SVK", ".SVA"};
  return core::WorkingFolders().StatementsFolder.file(QStringLiteral("EstCon") + QString::number(archive->NUMARCH) +
                                                      QLatin1String(kExtensions[int(kind)]));
}

int StatementLockSlot(storage::PArchivio archive) {
  return archive->TipoArc7 == storage::AClienti7 ? core::ClientStatementsLockSlot : core::SupplierStatementsLockSlot;
}

// A missing file fails at once unless creation is asked for, since waiting would not bring it
// back.
bool StatementFile::open(StatementFileOpen how) {
  if (!how.create && !file_.exists()) return false;
  // Unbuffered: each record is read and written where it lies, without filling a buffer around it.
  const QIODevice::OpenMode mode = (how.write ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered;
  // With wait set, the pauses grow from 0.3 to 1.05 seconds, about 4 seconds in all before giving
  // up. Without it the six tries follow each other directly.
  for (int attempt = 1; attempt <= 6; ++attempt) {
    const core::WriteOpening opening = core::OpenForWriting(file_, mode);
    if (opening) return true;
    if (opening.refused()) return false;  // refused for good, and told
    if (how.wait) core::WaitSeconds(0.15 * (attempt + 1));
  }
  return false;
}

qint64 StatementFile::changedAt() const {
  return file_.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

// An empty result covers a negative number, the end-of-chain mark, a failed seek and a short read
// alike. The offset is computed in 64 bits because record 20000000 of 151 bytes already lies
// beyond the range of 32 bits.
QByteArray StatementFile::read(qint32 record) {
  // A record past the end reads short: the file's size is not asked for each record.
  if (record < 0 || record >= kNoMovement || !file_.seek(qint64(record) * size_)) return {};
  QByteArray bytes = file_.read(size_);
  // A partial record is dropped whole and not counted, so callers never decode half of one.
  if (bytes.size() != size_) return {};
  (size_ == kStatementKeySize ? StatementFileStats().keysRead : StatementFileStats().movementsRead)++;
  return bytes;
}

// With 10 records in the file, 0 to 9 are overwritten, 10 is appended, and 11 is refused because
// it would leave a gap. The bytes must be one whole record: their length is not checked against
// the record size.
bool StatementFile::write(qint32 record, const QByteArray& bytes) {
  if (record < 0 || record > count()) return false;
  // The region is noted before the file is touched, and if that fails the old bytes stay as they
  // are.
  if (!core::NoteFileRegion(file_.fileName(), qint64(record) * size_, size_)) return false;
  if (!file_.seek(qint64(record) * size_) || file_.write(bytes) != bytes.size()) return false;
  (size_ == kStatementKeySize ? StatementFileStats().keysWritten : StatementFileStats().movementsWritten)++;
  return true;
}

// An empty result means either an empty file or a failed seek. A partial record at the end is
// returned with the rest but left out of the count: 310 bytes of movements count as 2.
QByteArray StatementFile::readAll() {
  if (!file_.seek(0)) return {};
  const QByteArray bytes = file_.readAll();
  (size_ == kStatementKeySize ? StatementFileStats().keysRead : StatementFileStats().movementsRead) +=
      bytes.size() / size_;
  return bytes;
}

}  // namespace accounts
