// The scan of the key files for transfer candidates, their group keys and their order.
#include "documents/transfer_candidates.h"

#include <QFile>
#include <algorithm>

#include "core/packed_date.h"
#include "core/text_utils.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "documents/transfer_modes.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents {

// Builds and orders the list of documents offered for transfer, held in one shared state that
// scanning, sorting, counting and freeing all work on. The scan refills the list from the key
// files, and sorting needs the year, series and number it stored to find each header again. Both
// move the session's current kind, year and series, and sorting also the number and header,
// without putting them back, so a caller that still needs those values must keep them aside.
TransferCandidatesState& TransferRun() { return core::StateOf<TransferCandidatesState>(); }

namespace transfer_candidates {

constexpr int kPartyCodeField = 8;  // predefined "CODICE"

bool PassesStateFilter(const FILEKEY_TESTFATT2f& key, const TransferSettings& s) {
  if (IsDuplicationMode(s.mode)) return true;
  // Which key field marks a document as transferred depends on the mode, so the same document can
  // pass the filter in one mode and not in another.
  const bool transferred = IsDdtToInvoiceMode(s.mode) ? key.TrasfIncass : key.ScaricatoMag != 0;
  switch (s.stateFilter) {
    case TransferStateFilter::Transferred: return transferred;
    case TransferStateFilter::NotTransferred: return !transferred;
    default: return true;
  }
}

}  // namespace transfer_candidates

using namespace transfer_candidates;

std::vector<int> ScannedTransferSeries(const TransferSettings& s) {
  std::vector<int> series;
  if (s.severalSeries) {
    // Runs from the highest index down: ticks on 0, 2 and 5 give 5, 2, 0.
    for (int i = int(s.tickedSeries.size()) - 1; i >= 0; --i)
      if (s.tickedSeries[i]) series.push_back(i);
  } else {
    series.push_back(s.sourceSeries);
  }
  return series;
}

int FirstTransferSeries(const TransferSettings& s) {
  const std::vector<int> series = ScannedTransferSeries(s);
  // The last entry is the lowest ticked series. With no ticks the source series is returned,
  // although a scan would then visit no series.
  return series.empty() ? s.sourceSeries : series.back();
}

// Without grouping, or when the archive or party is not found, the party code is its own key. A
// field that is not a whole number gives 0, so all such parties share one group.
int GetTransferGroupKey(int partyCode, bool supplierSide, bool groupByPartyCode) {
  if (!groupByPartyCode) return partyCode;
  storage::PArchivio archive = supplierSide ? storage::SuppliersArchive() : storage::ClientsArchive();
  storage::PuntElem party = archive ? storage::FindElementByCode(archive->PE, partyCode) : nullptr;
  if (!party) return partyCode;
  bool ok = false;
  const int value = storage::GetElementPredefinedFieldValue(archive, party, kPartyCodeField).trimmed().toInt(&ok);
  return ok ? value : 0;
}

