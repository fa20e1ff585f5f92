// The customers' personal price-list store: index and chained entry records, the client's list
// in memory, its save (a new chain in free and appended records, switched to by one index write)
// and its update from a saved document.
#include "masters/customer_price_list.h"

#include <unistd.h>

#include <QFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/binary_record.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/write_opening.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"

namespace masters {

CustomerPriceListState& CustomerPrices() { return core::StateOf<CustomerPriceListState>(); }

namespace customer_price_list {

constexpr qint64 kMaxReadGap = 120000;
constexpr qint64 kMaxWriteGap = 119999;
constexpr int kMaxChainSteps = 3000;
constexpr int kOpenAttempts = 6;
constexpr int kEntryOffset = 9;

bool UsablePriceRecord(qint64 r) { return r > 0 && r < kNoPriceRecord; }

// One DTT record.
struct PriceRecord {
  qint32 next = kNoPriceRecord;
  qint32 client = kNoPriceRecord;
  char status = 'V';
  CustomerPriceEntry entry;
};

PriceRecord DecodePriceRecord(const QByteArray& bytes) {
  const core::BinaryRecord r(bytes);
  PriceRecord p;
  p.next = r.i32(0);
  p.client = r.i32(4);
  p.status = char(r.u8(8));
  CustomerPriceEntry& e = p.entry;
  e.price = r.f64(kEntryOffset);
  e.day = r.u16(kEntryOffset + 8);
  e.month = r.u16(kEntryOffset + 10);
  e.year = r.u16(kEntryOffset + 12);
  e.discount1 = r.f64(kEntryOffset + 14);
  e.discount2 = r.u8(kEntryOffset + 22);
  e.discount3 = r.u8(kEntryOffset + 23);
  e.code = r.shortString(kEntryOffset + 24, kCustomerPriceCodeLength);
  return p;
}

QByteArray EncodePriceRecord(const PriceRecord& p) {
  core::BinaryRecord r(kCustomerPriceRecordSize);  // the reserved bytes stay zero
  r.setI32(0, p.next);
  r.setI32(4, p.client);
  r.setU8(8, quint8(p.status));
  const CustomerPriceEntry& e = p.entry;
  r.setF64(kEntryOffset, e.price);
  r.setU16(kEntryOffset + 8, quint16(e.day));
  r.setU16(kEntryOffset + 10, quint16(e.month));
  r.setU16(kEntryOffset + 12, quint16(e.year));
  r.setF64(kEntryOffset + 14, e.discount1);
  r.setU8(kEntryOffset + 22, quint8(ClampStoredDiscount(e.discount2)));
  r.setU8(kEntryOffset + 23, quint8(ClampStoredDiscount(e.discount3)));
  r.setShortString(kEntryOffset + 24, kCustomerPriceCodeLength, e.code);
  return r.bytes();
}

PriceRecord FreePriceRecord(qint32 next) {
  PriceRecord p;
  p.next = next;
  InitCustomerPriceEntry(p.entry);
  return p;
}

// A file the checks refuse is not tried again.
core::WriteOpening OpenPriceFileWithRetries(QFile& file, QIODevice::OpenMode mode) {
  for (int attempt = 1;; ++attempt) {
    core::WriteOpening opening = core::OpenForWriting(file, mode);
    if (opening || opening.refused() || attempt == kOpenAttempts) return opening;
  }
}

// Opens a store file for writing, creating it (with its first bytes) when it is missing.
bool OpenPriceFileForWriting(QFile& file, const QString& label, const QByteArray& firstBytes) {
  const core::WriteOpening opening =
      OpenPriceFileWithRetries(file, QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
  if (opening) return true;
  if (opening.refused()) return false;
  const int error = file.exists() ? core::IOAccessDenied : core::IOFileNotFound;
  if (!core::AllowCreateMissingFile(error, file.fileName(), label, true)) return false;
  if (!core::OpenForWriting(file, QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
  return firstBytes.isEmpty() || (file.write(firstBytes) == firstBytes.size() && file.flush());
}

bool SyncPriceFile(QFile& file) { return file.flush() && ::fsync(file.handle()) == 0; }

void ReportWriteFailure(const QFile& file) {
  core::LogDebugMessage(QStringLiteral("@ write ARTCL Errore IO ") + file.fileName());
  core::ShowError(QStringLiteral("Errore di scrittura del listino personalizzato: ") + file.fileName() +
                  QStringLiteral(". I dati precedenti sono stati mantenuti."));
}

std::function<void()>& SaveStepHook() {
  static std::function<void()> hook;  // installed once for the run
  return hook;
}

void SaveStepReached() {
  if (SaveStepHook()) SaveStepHook()();
}

// The DTT file during one save: records read as they stand and written one at a time, in the
// order that keeps every list whole on disk between any two writes.
class PriceRecordFile {
 public:
  explicit PriceRecordFile(QFile& file) : file_(file), count_(file.size() / kCustomerPriceRecordSize) {}
  qint64 count() const { return count_; }
  PriceRecord read(qint64 n) {
    QByteArray bytes;
    if (file_.seek(n * kCustomerPriceRecordSize)) bytes = file_.read(kCustomerPriceRecordSize);
    ++CustomerPrices().RecordsRead;
    bytes.resize(kCustomerPriceRecordSize, '\0');
    return DecodePriceRecord(bytes);
  }
  bool write(qint64 n, const PriceRecord& p) {
    SaveStepReached();
    const QByteArray bytes = EncodePriceRecord(p);
    return file_.seek(n * kCustomerPriceRecordSize) && file_.write(bytes) == bytes.size();
  }
  // Records past the end in one write, made durable; when they cannot all be written the file
  // is cut back to its old end.
  bool append(const QList<PriceRecord>& records) {
    QByteArray bytes;
    for (const PriceRecord& p : records) bytes += EncodePriceRecord(p);
    SaveStepReached();
    if (!file_.seek(count_ * kCustomerPriceRecordSize) || file_.write(bytes) != bytes.size() || !sync()) {
      file_.resize(count_ * kCustomerPriceRecordSize);
      return false;
    }
    count_ += records.size();
    return true;
  }
  bool sync() {
    SaveStepReached();
    return SyncPriceFile(file_);
  }

 private:
  QFile& file_;
  qint64 count_ = 0;
};

// The client's records from `first` on, as far as they are the client's own: the chain ends at
// a record of another client, at a record met before, or outside the file.
QList<qint64> ClientChain(PriceRecordFile& dtt, qint64 first, int clientCode) {
  QList<qint64> chain;
  QSet<qint64> seen;
  for (qint64 r = first;
       UsablePriceRecord(r) && r < dtt.count() && chain.size() < kMaxChainSteps && !seen.contains(r);) {
    const PriceRecord p = dtt.read(r);
    if (p.client != clientCode) break;
    chain.append(r);
    seen.insert(r);
    r = p.next;
  }
  return chain;
}

// Free records taken from the head of the free list, and the free record that then heads it.
struct FreeRecordTake {
  QList<qint64> records;
  qint32 rest = kNoPriceRecord;
};

// Up to `wanted` records of the free list, in its order. Only records marked free are taken: a
// damaged free list ends where it leads elsewhere.
FreeRecordTake TakeFreeCustomerPriceRecords(PriceRecordFile& dtt, qsizetype wanted) {
  FreeRecordTake take;
  QSet<qint64> seen;
  for (qint64 f = dtt.read(0).next; UsablePriceRecord(f) && f < dtt.count() && !seen.contains(f);) {
    const PriceRecord p = dtt.read(f);
    if (p.client != kNoPriceRecord || p.status != 'V') break;
    if (take.records.size() == wanted) {
      take.rest = qint32(f);
      break;
    }
    take.records.append(f);
    seen.insert(f);
    f = p.next;
  }
  return take;
}

// The client's old records given back to the head of the free list, in order: first each is
// blanked and linked on, then one write of record 0 makes them free.
bool ReleaseCustomerPriceChain(PriceRecordFile& dtt, const QList<qint64>& chain) {
  PriceRecord head = dtt.read(0);
  for (qsizetype i = 0; i < chain.size(); ++i)
    if (!dtt.write(chain[i], FreePriceRecord(i + 1 < chain.size() ? qint32(chain[i + 1]) : head.next))) return false;
  if (!dtt.sync()) return false;
  head.next = qint32(chain.first());
  return dtt.write(0, head) && dtt.sync();
}

PriceRecord LivePriceRecord(const CustomerPriceEntry& entry, int clientCode, qint32 next) {
  PriceRecord p;
  p.entry = entry;
  p.client = clientCode;
  p.status = 'N';
  p.next = next;
  return p;
}

// The entries written as a new chain of the client that nothing links to yet: into free records
// first, then past the end of the file, and made durable. Its first record (kNoPriceRecord for
// no entries), or nothing when it could not be written.
std::optional<qint32> WriteNewChain(PriceRecordFile& dtt, const QList<CustomerPriceEntry>& entries, int clientCode) {
  if (entries.isEmpty()) return kNoPriceRecord;
  const FreeRecordTake free = TakeFreeCustomerPriceRecords(dtt, entries.size());
  QList<qint64> targets = free.records;
  QList<PriceRecord> appended;
  if (dtt.count() == 0) appended.append(FreePriceRecord(kNoPriceRecord));  // an emptied file gets its head back
  for (qint64 n = dtt.count() + appended.size(); targets.size() < entries.size(); ++n) targets.append(n);
  auto linked = [&](qsizetype i) {
    return LivePriceRecord(entries[i], clientCode, i + 1 < entries.size() ? qint32(targets[i + 1]) : kNoPriceRecord);
  };
  for (qsizetype i = free.records.size(); i < entries.size(); ++i) appended.append(linked(i));
  if (!appended.isEmpty() && !dtt.append(appended)) return std::nullopt;
  if (!free.records.isEmpty()) {
    // The taken records leave the free list before they are filled.
    PriceRecord head = dtt.read(0);
    head.next = free.rest;
    bool written = dtt.write(0, head);
    for (qsizetype i = 0; written && i < free.records.size(); ++i) written = dtt.write(free.records[i], linked(i));
    if (!written || !dtt.sync()) return std::nullopt;
  }
  return qint32(targets.first());
}

QString FormatEntryPrice(const CustomerPriceEntry& entry) {
  double value = entry.price;
  return core::RoundAndFormatNumber(value, documents::GetPriceFormatCode(), false);
}

QString EntryDiscountText(const CustomerPriceEntry& entry) {
  return documents::FormatDiscountText(entry.discount1, entry.discount2, entry.discount3);
}

const CustomerPriceEntry* FindCustomerPriceEntry(const QString& articleCode) {
  const QString code = core::UpperText(articleCode);
  for (const CustomerPriceEntry& e : CustomerPrices().Entries)
    if (!CustomerPriceCodesDiffer(e.code, code)) return &e;
  return nullptr;
}

// The line's price and discounts (each later one kept in a byte) with the document's date.
void TakeLinePrice(CustomerPriceEntry& e, const documents::Rec_DettFatt2v& r, int day, int month, int year) {
  e.price = r.PRZ;
  e.discount1 = r.SC1;
  e.discount2 = ClampStoredDiscount(r.SC2);
  e.discount3 = ClampStoredDiscount(r.SC_3);
  e.day = day;
  e.month = month;
  e.year = year;
}

bool SameStoredValues(const CustomerPriceEntry& a, const CustomerPriceEntry& b) {
  return a.price == b.price && a.discount1 == b.discount1 && a.discount2 == b.discount2 && a.discount3 == b.discount3 &&
         a.day == b.day && a.month == b.month && a.year == b.year;
}

// One line of the document applied to the list; true when the list changed.
bool UpdateCustomerPriceEntryFromLine(documents::ARTC* line, int day, int month, int year) {
  const documents::Rec_DettFatt2v& r = line->REC;
  if (!core::IsFilled(r.CODART) || !core::IsNonZero(r.PRZ)) return false;
  // A free gift (of a document dated that year) sets no price.
  line->Importo3 = documents::LineAmount(r, year);
  if (core::IsZero(line->Importo3)) return false;
  const QString code = core::UpperText(r.CODART);
  QList<CustomerPriceEntry>& entries = CustomerPrices().Entries;
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const CustomerPriceEntry& e) { return !CustomerPriceCodesDiffer(e.code, code); });
  if (found == entries.end()) {
    CustomerPriceEntry e;
    e.code = code.left(kCustomerPriceCodeLength);
    TakeLinePrice(e, r, day, month, year);
    entries.append(e);
    return true;
  }
  // An entry set by a later document is left as it is.
  if (core::PackDateKey(day, month, year) < core::PackDateKey(found->day, found->month, found->year)) return false;
  CustomerPriceEntry updated = *found;
  TakeLinePrice(updated, r, day, month, year);
  const bool changed = !SameStoredValues(updated, *found);
  *found = updated;
  return changed;
}

}  // namespace customer_price_list

using namespace customer_price_list;

void SetCustomerPriceSaveStepHook(std::function<void()> hook) { SaveStepHook() = std::move(hook); }

int ClampStoredDiscount(double value) {
  if (!(value > 0)) return 0;
  return value >= 255 ? 255 : core::RoundToInt(value);
}

QString GetCustomerPriceFileName(const QString& extension) {
  return core::JoinPath(
      core::WorkingFolders().DocumentsFolder,
      QStringLiteral("ARTCL_") + QString::number(storage::ClientsArchive()->NUMARCH) + QLatin1Char('.') + extension);
}

qint32 ReadCustomerPriceKey(int clientCode, bool checkRange) {
  const qint64 code = std::max(clientCode, 1);
  QFile file(GetCustomerPriceFileName(QStringLiteral("KEY")));
  if (!OpenPriceFileWithRetries(file, QIODevice::ReadOnly)) {
    core::RecordIOResult(file);
    core::CheckReadIOResult(QStringLiteral("LOAD_KEY_ELEMENTI"));
    return kNoPriceRecord;
  }
  const qint64 count = file.size() / kCustomerPriceKeySize;
  if (checkRange && code - count > kMaxReadGap) {
    core::ShowError(QStringLiteral("Codice interno fuori intervallo"));
    return kNoPriceRecord;
  }
  if (code >= count || !file.seek(code * kCustomerPriceKeySize)) return kNoPriceRecord;
  ++CustomerPrices().RecordsRead;
  return core::BinaryRecord(file.read(kCustomerPriceKeySize)).i32(0);
}

namespace customer_price_list {

// The index record written under slot 56, which the caller holds. A client beyond the end of
// the file first gets its record (and those before it) appended as "no list", so that setting
// `firstRecord` is always one 4-byte write in place; without it only that is done.
bool WriteKeyHeld(int clientCode, std::optional<qint32> firstRecord) {
  if (clientCode >= kNoPriceRecord) return true;
  QFile file(GetCustomerPriceFileName(QStringLiteral("KEY")));
  if (!OpenPriceFileForWriting(file, QStringLiteral("Archivio Key Listino Personalizzato"), {})) {
    ReportWriteFailure(file);
    return false;
  }
  const qint64 code = std::max(clientCode, 1);
  const qint64 count = file.size() / kCustomerPriceKeySize;
  core::BinaryRecord value(kCustomerPriceKeySize);
  if (code >= count) {
    if (code - count > kMaxWriteGap) {
      core::ShowError(QStringLiteral("Codice interno fuori intervallo"));
      return false;
    }
    value.setI32(0, kNoPriceRecord);
    const QByteArray gap = value.bytes().repeated(code - count + 1);
    SaveStepReached();
    if (!file.seek(count * kCustomerPriceKeySize) || file.write(gap) != gap.size() || !SyncPriceFile(file)) {
      file.resize(count * kCustomerPriceKeySize);
      ReportWriteFailure(file);
      return false;
    }
  }
  if (!firstRecord) return true;
  value.setI32(0, *firstRecord);
  SaveStepReached();
  if (!file.seek(code * kCustomerPriceKeySize) || file.write(value.bytes()) != kCustomerPriceKeySize ||
      !SyncPriceFile(file)) {
    ReportWriteFailure(file);
    return false;
  }
  return true;
}

}  // namespace customer_price_list

bool WriteCustomerPriceKey(int clientCode, qint32 firstRecord) {
  if (clientCode >= kNoPriceRecord) return true;
  core::LockSlotGuard lock(core::PriceListLockSlot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  return WriteKeyHeld(clientCode, firstRecord);
}

void ClearCustomerPriceList() {
  CustomerPrices().Entries.clear();
  CustomerPrices().LoadedClient = -1;
}

void InitCustomerPriceEntry(CustomerPriceEntry& entry) {
  entry = CustomerPriceEntry{};
  entry.day = core::TodayDay();
  entry.month = core::TodayMonth();
  entry.year = core::TodayYear();
}

void AppendBlankCustomerPriceEntry() {
  CustomerPriceEntry entry;
  InitCustomerPriceEntry(entry);
  CustomerPrices().Entries.append(entry);
}

void LoadCustomerPriceList(int clientCode, bool checkRange) {
  ClearCustomerPriceList();
  CustomerPrices().LoadedClient = clientCode;
  const qint32 first = ReadCustomerPriceKey(clientCode, checkRange);
  if (first >= kNoPriceRecord) return;
  QFile file(GetCustomerPriceFileName(QStringLiteral("DTT")));
  if (!OpenPriceFileWithRetries(file, QIODevice::ReadOnly)) return;
  PriceRecordFile dtt(file);
  qint64 previous = -1;
  int steps = 0;
  for (qint64 r = first; steps < kMaxChainSteps && r < dtt.count() && r > 0 && r != previous; ++steps) {
    const PriceRecord p = dtt.read(r);
    if (p.client == clientCode) CustomerPrices().Entries.append(p.entry);
    previous = r;
    r = p.next;
  }
}

void EnsureCustomerPriceList(int clientCode) {
  if (CustomerPrices().LoadedClient != clientCode) LoadCustomerPriceList(clientCode, false);
}

void PurgeEmptyCustomerPriceEntries() {
  CustomerPrices().Entries.removeIf([](const CustomerPriceEntry& e) { return e.code.isEmpty(); });
}

// The old chain is never written over: the new one goes into free records and past the end of
// the file, one write of the index record switches the client to it, and only then are the old
// records freed. A save cut short anywhere leaves the old list or the new one whole; at worst
// records that nothing links stay unused.
bool SaveCustomerPriceList(int clientCode) {
  PurgeEmptyCustomerPriceEntries();
  core::LockSlotGuard lock(core::PriceListLockSlot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  const qint32 old = ReadCustomerPriceKey(clientCode, true);
  if (!WriteKeyHeld(clientCode, std::nullopt)) return false;
  QFile file(GetCustomerPriceFileName(QStringLiteral("DTT")));
  if (!OpenPriceFileForWriting(file, QStringLiteral("Archivio Dettagli Listino Personalizzato"),
                               EncodePriceRecord(FreePriceRecord(kNoPriceRecord)))) {
    ReportWriteFailure(file);
    return false;
  }
  PriceRecordFile dtt(file);
  const QList<qint64> oldChain = ClientChain(dtt, old, clientCode);
  const std::optional<qint32> newFirst = WriteNewChain(dtt, CustomerPrices().Entries, clientCode);
  if (!newFirst) {
    ReportWriteFailure(file);
    return false;
  }
  // The switch: one write of the index record.
  if (*newFirst != old && !WriteKeyHeld(clientCode, newFirst)) return false;

  // The list is saved; old records that cannot be freed now only stay unused.
  if (!oldChain.isEmpty() && !ReleaseCustomerPriceChain(dtt, oldChain))
    core::LogErrorLine(QStringLiteral("Listino personalizzato: record precedenti non liberati in ") + file.fileName());
  return true;
}

bool CustomerPriceCodesDiffer(const QString& code1, const QString& code2) {
  return core::StripProductionLotIf(code1, core::IsProductionEnabled()) !=
         core::StripProductionLotIf(code2, core::IsProductionEnabled());
}

void UpdateCustomerPriceListFrom(int clientCode, int mode, documents::ARTC* lines, int day, int month, int year) {
  if (mode != 1 && mode != 2) return;
  const QString lockName =
      storage::MakeElementFileName(QStringLiteral("LisPer"), storage::ClientsArchive()->TipoArc7, clientCode);
  core::ArchiveFileLock lock(lockName, QStringLiteral("Listini Personalizzati"));
  if (!lock) return;
  LoadCustomerPriceList(clientCode, false);
  if (mode == 2 || !CustomerPrices().Entries.isEmpty()) {
    bool changed = false;
    for (documents::ARTC* line = lines; line != nullptr; line = line->Pasucc)
      changed = UpdateCustomerPriceEntryFromLine(line, day, month, year) || changed;
    if (changed) SaveCustomerPriceList(clientCode);
  }
  ClearCustomerPriceList();
}

QString GetCustomerPriceSummary(const QString& articleCode) {
  const CustomerPriceEntry* e = FindCustomerPriceEntry(articleCode);
  if (e == nullptr) return {};
  const QString price = FormatEntryPrice(*e);
  CustomerPrices().LastCustomerPriceText = price;
  QString text = price + QLatin1Char(' ') + core::DateText(e->day, e->month, e->year);
  if (core::IsNonZero(e->discount1 + e->discount2 + e->discount3))
    text += QStringLiteral(" (") + EntryDiscountText(*e) + QLatin1Char(')');
  return text;
}

QString GetCustomerPriceText(const QString& articleCode, const QString& defaultText) {
  const CustomerPriceEntry* e = FindCustomerPriceEntry(articleCode);
  return e == nullptr ? defaultText : FormatEntryPrice(*e);
}

QString GetCustomerDiscountText(const QString& articleCode, const QString& defaultText) {
  const CustomerPriceEntry* e = FindCustomerPriceEntry(articleCode);
  return e == nullptr ? defaultText : EntryDiscountText(*e);
}

}  // namespace masters
