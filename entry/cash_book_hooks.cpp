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

QString PostEntryToCashBook(const documents::CashBookEntry& entry, QString& failedAccounts) {
  if (const auto& hook = InstalledCashBookHooks().postEntry) return hook(entry, failedAccounts);
  // Nothing is written while the cash book is missing: the account is named as failed.
  core::NotYetAvailableQuietly(QStringLiteral("PostCashBookEntry"));
  failedAccounts += QStringLiteral(" \"") +
                    (entry.accountText.isEmpty() ? QString::number(entry.account) : entry.accountText) +
                    QLatin1Char('"');
  return {};
}

void OpenChosenCashBookCard() {
  if (const auto& hook = InstalledCashBookHooks().chosenCard) return hook();
  core::NotYetAvailable(QStringLiteral("ShowCashBookCard"));
}

}  // namespace entry
