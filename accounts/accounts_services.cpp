// Services of the accounts called by the program core; placeholders until the accounts exist.
#include "accounts/accounts_services.h"

#include "core/placeholder.h"

namespace accounts {

AccountsServicesState& AccountsServices() { return core::StateOf<AccountsServicesState>(); }

void LoadJournalCounters(bool) { core::NotYetAvailable(QStringLiteral("LoadJournalCounters"), false); }

void SaveJournalCounters(bool) { core::NotYetAvailable(QStringLiteral("SaveJournalCounters"), false); }

void MapStatementKeys(storage::PArchivio, bool) {
  core::NotYetAvailable(QStringLiteral("MapStatementKeys"), false);
}

}  // namespace accounts
