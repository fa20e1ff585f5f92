// The bill-of-materials files: key reads, chain loads and saves with the free list, and the
// copy of marked lines' bills.
#include "warehouse/bom_store.h"

#include <QFile>
#include <QSet>

#include "core/binary_record.h"
#include "core/field_lists.h"
#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "warehouse/record_file_open.h"

namespace warehouse {

namespace bom_store {

// Offsets of FileRec_ArtcDbase2v.
constexpr int kNext = 0, kComponent = 4, kCompound = 8, kState = 12, kQta = 13, kSfrido = 21, kCosto = 29, kNumero = 37,
              kTipoPdp = 45, kBomText = 46;
constexpr int kBomIdField = 85;            // articles' "ID Distinta Base"
constexpr int kFarBeyondKeyFile = 120000;  // identifiers this far past the key file are warned about

// Record 0 is the header with the start of the free list, and kNoBomRecord ends a chain, so
// neither may be taken for a component.
bool IsRecordNumber(int n) { return n >= 1 && n < kNoBomRecord; }

// One chain file held open (for writing: under slot 57, which the caller holds).
class ChainFile {
 public:
  explicit ChainFile(const QString& path) : file_(path) {}
  bool openForReading() { return file_.exists() && file_.open(QIODevice::ReadOnly); }
  // Opens for writing; a missing file is created with its header record.
  bool openForWriting() {
    return OpenRecordFile(file_, QIODevice::ReadWrite, MissingFile::Create, PackBomRecord(BomChainRecord{}),
                          QStringLiteral("Distinta Base"));
  }
  // Whole records, header included. This is also the number a record appended to the file
  // receives; a partial record at the end is not counted and would be overwritten by it.
  int count() const { return int(file_.size() / kBomRecordSize); }
  bool contains(int n) const { return n >= 0 && n < count(); }
  bool read(int n, BomChainRecord& record) {
    if (!contains(n) || !file_.seek(qint64(n) * kBomRecordSize)) return false;
    const QByteArray bytes = file_.read(kBomRecordSize);
    if (bytes.size() != kBomRecordSize) return false;
    record = UnpackBomRecord(bytes);
    return true;
  }
  // One record in one write, so a record is never half old and half new.
  bool write(int n, const BomChainRecord& record) {
    const QByteArray bytes = PackBomRecord(record);
    // n may equal count(), which appends; anything further would leave a gap. A failure is
    // remembered in failed_, so close() reports it too.
    if (n < 0 || n > count() || !file_.seek(qint64(n) * kBomRecordSize) || file_.write(bytes) != bytes.size()) {
      failed_ = true;
      return false;
    }
    return true;
  }
  // Closes; true when every write reached the file.
  bool close() {
    if (!file_.isOpen()) return false;
    // Closed before the result is recorded, because QFile buffers writes and an error may only
    // show when the buffer is flushed.
    file_.close();
    core::RecordIOResult(file_);
    return core::CheckWriteIOResult(QStringLiteral("SaveDbase")) && !failed_;
  }

