// The installed cash-book services of the document entry, or their placeholders.
#include "entry/cash_book_hooks.h"

#include "core/placeholder.h"

namespace entry {

CashBookHooks& InstalledCashBookHooks() {
  static CashBookHooks hooks;  // installed once for the run
  return hooks;
}

QStringList CashBookAccountComboItems(bool withNumbers) {
  if (const auto& hook = InstalledCashBookHooks().accountComboItems) return hook(withNumbers);
  core::NotYetAvailableQuietly(QStringLiteral("FillAccountCombo"));
  return {};
}

void PostDocumentEntriesToCashBook(const QList<documents::CashBookEntry>& entries, QString& failedAccounts) {
  if (const auto& hook = InstalledCashBookHooks().postDocumentEntries) return hook(entries, failedAccounts);
  // Nothing is written while the cash book is missing: the accounts are named as failed.
  core::NotYetAvailableQuietly(QStringLiteral("PostDocumentCashBookEntries"));
  for (const documents::CashBookEntry& entry : entries)
    failedAccounts += QStringLiteral(" \"") +
                      (entry.accountText.isEmpty() ? QString::number(entry.account) : entry.accountText) +
                      QLatin1Char('"');
}

void OpenChosenCashBookCard() {
  if (const auto& hook = InstalledCashBookHooks().chosenCard) return hook();
  core::NotYetAvailable(QStringLiteral("ShowCashBookCard"));
}

}  // namespace entry
