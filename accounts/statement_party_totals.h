#pragma once
// The turnover and balance fields of a party's master record, refreshed from its statement of
// account when "Aggiorna anagrafica dagli estratti conto" asks for it; and the sums they are made
// of, which a save keeps beside the chain's end so that a posting after the last movement adds
// its own movement to them instead of reading the chain again.
#include <QString>
#include <limits>
#include <optional>
#include <utility>

#include "accounts/statement_records.h"
#include "storage/archive_types.h"

namespace accounts {

// The periods the totals are taken over, from today's date and the option.
struct PartyTotalsDates {
  int previousStart = 0, previousEnd = 0, currentStart = 0, today = 0, yearAgo = 0;
  bool operator==(const PartyTotalsDates&) const = default;
};

// A party's totals taken movement by movement in the order of its sorted statement: the fields
// come from these sums alone, so the sums of a chain and one movement sorting after its last
// give the fields of the chain with that movement.
struct PartyTotalsRun {
  PartyTotalsDates dates;
  bool suppliers = false;
  bool inOrder = true;  // false once a movement sorted before the one added before it
  // The last movement added: its date key and progressive.
  std::pair<int, qint32> lastKey{std::numeric_limits<int>::min(), std::numeric_limits<qint32>::min()};
  double previous = 0, current = 0, lastYear = 0, total = 0;
  double balance = 0;  // credit - debit, before the company's sign
  bool hasLast = false;
  int lastDate = 0;
  QString lastDateText, lastReference;
  double lastAmount = 0;
  int earliest = 0, latest = 0;

  void add(const StatementMovementData& d);
  // Taken on the same dates for the same kind of party, so that movements added to one go on from the other.
  bool sameStart(const PartyTotalsRun& other) const { return dates == other.dates && suppliers == other.suppliers; }
};

// No movement yet, on today's dates; nothing when the option is "No" or the archive has none of
// the fields (then a save refreshes nothing).
std::optional<PartyTotalsRun> StartPartyTotals(storage::PArchivio archive);
// The run's fields written to the party's record; false when it could not be written.
bool WritePartyTotals(storage::PArchivio archive, storage::ELEM* party, const PartyTotalsRun& run);
// From the loaded statement list (sorted); nothing when the option is "No" or the archive has
// none of the fields. False when the record could not be written.
bool UpdatePartyTotalsIfEnabled(storage::PArchivio archive, storage::ELEM* party);

}  // namespace accounts