 private:
  QFile file_;
  bool failed_ = false;
};

// All records of a chain carry the same compoundCode, so LoadBomChain can take it from whichever
// record it reads last.
BomChainRecord ComponentRecord(const ArtcDbase& node, int compoundCode, qint32 next) {
  BomChainRecord r;
  r.next = next;
  r.componentCode = node.ArticleCode;
  r.compoundCode = compoundCode;
  r.state = 'N';
  r.Qta = node.Rec.Qta;
  r.Sfrido = node.Rec.Sfrido;
  r.Costo = node.Rec.Costo;
  r.TipoPdp = node.Rec.TipoPdp;
  r.text = PackBomComponentText(node.Rec.CodArt, node.Rec.UM3, node.Rec.Formula3);
  return r;
}

// The component's article: by internal code unless codes come first, else by article code.
int ComponentArticle(const BomChainRecord& r, const QString& code) {
  // A negative internal code ends the search here, without trying the article code. With
  // ArticleCodeBeforeInternalCode set, the internal code is not tried at all.
  if (r.componentCode < 0) return kNoBomRecord;
  storage::PuntElem e = nullptr;
  if (!core::SystemData().ArticleCodeBeforeInternalCode) e = documents::FindArticleByInternalCode(r.componentCode);
  if (e == nullptr) e = documents::FindArticle(code, 1);
  return e != nullptr ? e->CodiceInt : kNoBomRecord;
}

// Frees the chain starting at `rest`: its records go, in their order, to the front of the free
// list. A damaged chain that loops, or runs into a record of the saved chain, stops there.
bool FreeChain(ChainFile& file, BomChainRecord& header, int rest, QSet<int>& used) {
  // With the free list starting at 9 and a chain 4, 5 to free, record 4 keeps its link to 5,
  // record 5 is linked to 9 and the header to 4: the free list becomes 4, 5, 9 and so on.
  int current = rest;
  for (;;) {
    BomChainRecord r;
    if (!file.read(current, r)) return false;
    used.insert(current);
    // Starts from an empty record, so only the link survives of what the component held.
    BomChainRecord freed;
    freed.next = r.next;
    const bool last = !IsRecordNumber(r.next) || !file.contains(r.next) || used.contains(r.next);
    if (last) freed.next = header.next;
    if (!file.write(current, freed)) return false;
    if (last) break;
    current = r.next;
  }
  // Written last: if a write above fails, the header in the file still starts the old free list,
  // which is intact.
  header.next = rest;
  return file.write(0, header);
}

}  // namespace bom_store

using namespace bom_store;

BomStoreState& BomStore() { return core::StateOf<BomStoreState>(); }

// The fields follow one another without padding: Qta starts at 13 and takes eight bytes, so Sfrido
// starts at 21. UnpackBomRecord must use the same offsets, and changing them makes existing files
// unreadable. Text beyond kBomTextCapacity is cut, which is why the editor measures it before
// saving.
QByteArray PackBomRecord(const BomChainRecord& r) {
  core::BinaryRecord b(kBomRecordSize);
  b.setI32(kNext, r.next);
  b.setI32(kComponent, r.componentCode);
  b.setI32(kCompound, r.compoundCode);
  b.setU8(kState, quint8(r.state));
  b.setF64(kQta, r.Qta);
  b.setF64(kSfrido, r.Sfrido);
  b.setF64(kCosto, r.Costo);
  b.setF64(kNumero, r.Numero);
  b.setU8(kTipoPdp, r.TipoPdp);
  b.setShortString(kBomText, kBomTextCapacity, r.text.left(kBomTextCapacity));
  return b.bytes();
}

BomChainRecord UnpackBomRecord(const QByteArray& bytes) {
  const core::BinaryRecord b(bytes);
  BomChainRecord r;
  r.next = b.i32(kNext);
  r.componentCode = b.i32(kComponent);
  r.compoundCode = b.i32(kCompound);
  r.state = char(b.u8(kState));
  r.Qta = b.f64(kQta);
  r.Sfrido = b.f64(kSfrido);
  r.Costo = b.f64(kCosto);
  r.Numero = b.f64(kNumero);
  r.TipoPdp = b.u8(kTipoPdp);
  r.text = b.shortString(kBomText, kBomTextCapacity);
  return r;
}

// For archive number 3 the key file is named DbaseN_3.KEY, so bills belong to one articles
// archive.
QString GetBomFileName(const QString& extension) {
  return core::WorkingFolders().DocumentsFolder.file(
      QStringLiteral("DbaseN_") + QString::number(storage::ArticlesArchive()->NUMARCH) + QLatin1Char('.') + extension);
}
QString BomKeyFile() { return GetBomFileName(QStringLiteral("KEY")); }
QString BomMasterChainFile() { return GetBomFileName(QStringLiteral("DTT")); }
QString BomLineChainFile() { return GetBomFileName(QStringLiteral("dbd")); }

// LoadBomChain takes the fields back in this order. The limits apply to each field, and 35 + 12 +
// 300 can exceed the record's text, so the packed size still has to be compared with
// kBomTextCapacity.
QString PackBomComponentText(const QString& code, const QString& unit, const QString& formula) {
  QString text;
  core::AppendTildeFieldMax(code, 35, text);
  core::AppendTildeFieldMax(unit, 12, text);
  core::AppendTildeFieldMax(formula, 300, text);
  return text;
}

// Normally a bill's identifier is the article's internal code. When bills are linked to the
// article field, its text decides, so articles holding the same number share one bill; 0 means no
// bill.
int GetBomId(int internalCode) {
  storage::PArchivio articles = storage::ArticlesArchive();
  if (!core::SystemData().BomLinkedToArticleField || !storage::HasPredefinedField(articles, kBomIdField))
    return internalCode;
  const storage::PuntElem article = documents::FindArticleByInternalCode(internalCode);
  if (article == nullptr) return 0;
  const QString text = storage::GetElementPredefinedFieldValue(articles, article, kBomIdField).trimmed();
  if (text.isEmpty()) return 0;
  bool isNumber = false;
  // Read as 64 bits so that a number too large for int falls to the range test below instead of
  // being reported as not numeric.
  const qint64 id = text.toLongLong(&isNumber);
  if (!isNumber) {
    core::ShowError(QStringLiteral("Valore numerico errato (") + text + QLatin1Char(')'));
    return 0;
  }
  // No identifier is no bill: read as 1, every such article would take bill 1's components.
  return id >= 1 && id < kNoBomRecord ? int(id) : 0;
}

// The key file is an array of 32-bit numbers indexed by the bill's identifier: entry 25 starts at
// byte 100 and holds the first record of that bill's chain.
int ReadBomKey(const QString& keyFile, int internalCode, BomWarning warning) {
  const int id = GetBomId(internalCode);
  QFile file(keyFile);
  // Opened before the identifier is tested, so an unreadable key file is reported even for an
  // article without a bill.
  if (!file.open(QIODevice::ReadOnly)) {
    core::RecordIOResult(file);
    core::CheckReadIOResult(QStringLiteral("LOAD_KEY_ELEMENTI Dbase"));
    return kNoBomRecord;
  }
  if (id < 1) return kNoBomRecord;
  const qint64 count = file.size() / 4;
  // A file of 400 bytes has entries 0 to 99: identifier 99 is read, 100 lies past the end and
  // simply means no bill.
  if (id <= count - 1) {
    if (!file.seek(qint64(id) * 4)) return kNoBomRecord;
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4) return kNoBomRecord;
    return core::BinaryRecord(bytes).i32(0);
  }
  // With 100 entries, identifier 120100 is 120001 past the last one and is warned about; 120099 is
  // not.
  if (warning == BomWarning::Warn && id - (count - 1) > kFarBeyondKeyFile)
    core::ShowTranslatedError(QStringLiteral("Codice interno fuori intervallo"));
  return kNoBomRecord;
}

