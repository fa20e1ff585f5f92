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

// No set of search groups exists before the code groups do.
bool HasSearchGroups(int) { return false; }

int ChooseCodeGroup(int, bool) {
  AccountsServices().ChosenGroupPath.clear();
  core::NotYetAvailable(QStringLiteral("ChooseCodeGroup"));
  return -3;
}

void ShowStatementOfAccount(storage::PArchivio, storage::PuntElem, bool, bool, bool) {
  core::NotYetAvailable(QStringLiteral("ShowStatementOfAccount"));
}

void ChooseDeadlineLedgerRepeatedly() { core::NotYetAvailable(QStringLiteral("ChooseDeadlineLedgerRepeatedly")); }

QStringList CashBookAccountNames() {
  core::NotYetAvailableQuietly(QStringLiteral("CashBookAccountNames"));
  return {};
}

QString NormalizeMovementCode(const QString& code) {
  core::NotYetAvailableQuietly(QStringLiteral("NormalizeMovementCode"));
  return code;
}

QString GetMovementCodeDescription(int, const QString&) {
  core::NotYetAvailableQuietly(QStringLiteral("GetMovementCodeDescription"));
  return {};
}

bool PickMovementCode(int, QString&) {
  core::NotYetAvailable(QStringLiteral("PickMovementCode"));
  return false;
}

AccountsPostingsState& AccountsPostings() { return core::StateOf<AccountsPostingsState>(); }

// Nothing is written until the accounts exist: the postings report failure, so the document's
// posting state keeps their bits off and the posting can be done later.
bool PostStatementMovement(const StatementMovement& movement) {
  AccountsPostings().StatementMovements.append(movement);
  core::NotYetAvailableQuietly(QStringLiteral("PostStatementMovement"));
  return false;
}

void PostCashBookEntry(const CashBookEntry& entry, QString& failedAccounts) {
  AccountsPostings().CashBookEntries.append(entry);
  core::NotYetAvailableQuietly(QStringLiteral("PostCashBookEntry"));
  failedAccounts += QString::number(entry.account) + QLatin1Char(' ');
}

bool AppendDocumentDeadlines(const DocumentDeadlines& deadlines) {
  AccountsPostings().DeadlineRequests.append(deadlines);
  core::NotYetAvailableQuietly(QStringLiteral("AppendDocumentDeadlines"));
  return false;
}

bool RemoveStatementMovement(const StatementMovement&) {
  core::NotYetAvailableQuietly(QStringLiteral("RemoveStatementMovement"));
  return false;
}

void RemoveDocumentDeadlines(int, const QString&, const QString&) {
  core::NotYetAvailableQuietly(QStringLiteral("RemoveDocumentDeadlines"));
}

bool DeleteCashBookEntries(const CashBookRemoval&) {
  core::NotYetAvailableQuietly(QStringLiteral("DeleteCashBookEntries"));
  return false;
}

void LoadDeadlineCodes() { core::NotYetAvailableQuietly(QStringLiteral("LoadDeadlineCodes")); }

QString GetDeadlineCodeDescription(int) {
  core::NotYetAvailableQuietly(QStringLiteral("GetDeadlineCodeDescription"));
  return {};
}

bool ChooseCashBookCard(const QString&, bool) {
  core::NotYetAvailable(QStringLiteral("ChooseCashBookCard"));
  return false;
}

bool ShowCashBookCard() {
  core::NotYetAvailable(QStringLiteral("ShowCashBookCard"));
  return false;
}

void ComputeInstalmentDates(int, int, int, int, double, int& count, QString& amountText, bool, QString& datesText) {
  count = 0;
  amountText.clear();
  datesText.clear();
  core::NotYetAvailableQuietly(QStringLiteral("ComputeInstalmentDates"));
}

bool EditSupplierCashBookPostings(int, QString&) {
  core::NotYetAvailable(QStringLiteral("EditSupplierCashBookPostings"));
  return false;
}

}  // namespace accounts
