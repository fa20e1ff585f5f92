// The yearly journal files: record packing, the guarded open, and the single-posting writes.
#include "warehouse/journal_store.h"

#include "core/binary_record.h"
#include "core/field_lists.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/number_format_rounding.h"
#include "core/working_folders.h"
#include "warehouse/record_file_open.h"

namespace warehouse {

namespace journal_store {

// Offsets of FileRec_PNOT2v.
constexpr int kNumPN = 0, kKind = 4, kDay = 6, kMonth = 8, kYear = 10, kQuantity = 12, kAmount = 20, kCost = 28,
              kDiscount = 36, kProd1 = 44, kProd2 = 48, kProd3 = 52, kProd0 = 56, kCli1 = 60, kCli2 = 64, kCli3 = 68,
              kNewClient = 72, kText = 73, kVat = 356, kMark = 360;

// Opening, deleting and JournalFilePath all build the path here, so they agree on the folder and
// the name.
QString JournalPath(int year, JournalKind kind) {
  return core::WorkingFolders().WarehouseJournalFolder.file(GetJournalFileName(year, kind));
}

}  // namespace journal_store

using namespace journal_store;

bool IsLoadKind(int kind) { return kind >= 0 && kind <= 2; }
bool IsSaleKind(int kind) { return kind >= 3 && kind <= 5; }
bool IsStockDecreaseKind(int kind) { return IsSaleKind(kind) || kind == 7 || kind == 13; }
bool IsProductionKind(int kind) { return kind == 6 || kind == 7; }

QString GetJournalFileName(int year, JournalKind kind) {
  const QString extension = kind == JournalKind::StockQuantity ? QStringLiteral(".q") : QStringLiteral(".a");
  // Two digits with a leading zero: 2005 gives "PnotaMag_.a05". qAbs keeps a minus sign out of the
  // name for a negative year.
  return QStringLiteral("PnotaMag_") + extension + QStringLiteral("%1").arg(qAbs(year) % 100, 2, 10, QLatin1Char('0'));
}

QString JournalRewriteCopyName() { return QStringLiteral("PnotaMag_.SAV"); }

void ClearJournalPosting(REC_PNOT2v& posting) { posting = REC_PNOT2v{}; }

QByteArray BlankJournalRecord() {
  QByteArray bytes(kJournalRecordSize, '\0');
  bytes[kMark] = kJournalRecordMark;
  return bytes;
}

// The order of the nine fields is part of the disk format: UnpackJournalRecord takes them back by
// position alone, so a field moved here must move there too, and records already written would
// read back shifted.
QString PackJournalText(const REC_PNOT2v& p) {
  QString text;
  core::AppendTildeFieldMax(p.CodArt3, 35, text);
  core::AppendTildeFieldMax(p.Descr3, 160, text);
  core::AppendTildeFieldMax(p.UM, 12, text);
  // The limit of 300 is above the record's 255 characters, so for these six the final cut is what
  // counts. Full code, description and unit take 35 + 160 + 12 characters and three "~", 210 in
  // all, which leaves 45 for the six together.
  for (const QString* field : {&p.nBolFat, &p.ForCli, &p.PnCitta, &p.PnProv, &p.PnCap, &p.PnZona})
    core::AppendTildeFieldMax(*field, 300, text);
  return text;
}

QByteArray PackJournalRecord(const REC_PNOT2v& p) {
  core::BinaryRecord r(kJournalRecordSize);
  r.setI32(kNumPN, p.NumPN);
  r.setU16(kKind, p.TpMovPN);
  r.setU16(kDay, p.PNG);
  r.setU16(kMonth, p.PNM);
  r.setU16(kYear, p.PNA);
  r.setF64(kQuantity, p.QTA);
  r.setF64(kAmount, p.PnImporto);
  r.setF64(kCost, p.PnCosto);
  r.setF64(kDiscount, p.PnSconto);
  r.setI32(kProd1, p.PnCodProd1);
  r.setI32(kProd2, p.PnCodProd2);
  r.setI32(kProd3, p.PnCodProd3);
  r.setI32(kProd0, p.PnCodProd0);
  r.setI32(kCli1, p.PnCodCli1);
  r.setI32(kCli2, p.PnCodCli2);
  r.setI32(kCli3, p.PnCodCli3);
  r.setBoolean(kNewClient, p.PnNuovoCli);
  // The cut is made on the joined text, so an overlong posting loses its last fields first,
  // beginning with PnZona, and a field cut in the middle loses its closing "~".
  r.setShortString(kText, kJournalTextCapacity, PackJournalText(p).left(kJournalTextCapacity));
  r.setF32(kVat, p.PnIva);
  r.setU8(kMark, quint8(kJournalRecordMark));
  return r.bytes();
}

REC_PNOT2v UnpackJournalRecord(const QByteArray& bytes) {
  const core::BinaryRecord r(bytes);
  REC_PNOT2v p;
  p.NumPN = r.i32(kNumPN);
  p.TpMovPN = r.u16(kKind);
  p.PNG = r.u16(kDay);
  p.PNM = r.u16(kMonth);
  p.PNA = r.u16(kYear);
  p.QTA = r.f64(kQuantity);
  p.PnImporto = r.f64(kAmount);
  p.PnCosto = r.f64(kCost);
  p.PnSconto = r.f64(kDiscount);
  p.PnCodProd1 = r.i32(kProd1);
  p.PnCodProd2 = r.i32(kProd2);
  p.PnCodProd3 = r.i32(kProd3);
  p.PnCodProd0 = r.i32(kProd0);
  p.PnCodCli1 = r.i32(kCli1);
  p.PnCodCli2 = r.i32(kCli2);
  p.PnCodCli3 = r.i32(kCli3);
  p.PnNuovoCli = r.boolean(kNewClient);
  p.PnIva = r.f32(kVat);
  QString text = r.shortString(kText, kJournalTextCapacity);
  // Each call takes the next field off the front of text, so this list must keep PackJournalText's
  // order.
  for (QString* field :
       {&p.CodArt3, &p.Descr3, &p.UM, &p.nBolFat, &p.ForCli, &p.PnCitta, &p.PnProv, &p.PnCap, &p.PnZona})
    *field = core::TakeTildeField(text);
  return p;
}

JournalFile::JournalFile(int year, JournalAccess access, JournalKind kind)
    : lock_(core::JournalLockSlot(year), access == JournalAccess::Read ? core::SlotUse::Read : core::SlotUse::Write,
            access == JournalAccess::Read ? core::ReleaseNotice::Silent : core::ReleaseNotice::NotifyOthers) {
  // Without the slot the file is left alone and stays closed, so one test of held() covers both a
  // slot not obtained and a failed open.
  if (!lock_) return;
  file_.setFileName(JournalPath(year, kind));
  static_cast<void>(OpenRecordFile(file_, access == JournalAccess::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite,
                                   access == JournalAccess::Read ? MissingFile::Fail : MissingFile::Create,
                                   BlankJournalRecord(),
                                   QStringLiteral("Archivio Prima Nota anno '") + QString::number(year)));
  // A slot without an open file would only shut others out until the object goes. close() calls
  // release() again later, so it must bear being repeated.
  if (!file_.isOpen()) lock_.release();
}

// The division drops an incomplete record at the end: 1000 bytes count as 2 records, and append
// then writes over that tail.
int JournalFile::count() const { return held() ? int(file_.size() / kJournalRecordSize) : 0; }

bool JournalFile::read(int recordNumber, REC_PNOT2v& posting) {
  if (!held()) return false;
  // A negative number skips the seek and reads on from the current position. The offset is formed
  // in 64 bits because an int would overflow from record 5948709 on.
  if (recordNumber >= 0 && !file_.seek(qint64(recordNumber) * kJournalRecordSize)) return false;
  const QByteArray bytes = file_.read(kJournalRecordSize);
  if (bytes.size() != kJournalRecordSize) return false;
  posting = UnpackJournalRecord(bytes);
  return true;
}

QByteArray JournalFile::readRecords(int first, int count) {
  if (!held() || count <= 0 || !file_.seek(qint64(first) * kJournalRecordSize)) return {};
  return file_.read(qint64(count) * kJournalRecordSize);
}

bool JournalFile::writeAt(int recordNumber, const REC_PNOT2v& posting) {
  return writeBytes(recordNumber, PackJournalRecord(posting));
}

bool JournalFile::writeBytes(int recordNumber, const QByteArray& bytes) {
  if (!file_.seek(qint64(recordNumber) * kJournalRecordSize) || file_.write(bytes) != bytes.size()) {
    // Stays set for the object's life, so close() reports the failure even when later writes
    // succeed.
    failed_ = true;
    return false;
  }
  return true;
}

bool JournalFile::rewrite(const REC_PNOT2v& posting) {
  // A refusal here does not set failed_, so close() can still return true; callers must keep this
  // result as well.
  if (!held() || posting.NumPN < 1 || posting.NumPN >= count()) return false;
  return writeAt(posting.NumPN, posting);
}

bool JournalFile::append(REC_PNOT2v& posting) {
  if (!held()) return false;
  // A file emptied by accident gets its blank record 0 back before the first posting.
  if (count() == 0 && !writeBytes(0, BlankJournalRecord())) return false;
  // Record 0 is the blank one, so a file of 5 records gives the new posting number 5 and a new
  // file gives 1. The exclusive slot keeps another station from taking the same number between
  // count and write.
  posting.NumPN = qMax(count(), 1);
  return writeAt(posting.NumPN, posting);
}

bool JournalFile::close() {
  // Reached when the open failed and again from the destructor after an earlier close(), so only
  // the first call's result tells whether the writes went through.
  if (!file_.isOpen()) {
    lock_.release();
    return false;
  }
  file_.close();  // flushes what the last write left in the buffer
  core::RecordIOResult(file_);
  const bool closed = core::CheckWriteIOResult(QStringLiteral("ChiudiPnot"));
  // Released whatever the close gave: a slot kept after a failed close would shut the year's
  // journals to every other station.
  lock_.release();
  return closed && !failed_;
}

bool AppendJournalPosting(REC_PNOT2v& posting, JournalKind kind) {
  JournalFile file(posting.PNA, JournalAccess::Write, kind);
  if (!file) return false;
  const bool written = file.append(posting);
  return file.close() && written;
}

bool RewriteJournalPosting(const REC_PNOT2v& posting, JournalKind kind) {
  // Refused before the open, because opening for writing would create a missing year's file for
  // nothing.
  if (posting.NumPN < 1) return false;
  JournalFile file(posting.PNA, JournalAccess::Write, kind);
  if (!file) return false;
  const bool written = file.rewrite(posting);
  return file.close() && written;
}

QString JournalFilePath(int year, JournalKind kind) { return JournalPath(year, kind); }

void DeleteJournalFile(int year, JournalKind kind) { core::DeleteFileIfExists(JournalPath(year, kind)); }

QList<REC_PNOT2v> ReadJournalPostings(int year, JournalKind kind) {
  QList<REC_PNOT2v> postings;
  ForEachJournalPosting(year, kind, [&postings](const REC_PNOT2v& p) { postings.append(p); });
  return postings;
}

void ForEachJournalPosting(int year, JournalKind kind, const std::function<void(const REC_PNOT2v&)>& each) {
  // The shared slot is held until the last posting has been handed over, so a callback must not
  // open the same year's journal for writing.
  JournalFile file(year, JournalAccess::Read, kind);
  if (!file) return;
  // One status read and one read a megabyte, not a seek and a read a record.
  constexpr int kPerChunk = (1 << 20) / kJournalRecordSize;
  const int total = file.count();
  // Starts past the blank record 0. A chunk is 1048576 / 361 = 2904 records, so with a total of
  // 6001 the reads start at 1, 2905 and 5809, the last of 192 records.
  for (int first = 1; first < total; first += kPerChunk) {
    const int count = qMin(kPerChunk, total - first);
    const QByteArray chunk = file.readRecords(first, count);
    for (qsizetype at = 0; at + kJournalRecordSize <= chunk.size(); at += kJournalRecordSize)
      each(UnpackJournalRecord(QByteArray::fromRawData(chunk.constData() + at, kJournalRecordSize)));
    if (chunk.size() != qsizetype(count) * kJournalRecordSize) return;  // cut short: what was whole
  }
}

bool PostStockMovement(const StockMovement& m) {
  // A zero quantity gives false just as a failed write does, so false does not by itself mean an
  // error.
  if (core::IsZero(m.quantity)) return false;
  REC_PNOT2v p;
  p.TpMovPN = quint16(m.kind);
  p.PNG = quint16(m.day);
  p.PNM = quint16(m.month);
  p.PNA = quint16(m.year);
  p.QTA = m.quantity;
  p.PnImporto = m.amount;
  p.PnCosto = m.cost;
  p.CodArt3 = m.articleCode;
  p.Descr3 = m.description;
  p.UM = m.unit;
  p.nBolFat = m.documentText;
  p.ForCli = m.partyText;
  p.PnCodProd0 = m.prodCode0;
  p.PnCodProd1 = m.prodCode1;
  p.PnCodProd2 = m.prodCode2;
  p.PnCodProd3 = m.prodCode3;
  return AppendJournalPosting(p, JournalKind::StockQuantity);
}

}  // namespace warehouse