// Looks at the key alone; the chain it points to is not read.
bool ArticleHasBom(int internalCode) {
  const int first = ReadBomKey(BomKeyFile(), internalCode, BomWarning::Silent);
  return first < kNoBomRecord && first >= 0;
}

void LoadBomChain(int first, const QString& fileName) {
  // Emptied before the checks, so each early return leaves an empty list, which callers take as no
  // bill.
  FreeBomList();
  BomStoreState& s = BomStore();
  first = qAbs(first);
  if (first >= kNoBomRecord) return;
  ChainFile file(fileName);
  if (!file.openForReading()) return;
  int current = first;
  // Starts at a value that differs from any usable record, so the first step passes; later it
  // stops a record that points to itself from being listed twice.
  int previous = kNoBomRecord;
  // A chain that loops through several records is cut after as many records as the file holds.
  for (int walked = 0; file.contains(current) && current != previous && walked < file.count(); ++walked) {
    BomChainRecord r;
    if (!file.read(current, r)) break;
    // Kept for DuplicateMarkedLineBoms, which saves the copy under the source's compound code.
    s.LastBomCompoundCode = r.compoundCode;
    ArtcDbase node;
    QString text = r.text;
    // Each call takes the next field off the front of text, so these three lines must keep the
    // order of PackBomComponentText.
    node.Rec.CodArt = core::TakeTildeField(text);
    node.Rec.UM3 = core::TakeTildeField(text);
    node.Rec.Formula3 = core::TakeTildeField(text);
    node.Rec.Qta = r.Qta;
    node.Rec.Sfrido = r.Sfrido;
    node.Rec.Costo = r.Costo;
    node.Rec.TipoPdp = r.TipoPdp;
    node.CodComp = r.compoundCode;
    // Resolved again at each load instead of copying the stored code; an article no longer found
    // gives kNoBomRecord, and the explosion leaves that component out.
    node.ArticleCode = ComponentArticle(r, node.Rec.CodArt);
    s.BomList.append(node);
    previous = current;
    current = r.next;
  }
}

