#pragma once
// Posting of documents, sales and collections to the cash book: one amount to one account,
// mirrored when asked on the collections/payments account, and the cost-centre split of a
// document's taxable amount into one record per line.
#include <QString>

#include "documents/cash_book_entry.h"

namespace accounts {

// Posts the entry; a failed posting adds " \"label\"" to failedAccounts. Returns the suffix added
// to the mirror posting's description (empty when there is none).
QString PostCashBookEntry(const documents::CashBookEntry& entry, QString& failedAccounts);

// Appends one posting (or, with costCentres, one per line of the current document) to the
// account's file under its lock and adds the amount to the month's totals; false when nothing
// was written.
struct AppendedPosting {
  int day = 0, month = 0, year = 0;
  int account = 0;
  int progressive = 0;
  QString code;
  QString description;
  double amount = 0;
  bool costCentres = false;
};
bool AppendPosting(const AppendedPosting& posting);

// The code of a cost centre from its category text as stored: the part between the first '['
// and ']'; five characters are the code, one to four complete postingCode's first characters.
QString CostCentreCodeFromCategoryText(const QString& categoryText, const QString& postingCode);

// The built-in posting string of sales invoices.
QString BuildDefaultSalesPostingSettings();
// "InvoicePostingAccounts" made usable (the older value, else the built-in string).
void EnsureSalesPostingSettings();

}  // namespace accounts