void ScanTransferCandidates(const TransferSettings& s, bool groupByPartyCode) {
  std::vector<TransferCandidate>& list = TransferRun().TransferCandidates;
  list.clear();
  const TransferModeInfo& info = TransferModeOf(s.mode);
  const bool supplierSide = IsSupplierMode(s.mode);
  storage::PArchivio partyArchive = supplierSide ? storage::SuppliersArchive() : storage::ClientsArchive();
  int firstYear = s.year, lastYear = s.year;
  // A date range replaces the single year: December 2023 to January 2024 reads the files of both
  // years.
  if (s.byDate) {
    int d = 0, m = 0;
    core::UnpackDateKey(s.fromDateKey, d, m, firstYear);
    core::UnpackDateKey(s.toDateKey, d, m, lastYear);
  }
  const int fromDate = s.byDate ? s.fromDateKey : 0, toDate = s.byDate ? s.toDateKey : 99999999;
  // Starts at 1 at the lowest, so record 0 is never taken as a document.
  const int fromNumber = s.byNumber ? qMax(1, s.fromNumber) : 1;
  const int toNumber = s.byNumber ? s.toNumber : 99999999;
  DocumentState& d = Doc();
  // Each series and year is read downwards into its own run; the runs are then laid out by
  // ascending series, year and number.
  std::vector<int> series = ScannedTransferSeries(s);
  std::sort(series.begin(), series.end());
  for (int index : series) {
    for (int year = firstYear; year <= lastYear; ++year) {
      // Kind, year and series are set before the files are held and opened, since neither call is
      // passed them.
      d.CurrentDocKind = info.sourceKind;
      d.CurrentDocYear = year;
      SetCurrentSeriesIndex(index);
      const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
      // A year whose files cannot be held or opened is skipped and the scan goes on, so a short
      // list is no sign of an error.
      if (!lock) continue;
      QFile keys;
      if (!OpenDocumentFileForRead(keys, QStringLiteral("KEY"), false)) continue;
      // The record number is the document number: 40 records end at 39, and an empty file gives
      // -1, so the loop does not run.
      const qint64 top = qMin<qint64>(toNumber, RecordCountOf(keys, kKeyRecordSize) - 1);
      const std::size_t runStart = list.size();
      for (qint64 n = top; n >= fromNumber; --n) {
        FILEKEY_TESTFATT2f key;
        if (!ReadDocumentKeyRecord(keys, n, key)) continue;
        const int party = key.REC.NOMECLIFATT;
        if (party < 0 || !IsLiveState(key.STATO1)) continue;
        if (key.DataDoc < fromDate || key.DataDoc > toDate) continue;
        if (!PassesStateFilter(key, s)) continue;
        if (!s.allParties && !(partyArchive && storage::IsCodeSelected(partyArchive->PE, party))) continue;
        list.push_back({int(n), GetTransferGroupKey(party, supplierSide, groupByPartyCode), 0, index, year, {}, true});
      }
      // Only this run is turned round; earlier runs are already in ascending order.
      std::reverse(list.begin() + std::ptrdiff_t(runStart), list.end());
    }
  }
}

void SortTransferCandidates(TransferSortBy by, int sourceKind) {
  std::vector<TransferCandidate>& list = TransferRun().TransferCandidates;
  DocumentState& d = Doc();
  for (TransferCandidate& c : list) {
    if (!c.selected) {
      // Sorts behind number and date keys, which begin with a digit, and saves reading the header
      // of an unselected document.
      c.sortKey = QStringLiteral("ZZZ");
      continue;
    }
    d.CurrentDocKind = sourceKind;
    d.CurrentDocYear = c.year;
    SetCurrentSeriesIndex(c.series);
    d.CurrentDocNumber = c.number;
    ReadCurrentDocumentHeader();
    const Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
    QString key;
    switch (by) {
      // Zero padding makes text order match numeric order: 9 becomes 000000000009 and stays before
      // 10.
      case TransferSortBy::Number: key = QStringLiteral("%1").arg(h.NUM_FATT, 12, 10, QLatin1Char('0')); break;
      case TransferSortBy::Date:
        key = QStringLiteral("%1").arg(core::PackDateOrZero(h.DGG, h.DMM, h.DAA), 12, 10, QLatin1Char('0'));
        break;
      default: key = core::TrimUpper(h.DestFattNom1 + h.DestFattNom2); break;
    }
    // Year, series and number break ties between equal names or dates. A name long enough to push
    // them past 100 characters loses them to the cut.
    key += QString::number(c.year) + QString::number(c.series) +
           QStringLiteral("%1").arg(c.number, 7, 10, QLatin1Char('0'));
    c.sortKey = key.left(100);
  }
  // Byte-wise on the keys; equal keys keep their scan order.
  std::stable_sort(list.begin(), list.end(), [](const TransferCandidate& a, const TransferCandidate& b) {
    // Accented capitals have higher Latin-1 codes than Z, so names starting with them come after
    // the plain letters.
    return a.sortKey.toLatin1() < b.sortKey.toLatin1();
  });
}

int CountSelectedTransferCandidates() {
  const std::vector<TransferCandidate>& list = TransferRun().TransferCandidates;
  return int(std::count_if(list.begin(), list.end(), [](const TransferCandidate& c) { return c.selected; }));
}

// References and iterators into the list are invalid after this, as they are after a new scan.
void FreeTransferCandidates() { TransferRun().TransferCandidates.clear(); }

}  // namespace documents
