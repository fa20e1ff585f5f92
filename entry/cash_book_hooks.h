#pragma once
// What the document entry asks of the cash book above it: the items of an account combo, one
// first-entry posting, and the monthly card of an account chosen by the user. The accounts
// install them at start (accounts::RegisterSeams); one not installed answers as the accounts'
// placeholder does: no accounts, nothing posted, no card.
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/cash_book_entry.h"

namespace entry {

struct CashBookHooks {
  std::function<QStringList(bool withNumbers)> accountComboItems;
  std::function<QString(const documents::CashBookEntry&, QString& failedAccounts)> postEntry;
  std::function<void()> chosenCard;
};
// Not part of the reset state: the hooks stay installed for the whole run.
CashBookHooks& InstalledCashBookHooks();

// The listed accounts' names, "nn  name" with numbers.
QStringList CashBookAccountComboItems(bool withNumbers);
// Posts the entry; a failed posting adds a blank and the account's label in double quotation marks
// to failedAccounts. Returns the suffix of the mirror posting's description.
QString PostEntryToCashBook(const documents::CashBookEntry& entry, QString& failedAccounts);
// The chooser of a cash-book card (month, year and account), then the card when confirmed.
void OpenChosenCashBookCard();

}  // namespace entry
