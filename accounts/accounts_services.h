#pragma once
// Services of the accounts that the program core calls at start and stop: the first-entry
// journal counters, the statement-of-account keys of the master archives, and the switch of
// the long party words in collection descriptions.
#include "core/state.h"
#include "storage/archive_types.h"

namespace accounts {

struct AccountsServicesState {
  // Collection and payment descriptions use "Cliente"/"Fornitore" in place of "Cl"/"For".
  bool LongPartyWordsInCollections = false;
};
AccountsServicesState& AccountsServices();

// Reads the two first-entry journal counters of "NumPrgPN.dat" (always when forced).
void LoadJournalCounters(bool force);
// Writes the two counters (always when forced).
void SaveJournalCounters(bool force);
// Links the statement-of-account keys to the elements of the archive; with compactAllowed the
// statement files may be compacted.
void MapStatementKeys(storage::PArchivio archive, bool compactAllowed);

}  // namespace accounts
