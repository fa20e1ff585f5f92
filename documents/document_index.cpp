// The index of documents read from the key files, and the lines of the listed documents.
#include "documents/document_index.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/tables_codes.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store_files.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"

namespace documents {

namespace document_index {

// Offset of NotaCreditoOk in a header record: the flag alone is read, not the whole header.
constexpr int kCreditNoteOffset = 256;
// Key records read at a time.
constexpr qint64 kKeyBlockRecords = 4096;

// The series to scan: each letter of the text, or the filter's one series when it is blank.
QList<int> SeriesToScan(const DocumentIndexFilter& f) {
  QList<int> series;
  for (const QChar c : f.seriesLetters)
    if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('L')) series << SeriesIndexFromText(QString(c));
  if (f.seriesLetters.trimmed().isEmpty()) series << f.series;
  return series;
}

// Opens for reading the file of the filter's kind with the extension, of the year and series.
bool OpenIndexFile(QFile& file, const DocumentIndexFilter& f, int series, int year, const char* extension) {
  return OpenDocumentFileAt(file, DocumentFileNameFor(f.kind, year, series, QLatin1String(extension), false),
                            QIODevice::ReadOnly);
}

// The filters of the printed, collected, stock and output flags; a filter of 0 takes any value.
bool AcceptsFlags(const FILEKEY_TESTFATT2f& key, const DocumentIndexFilter& f) {
  if (!core::MatchesTriStateFilter(f.printedFilter, key.StampatoDoc3 > 0)) return false;
  if (!core::MatchesTriStateFilter(f.collectedFilter, key.TrasfIncass)) return false;
  if (!core::MatchesTriStateFilter(f.warehouseFilter, key.ScaricatoMag > 0)) return false;
  for (int bit = 1; bit <= 4; ++bit)
    if (!core::MatchesTriStateFlagFilter(f.outputBitFilters[bit - 1], key.StampatoDoc3, bit)) return false;
  return true;
}

bool HasFlagFilters(const DocumentIndexFilter& f) {
  return f.printedFilter != 0 || f.collectedFilter != 0 || f.warehouseFilter != 0 ||
         std::any_of(std::begin(f.outputBitFilters), std::end(f.outputBitFilters), [](int v) { return v != 0; });
}

// `flagFilters`: HasFlagFilters(f), taken once for a scan.
bool Accepts(const FILEKEY_TESTFATT2f& key, const DocumentIndexFilter& f, bool flagFilters) {
  if (key.REC.NOMECLIFATT < 0 || !IsLiveState(key.STATO1)) return false;
  if (key.DataDoc < f.dateFrom || key.DataDoc > f.dateTo) return false;
  if (f.partyCode != 0 && f.partyCode != key.REC.NOMECLIFATT) return false;
  return !flagFilters || AcceptsFlags(key, f);
}

// Scans the key file of the filter's kind, of the year and series; returns how many nodes it put
// in front of the list.
int ScanKeys(DocumentIndexNode*& list, const DocumentIndexFilter& f, int series, int year) {
  const core::LockSlotGuard lock = HoldDocumentSlot(DocumentLockSlotFor(f.kind, series, year), core::SlotUse::Read);
  if (!lock) return 0;
  QFile file;
  int added = 0;
  if (OpenIndexFile(file, f, series, year, "KEY")) {
    const qint64 last = qMin<qint64>(RecordCountOf(file, kKeyRecordSize) - 1, f.lastRecord);
    const qint64 first = qMax(0, f.firstRecord);
    // The range is taken from its end, a block of records at a time into one buffer: the
    // time stays linear in the records and the memory does not grow with them.
    const bool clientSide = IsClientDocumentKind(f.kind);
    // The block is kept between scans: a fresh one per scan is a large allocation, which right
    // after a freed list makes the allocator sweep every freed node first.
    thread_local std::vector<char> block;
    block.resize(std::size_t(kKeyBlockRecords * kKeyRecordSize));
    FILEKEY_TESTFATT2f key;
    const bool flagFilters = HasFlagFilters(f);
    for (qint64 high = last; high >= first; high -= kKeyBlockRecords) {
      const qint64 low = qMax(first, high - kKeyBlockRecords + 1);
      if (!file.seek(low * kKeyRecordSize)) break;
      const qint64 got = qMax<qint64>(0, file.read(block.data(), (high - low + 1) * kKeyRecordSize));
      for (qint64 r = high; r >= low; --r) {
        const qint64 at = (r - low) * kKeyRecordSize;
        if (at + kKeyRecordSize > got) continue;  // a short read: what is missing is not listed
        UnpackKeyFields(block.data() + at, key);  // in place; the filler is not needed
        if (!Accepts(key, f, flagFilters)) continue;
        list = new DocumentIndexNode{key.NumDocu,         series, year,       key.REC.NUMRECTEST,
                                     key.REC.NUMRECDETT3, false,  clientSide, list};
        ++added;
      }
    }
  }
  return added;
}

// Sets the credit-note flag of the first `count` nodes from their headers, in the files of the
// filter's kind of the year and series.
void ReadCreditNotes(DocumentIndexNode* list, int count, const DocumentIndexFilter& f, int series, int year) {
  if (count <= 0) return;
  const core::LockSlotGuard lock = HoldDocumentSlot(DocumentLockSlotFor(f.kind, series, year), core::SlotUse::Read);
  if (!lock) return;
  QFile file;
  if (OpenIndexFile(file, f, series, year, "TST")) {
    const qint64 records = RecordCountOf(file, kHeaderRecordSize);
    for (DocumentIndexNode* n = list; n && count > 0; n = n->next, --count) {
      if (n->headerRecord < 0 || n->headerRecord >= records) continue;
      char flag = 0;
      if (file.seek(qint64(n->headerRecord) * kHeaderRecordSize + kCreditNoteOffset) && file.getChar(&flag))
        n->creditNote = flag != 0;
    }
  }
}

// Appends a copy of the document's lines to `into`, each marked with the document of the node.
void AppendNodeLines(const DocumentLines& lines, const DocumentIndexNode& n, LineChain into) {
  for (const ARTC* line = lines.first(); line; line = line->Pasucc) {
    ARTC* node = NewDocumentLine();
    node->REC = line->REC;
    node->ecAnno = n.year;
    node->ecNdoc = n.number;
    node->Importo3 = n.number;
    node->Peso3 = n.series;
    if (n.creditNote) node->REC.QTA1 = -node->REC.QTA1;
    AppendLineTo(into, node);
  }
}

}  // namespace document_index

