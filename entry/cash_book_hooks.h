#pragma once
// What the document entry asks of the cash book above it: the items of an account combo, a
// document's first-entry postings, and the monthly card of an account chosen by the user. The accounts
// install them at start (accounts::RegisterSeams); one not installed answers as the accounts'
// placeholder does: no accounts, nothing posted, no card.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/cash_book_entry.h"

namespace entry {

struct CashBookHooks {
  std::function<QStringList(bool withNumbers)> accountComboItems;
  std::function<void(const QList<documents::CashBookEntry>&, QString& failedAccounts)> postDocumentEntries;
  std::function<void()> chosenCard;
};
// Not part of the reset state: the hooks stay installed for the whole run.
CashBookHooks& InstalledCashBookHooks();

// The listed accounts' names, "nn  name" with numbers.
QStringList CashBookAccountComboItems(bool withNumbers);
// Posts one document's entries together: under a running posting journal, one that fails puts the
// others back. A failed posting adds a blank and the account's label in double quotation marks to
// failedAccounts.
void PostDocumentEntriesToCashBook(const QList<documents::CashBookEntry>& entries, QString& failedAccounts);
// The chooser of a cash-book card (month, year and account), then the card when confirmed.
void OpenChosenCashBookCard();

}  // namespace entry