void LoadArticleBom(int internalCode, BomWarning warning) {
  LoadBomChain(ReadBomKey(BomKeyFile(), internalCode, warning), BomMasterChainFile());
}

void LoadLineBomChain(int first) { LoadBomChain(first, BomLineChainFile()); }

void LoadLineBom(const documents::ARTC& line) {
  // The sign is dropped, so a line marked as a copy reads its source's chain. The master serves
  // only a line whose number names no chain, not one whose chain turns out empty.
  const int first = qAbs(line.REC.nRecDbase);
  if (first != 0 && first < kNoBomRecord) {
    LoadLineBomChain(first);
  } else if (line.PArtc3 != nullptr) {
    LoadArticleBom(line.PArtc3->CodiceInt, BomWarning::Silent);
  } else {
    FreeBomList();
  }
}

// Rewrites the old chain's records in order, then takes free records, then appends. Over a chain
// 4, 7, 8, a list of two rewrites 4 and 7 and frees 8; a list of four rewrites all three and links
// 8 to a newly taken record. The result says whether first changed, so a successful rewrite in
// place returns false; success is in written.
bool SaveBomChain(int& first, const QString& fileName, int compoundCode, bool* written) {
  bool unused = false;
  bool& done = written != nullptr ? *written : unused;
  done = false;
  first = qAbs(first);
  int current = first;
  // Done before the list is measured: a list of nothing but blank codes then counts as empty and
  // frees the chain.
  RemoveEmptyBomComponents();
  // Held from before the header is read until the file is closed. The free list and the file's
  // length decide which records are taken, and another writer in between could be given the same
  // ones.
  core::LockSlotGuard lock(core::BillOfMaterialsLockSlot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  ChainFile file(fileName);
  if (!file.openForWriting()) return false;
  BomChainRecord header;
  if (!file.read(0, header)) return false;

  // A first record beyond the file (damaged) counts as no chain: the list gets a new one.
  bool noChain = !IsRecordNumber(first) || !file.contains(first);
  int newFirst = kNoBomRecord;
  int previous = kNoBomRecord;
  const QList<ArtcDbase>& list = BomStore().BomList;
  int rest = kNoBomRecord;
  bool changed = false;
  // Nothing to write: the whole old chain becomes the rest to free, and first comes back as
  // kNoBomRecord if there was a chain.
  if (list.isEmpty()) {
    rest = current;
    changed = IsRecordNumber(first);
  }
  bool ok = true;
  QSet<int> used;  // records of the chain being written: a damaged old chain never leads back
  for (qsizetype i = 0; i < list.size() && ok; ++i) {
    const bool lastNode = i == list.size() - 1;
    BomChainRecord old;
    if (IsRecordNumber(current) && !used.contains(current) && file.read(current, old)) {
      // A record of the old chain, rewritten in place.
      used.insert(current);
      qint32 next = old.next;
      if (used.contains(next)) next = kNoBomRecord;  // a record pointing back ends the chain
      // Whatever followed the record of the last component is left over, and is freed after the
      // loop.
      if (lastNode) rest = next;
      ok = file.write(current, ComponentRecord(list[i], compoundCode, lastNode ? kNoBomRecord : next));
      previous = current;
      current = next;
      continue;
    }
    // The end of the file is the fallback; a usable record at the head of the free list replaces
    // it below.
    int taken = file.count();
    BomChainRecord freeRecord;
    if (IsRecordNumber(header.next) && !used.contains(header.next) && file.read(header.next, freeRecord)) {
      taken = header.next;
      const bool more = IsRecordNumber(freeRecord.next) && freeRecord.next != taken && !used.contains(freeRecord.next);
      header.next = more ? freeRecord.next : kNoBomRecord;
      // The record leaves the free list before it is filled. A failure in between loses one free
      // record, where the opposite order could leave a record both free and in use.
      ok = file.write(0, header);
    }
    used.insert(taken);
    ok = ok && file.write(taken, ComponentRecord(list[i], compoundCode, kNoBomRecord));
    // Linked only after the new record is written, so the previous one does not point to a record
    // still to come. The first record of a new chain has no previous one.
    if (ok && previous < kNoBomRecord) {
      BomChainRecord before;
      ok = file.read(previous, before);
      before.next = taken;
      ok = ok && file.write(previous, before);
    }
    previous = taken;
    // Only the first component of a new chain sets the number handed back; clearing noChain keeps
    // the later ones from replacing it.
    if (noChain) {
      newFirst = taken;
      changed = true;
      noChain = false;
    }
    current = kNoBomRecord;
  }
  // Comes after the loop, when the last component's record already ends the chain and nothing in
  // it leads to the records being freed.
  if (ok && IsRecordNumber(rest) && file.contains(rest) && !used.contains(rest))
    ok = FreeChain(file, header, rest, used);
  const bool closed = file.close();
  // Released after the close, so buffered writes are out before other writers are let in.
  lock.release();
  if (!ok || !closed) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), fileName);
    return false;
  }
  done = true;
  // Not reached after a failure, so the caller keeps the old number, made positive.
  if (changed) first = newFirst;
  return changed;
}