using namespace document_index;

void BuildDocumentIndexList(DocumentIndexNode*& list, const DocumentIndexFilter& filter) {
  if (filter.clearFirst) FreeDocumentIndexList(list);
  for (const int series : SeriesToScan(filter)) {
    for (int year = filter.yearFrom; year <= filter.yearTo; ++year) {
      const int added = ScanKeys(list, filter, series, year);
      if (filter.readHeaders) ReadCreditNotes(list, added, filter, series, year);
    }
  }
}

void FreeDocumentIndexList(DocumentIndexNode*& list) {
  while (list) {
    DocumentIndexNode* next = list->next;
    delete list;
    list = next;
  }
}

int CountDocumentIndexList(const DocumentIndexNode* list) {
  int count = 0;
  for (; list; list = list->next) ++count;
  return count;
}

int AppendIndexListLines(const DocumentIndexNode* list, const DocumentIndexFilter& filter, LineChain into) {
  DocumentReaders readers;
  int unread = 0;
  for (const int series : SeriesToScan(filter)) {
    for (int year = filter.yearFrom; year <= filter.yearTo; ++year) {
      for (const DocumentIndexNode* n = list; n; n = n->next) {
        if (n->year != year || n->series != series) continue;
        if (n->firstLineRecord < 0 || n->firstLineRecord >= kNoRecord) continue;  // no lines, or left out
        const DocumentReadResult read = readers.read({filter.kind, year, series, n->number});
        if (read)
          AppendNodeLines(read.document->lines, *n, into);
        else if (!read.missing)
          ++unread;
      }
    }
  }
  return unread;
}

}  // namespace documents
