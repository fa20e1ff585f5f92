// The customers' personal price-list store: index and chained entry records, the client's list
// in memory, its save (old records reused, then free ones, then appended) and its update from
// a saved document.
#include "masters/customer_price_list.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <unistd.h>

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

bool OpenPriceFileWithRetries(QFile& file, QIODevice::OpenMode mode) {
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt)
    if (file.open(mode)) return true;
  return false;
}

// Opens a store file for writing, creating it (with its first bytes) when it is missing.
bool OpenPriceFileForWriting(QFile& file, const QString& label, const QByteArray& firstBytes) {
  if (OpenPriceFileWithRetries(file, QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) return true;
  const int error = file.exists() ? core::IOAccessDenied : core::IOFileNotFound;
  if (!core::AllowCreateMissingFile(error, file.fileName(), label, true)) return false;
  if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
  return firstBytes.isEmpty() || (file.write(firstBytes) == firstBytes.size() && file.flush());
}

bool SyncPriceFile(QFile& file) { return file.flush() && ::fsync(file.handle()) == 0; }

void ReportWriteFailure(const QFile& file) {
  core::LogDebugMessage(QStringLiteral("@ write ARTCL Errore IO ") + file.fileName());
  core::ShowError(QStringLiteral("Errore di scrittura del listino personalizzato: ") + file.fileName() +
                  QStringLiteral(". I dati precedenti sono stati mantenuti."));
}

// The DTT file seen through the changes of one save: records read once, changed ones kept
// until they are all written together (appended ones first, so a full disk changes nothing).
class PlannedChain {
 public:
  explicit PlannedChain(QFile& file) : file_(file), originalCount_(file.size() / kCustomerPriceRecordSize) {
    count_ = originalCount_;
  }
  qint64 count() const { return count_; }
  PriceRecord read(qint64 n) {
    if (const auto it = changed_.constFind(n); it != changed_.constEnd()) return DecodePriceRecord(*it);
    QByteArray bytes;
    if (file_.seek(n * kCustomerPriceRecordSize)) bytes = file_.read(kCustomerPriceRecordSize);
    ++CustomerPrices().RecordsRead;
    bytes.resize(kCustomerPriceRecordSize, '\0');
    return DecodePriceRecord(bytes);
  }
  void write(qint64 n, const PriceRecord& p) {
    changed_[n] = EncodePriceRecord(p);
    count_ = std::max(count_, n + 1);
  }
  qint64 append(const PriceRecord& p) {
    const qint64 n = count_;
    write(n, p);
    return n;
  }
  // Appended records first: when they cannot be written the file is cut back to its old end
  // and nothing else has been touched.
  bool commit() {
    QByteArray tail;
    for (auto it = changed_.constBegin(); it != changed_.constEnd(); ++it)
      if (it.key() >= originalCount_) tail += *it;
    if (!tail.isEmpty()) {
      if (!file_.seek(originalCount_ * kCustomerPriceRecordSize) || file_.write(tail) != tail.size() || !SyncPriceFile(file_)) {
        file_.resize(originalCount_ * kCustomerPriceRecordSize);
        return false;
      }
    }
    for (auto it = changed_.constBegin(); it != changed_.constEnd(); ++it) {
      if (it.key() >= originalCount_) continue;
      if (!file_.seek(it.key() * kCustomerPriceRecordSize) || file_.write(*it) != it->size()) return false;
    }
    return SyncPriceFile(file_);
  }

 private:
  QFile& file_;
  qint64 originalCount_ = 0;
  qint64 count_ = 0;
  QMap<qint64, QByteArray> changed_;
};

// A free record popped from the head of the free list, or a new one at the end.
qint64 TakeFreeCustomerPriceRecord(PlannedChain& chain) {
  PriceRecord head = chain.read(0);
  const qint32 f = head.next;
  if (UsablePriceRecord(f) && f < chain.count()) {
    const PriceRecord candidate = chain.read(f);
    if (candidate.client == kNoPriceRecord && candidate.status == 'V') {
      head.next = candidate.next;
      chain.write(0, head);
      return f;
    }
  }
  return chain.count();
}

// Gives the client's records from `rest` on back to the head of the free list, in order; stops
// at the first record of another client, which is left untouched.
void ReleaseCustomerPriceChain(PlannedChain& chain, qint32 rest, int clientCode) {
  const qint32 oldFree = chain.read(0).next;
  qint32 last = kNoPriceRecord;
  int steps = 0;
  for (qint32 r = rest; UsablePriceRecord(r) && r < chain.count() && steps < kMaxChainSteps; ++steps) {
    const PriceRecord p = chain.read(r);
    if (p.client != clientCode) break;
    chain.write(r, FreePriceRecord(p.next));
    last = r;
    r = p.next;
  }
  if (last == kNoPriceRecord) return;
  PriceRecord lastRecord = chain.read(last);
  lastRecord.next = oldFree;
  chain.write(last, lastRecord);
  PriceRecord head = chain.read(0);
  head.next = rest;
  chain.write(0, head);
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
  if (core::IsZero(documents::ComputeLineAmount(line))) return false;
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

int ClampStoredDiscount(double value) {
  if (!(value > 0)) return 0;
  return value >= 255 ? 255 : core::RoundToInt(value);
}

QString GetCustomerPriceFileName(const QString& extension) {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder,
                        QStringLiteral("ARTCL_") + QString::number(storage::ClientsArchive()->NUMARCH) +
                            QLatin1Char('.') + extension);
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

// The index record written under slot 56, which the caller holds.
bool WriteKeyHeld(int clientCode, qint32 firstRecord) {
  if (clientCode >= kNoPriceRecord) return true;
  QFile file(GetCustomerPriceFileName(QStringLiteral("KEY")));
  if (!OpenPriceFileForWriting(file, QStringLiteral("Archivio Key Listino Personalizzato"), {})) {
    ReportWriteFailure(file);
    return false;
  }
  const qint64 code = std::max(clientCode, 1);
  const qint64 count = file.size() / kCustomerPriceKeySize;
  QByteArray bytes;
  core::BinaryRecord value(kCustomerPriceKeySize);
  if (code > count) {
    if (code - count > kMaxWriteGap) {
      core::ShowError(QStringLiteral("Codice interno fuori intervallo"));
      return false;
    }
    value.setI32(0, kNoPriceRecord);
    for (qint64 k = count; k < code; ++k) bytes += value.bytes();
  }
  value.setI32(0, firstRecord);
  bytes += value.bytes();
  if (!file.seek(std::min(code, count) * kCustomerPriceKeySize) || file.write(bytes) != bytes.size() ||
      !SyncPriceFile(file)) {
    file.resize(count * kCustomerPriceKeySize);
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
  PlannedChain chain(file);
  qint64 previous = -1;
  int steps = 0;
  for (qint64 r = first; steps < kMaxChainSteps && r < chain.count() && r > 0 && r != previous; ++steps) {
    const PriceRecord p = chain.read(r);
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

bool SaveCustomerPriceList(int clientCode) {
  PurgeEmptyCustomerPriceEntries();
  core::LockSlotGuard lock(core::PriceListLockSlot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  const qint32 old = ReadCustomerPriceKey(clientCode, true);
  QFile file(GetCustomerPriceFileName(QStringLiteral("DTT")));
  if (!OpenPriceFileForWriting(file, QStringLiteral("Archivio Dettagli Listino Personalizzato"), EncodePriceRecord(FreePriceRecord(kNoPriceRecord)))) {
    ReportWriteFailure(file);
    return false;
  }
  PlannedChain chain(file);
  if (chain.count() == 0) chain.write(0, FreePriceRecord(kNoPriceRecord));  // an emptied file gets its head back
  const QList<CustomerPriceEntry>& entries = CustomerPrices().Entries;
  qint32 newFirst = kNoPriceRecord;
  bool hadNoChain = old >= kNoPriceRecord;
  bool keyChanged = entries.isEmpty() && old < kNoPriceRecord;
  qint32 rest = entries.isEmpty() ? old : kNoPriceRecord;
  qint64 prev = kNoPriceRecord;
  qint64 cur = old;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const bool last = i + 1 == entries.size();
    PriceRecord oldRecord;
    // An old record is reused only while the chain stays the client's own: a damaged chain
    // that leads into another client's record ends there, and that record is left alone.
    const bool reuse = UsablePriceRecord(cur) && cur < chain.count() && (oldRecord = chain.read(cur)).client == clientCode;
    if (reuse) {
      PriceRecord p;
      p.entry = entries[i];
      p.client = clientCode;
      p.status = 'N';
      p.next = last ? kNoPriceRecord : oldRecord.next;
      if (last) rest = oldRecord.next;
      chain.write(cur, p);
      prev = cur;
      cur = last ? kNoPriceRecord : oldRecord.next;
      continue;
    }
    PriceRecord p;
    p.entry = entries[i];
    p.client = clientCode;
    p.status = 'N';
    const qint64 target = TakeFreeCustomerPriceRecord(chain);
    chain.write(target, p);
    if (prev < kNoPriceRecord) {
      PriceRecord before = chain.read(prev);
      before.next = qint32(target);
      chain.write(prev, before);
    }
    prev = target;
    if (hadNoChain) {
      newFirst = qint32(target);
      keyChanged = true;
      hadNoChain = false;
    } else if (i == 0) {
      // The old head belonged to someone else: the chain starts afresh here.
      newFirst = qint32(target);
      keyChanged = true;
    }
    cur = kNoPriceRecord;
  }
  if (UsablePriceRecord(rest)) ReleaseCustomerPriceChain(chain, rest, clientCode);
  if (!chain.commit()) {
    ReportWriteFailure(file);
    return false;
  }
  file.close();
  return !keyChanged || WriteKeyHeld(clientCode, newFirst);
}

bool CustomerPriceCodesDiffer(const QString& code1, const QString& code2) {
  return core::StripProductionLotIf(code1, core::IsProductionEnabled()) !=
         core::StripProductionLotIf(code2, core::IsProductionEnabled());
}

void UpdateCustomerPriceList(int clientCode, int day, int month, int year) {
  const int mode = documents::DocParams().DocUpdateCustomPriceLists;
  if (mode != 1 && mode != 2) return;
  const QString lockName =
      storage::MakeElementFileName(QStringLiteral("LisPer"), storage::ClientsArchive()->TipoArc7, clientCode);
  core::ArchiveFileLock lock(lockName, QStringLiteral("Listini Personalizzati"));
  if (!lock) return;
  LoadCustomerPriceList(clientCode, false);
  if (mode == 2 || !CustomerPrices().Entries.isEmpty()) {
    bool changed = false;
    for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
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