bool SaveLineBomChain(int& first, int compoundCode, bool* written) {
  return SaveBomChain(first, BomLineChainFile(), compoundCode, written);
}

void RemoveEmptyBomComponents() {
  BomStore().BomList.removeIf([](const ArtcDbase& n) { return n.Rec.CodArt.trimmed().isEmpty(); });
}

// ArticleCode and CodComp keep their values.
void ClearBomNode(ArtcDbase& node) {
  node.Rec = RecArtcDbase2v{};
  node.Importo = 0;
}

void FreeBomList() { BomStore().BomList.clear(); }

// A line numbered -57 gets a copy of chain 57 under a new number, and chain 57 stays as it was.
// The shared list is overwritten for each line and left empty.
void DuplicateMarkedLineBoms() {
  for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc) {
    if (line->REC.nRecDbase >= 0) continue;
    line->REC.nRecDbase = -line->REC.nRecDbase;
    const int source = line->REC.nRecDbase;
    if (source == 0 || source >= kNoBomRecord) continue;
    LoadLineBomChain(source);
    // Set before the copy is attempted, so an empty source or a failed save leaves the line
    // without a chain instead of sharing the source's records.
    line->REC.nRecDbase = kNoBomRecord;
    if (BomStore().BomList.isEmpty()) continue;
    int first = kNoBomRecord;
    // Starting from kNoBomRecord, a successful save of a filled list changes first, so here true
    // does mean that the copy was written.
    if (SaveLineBomChain(first, BomStore().LastBomCompoundCode)) line->REC.nRecDbase = first;
  }
  FreeBomList();
}

}  // namespace warehouse
