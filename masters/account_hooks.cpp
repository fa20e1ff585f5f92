// The installed accounts windows of the master files, or their placeholders.
#include "masters/account_hooks.h"

#include "core/placeholder.h"

namespace masters {

// The object is built at the first call, so a caller at start-up does not depend on the
// initialization order of other files. Its hooks begin empty, and the functions below test them
// before calling, since calling an empty std::function throws.
AccountHooks& InstalledAccountHooks() {
  static AccountHooks hooks;  // installed once for the run
  return hooks;
}

// A plain question, so without a hook it answers false and shows no message.
bool StatementWindowShowing() {
  if (const auto& hook = InstalledAccountHooks().statementShowing) return hook();
  return false;
}

void OpenStatementOfAccount(storage::PArchivio archive, storage::PuntElem party, bool editable) {
  // Returning the void call ends the function here, so the placeholder is reached only when no
  // hook is installed.
  if (const auto& hook = InstalledAccountHooks().statementOfAccount) return hook(archive, party, editable);
  core::NotYetAvailable(QStringLiteral("ShowStatementOfAccount"));
}

// Without a hook postings is left as it was and false tells the caller that nothing was confirmed.
bool EditSupplierPostings(int partyCode, QString& postings, const QString& supplierName) {
  if (const auto& hook = InstalledAccountHooks().supplierPostings) return hook(partyCode, postings, supplierName);
  core::NotYetAvailable(QStringLiteral("EditSupplierCashBookPostings"));
  return false;
}

void OpenDeadlineLedgers() {
  if (const auto& hook = InstalledAccountHooks().deadlineLedgers) return hook();
  core::NotYetAvailable(QStringLiteral("ChooseDeadlineLedgerRepeatedly"));
}

bool HasCodeGroups(int archiveNumber) {
  if (const auto& hook = InstalledAccountHooks().hasSearchGroups) return hook(archiveNumber);
  return false;
}

int ChooseSearchCodeGroup(int setNumber, bool searchMode) {
  if (const auto& hook = InstalledAccountHooks().chooseCodeGroup) return hook(setNumber, searchMode);
  core::NotYetAvailable(QStringLiteral("ChooseCodeGroup"));
  return -1;
}

QString ChosenSearchCodeGroupPath() {
  if (const auto& hook = InstalledAccountHooks().chosenCodeGroupPath) return hook();
  return {};
}

void ChooseCollectionOrPaymentType(storage::PArchivio archive, bool clientSide, bool selectable,
                                   const QString& currentText, QString& chosenText) {
  if (const auto& hook = InstalledAccountHooks().collectionPaymentType)
    return hook(archive, clientSide, selectable, currentText, chosenText);
  // Set before the placeholder is shown, so the caller gets its current text back instead of
  // whatever chosenText held.
  chosenText = currentText;
  core::NotYetAvailable(QStringLiteral("ChooseCollectionPaymentType"));
}

}  // namespace masters
