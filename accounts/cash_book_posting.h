#pragma once
// Posting of documents, sales and collections to the cash book: one amount to one account,
// mirrored when asked on the collections/payments account, and the cost-centre split of a
// document's taxable amount into one record per line.
#include <QList>
#include <QString>

#include "documents/cash_book_entry.h"

namespace documents {
struct DocumentParameters;
}

namespace accounts {

// One first-entry cash-book posting (documents/cash_book_entry.h).
using CashBookEntry = documents::CashBookEntry;
// Posts the entry; a posting not written whole (nor its month totals, nor the number it took, nor
// its mirror when there is an account to mirror on) adds " \"label\"" to failedAccounts: under a
// posting journal its caller puts it back. Returns the suffix added to the mirror posting's
// description (empty when there is none).
QString PostCashBookEntry(const CashBookEntry& entry, QString& failedAccounts);
// One document's entries posted together: under a posting run's journal its journal numbers and
// each balance file are written once, by the journal just before it goes (see DeferJournalCountersWrite),
// and one entry that fails puts the others back (the numbers they took stay used).
void PostDocumentCashBookEntries(const QList<CashBookEntry>& entries, QString& failedAccounts);
// The accounts the entries post on (the collections account of a mirrored one with them), as a
// failure list names them, each once, those the list `named` holds left out: what a document's
// posting that failed on those put back besides.
QString OtherEntryAccounts(const QList<CashBookEntry>& entries, const QString& named);

// Appends one posting (or, with costCentres, one per line of the document given, split as its
// kind's parameters say) to the account's file under its lock and adds the amount to the month's totals; false when
// nothing was written, or when the totals could not be saved (the posting is then not whole).
struct AppendedPosting {
  int day = 0, month = 0, year = 0;
  int account = 0;
  int progressive = 0;
  QString code;
  QString description;
  double amount = 0;
  bool costCentres = false;
  const documents::Document* document = nullptr;    // whose lines split it; none: no split
  std::optional<documents::CostCentreSplit> split;  // the document kind's; unset: no split
};
bool AppendPosting(const AppendedPosting& posting);
// The cost-centre split of a kind's parameters.
documents::CostCentreSplit CostCentreSplitOf(const documents::DocumentParameters& parameters);

// A document's postings written together (PostDocumentCashBookEntries): in single-user mode under
// a running posting journal, the journal numbers they take are saved in one write of the counters
// file, and each account's balance file of the year is rewritten once, not once a posting, both
// by the journal just before it goes; the later cash-book postings of the same run join them. A
// run stopped before the end, or one of those writes that fails, puts the run back whole, the
// postings' appends with it, so no saved posting is left with totals or a number not saved.
// Elsewhere (several stations, no journal) each posting saves its number and balances at once.
// For the counters: true when such a batch runs and its journal will save them at its end.
bool DeferJournalCountersWrite();
// For a posting: its amount added to the batch's balances of the account and year (the file read
// once, at the first); false when no batch runs (the posting saves the file itself).
bool AddToBatchBalances(const QString& code, int year, int month, bool income, double amount);

// The code of a cost centre from its category text as stored: the part between the first '['
// and ']'; five characters are the code, one to four complete postingCode's first characters.
QString CostCentreCodeFromCategoryText(const QString& categoryText, const QString& postingCode);

// The built-in posting string of sales invoices: "S|04|EIF01|S|05|EIF01|S|06|EIF01|", the
// first-entry postings of issued invoices at installation.
QString BuildDefaultSalesPostingSettings();
// The sales invoices' posting settings ("InvoicePostingAccounts") made usable (the older value,
// else the built-in string).
void EnsureSalesPostingSettings();

}  // namespace accounts
