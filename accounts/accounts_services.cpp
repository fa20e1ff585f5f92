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

void ChooseCollectionPaymentType(storage::PArchivio, bool, bool, const QString& currentText, QString& chosenText) {
  chosenText = currentText;
  core::NotYetAvailable(QStringLiteral("ChooseCollectionPaymentType"));
}

void ShowDeadlineCodeBuilder(const QString& initialText, bool, QString& result) {
  result = initialText;
  core::NotYetAvailable(QStringLiteral("ShowDeadlineCodeBuilder"));
}

void LoadDeadlineCodes() { core::NotYetAvailableQuietly(QStringLiteral("LoadDeadlineCodes")); }

QString GetDeadlineCodeDescription(int) {
  core::NotYetAvailableQuietly(QStringLiteral("GetDeadlineCodeDescription"));
  return {};
}

}  // namespace accounts
