#pragma once
// The saved documents a transfer run may take: those of the source kind in the chosen series,
// years, numbers and dates that pass the transfer-state filter and belong to the chosen
// parties, with the key that groups a party's documents into one new document. Read from the
// 50-byte key records only; ordered by series, year and number unless sorted for the run.
#include <QString>
#include <vector>

#include "core/state.h"
#include "documents/transfer_settings.h"

namespace documents {

struct TransferCandidate {
  int number = 0;    // internal number
  int groupKey = 0;  // GetTransferGroupKey of its party
  int listRow = 0;   // row in the confirmation list, 0 when not shown
  int series = 0;
  int year = 0;
  QString sortKey;
  bool selected = true;
};

struct TransferCandidatesState {
  std::vector<TransferCandidate> TransferCandidates;
};
TransferCandidatesState& TransferRun();

// The series a scan reads: the ticked ones (from the highest index down) with several series,
// else the one chosen.
std::vector<int> ScannedTransferSeries(const TransferSettings& s);
// The first series the scan reads by index (the lowest ticked; the one chosen without several):
// the series whose document parameters the run takes for the source kind.
int FirstTransferSeries(const TransferSettings& s);
// Fills the candidate list from the settings (the source kind of their mode); a series and
// year whose lock is refused or whose key file is missing gives nothing. The current document
// context is left on the last series and year read.
void ScanTransferCandidates(const TransferSettings& s, bool groupByPartyCode);
// The party's internal code, or with groupByPartyCode its CODICE field (predefined 8) as a
// number (0 when empty or not a number) when the party is in the archive.
int GetTransferGroupKey(int partyCode, bool supplierSide, bool groupByPartyCode);
// Reorders the list by the printed number, the date or the name of the documents (headers read
// through the store); unselected candidates go last.
void SortTransferCandidates(TransferSortBy by, int sourceKind);
int CountSelectedTransferCandidates();
void FreeTransferCandidates();

}  // namespace documents
