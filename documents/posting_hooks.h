#pragma once
// What the document model asks of the books above it when a document's postings are made or
// taken back: a movement in a party's statement of account (accounts), the document's deadlines
// and cash-book entries (accounts), the stock from its lines and its warehouse journal
// movements (warehouse). The accounts and the warehouse install these at start
// (<folder>::RegisterSeams); a hook not installed answers as their placeholders do: nothing
// written, failure reported.
#include <QString>
#include <functional>
#include <optional>

#include "storage/archive_types.h"

namespace documents {

// A document's movement in a party's statement of account: posted, or removed (by its
// description, date and number text, or by the document's internal number, year and series).
struct StatementMovement {
  storage::PArchivio archive = nullptr;
  storage::ELEM* party = nullptr;
  int day = 0, month = 0, year = 0;
  int documentYear = 0;
  QString description;
  QString reference;
  double debit = 0, credit = 0;
  int number = 0;
  int series = 0;
};

// The postings of the day in the cash book of the account with the code and the description
// (every matching one with allMatching and the cost-centre split on, else the first).
struct CashBookRemoval {
  int day = 0, month = 0, year = 0;
  int account = 0;
  QString code;
  QString description;
  bool allMatching = false;
  int cashBookCategory = 0;  // the document kind's cash-book category (0: no split)
};

struct ARTC;
struct Document;

// Lines posted to (or, negated, taken back from) the stock: a document's lines, or the caller's
// own list (a production run, a move between warehouses).
struct StockUpdateRequest {
  ARTC* firstLine = nullptr;  // the lines posted (a document's own are the document's)
  QString partyText;
  QString numberText;
  int movementKind = 0;  // 0..13: 0 purchase DdT, 1 purchase invoice, 3 sales DdT, 4 sales invoice, ...
  int day = 0, month = 0, year = 0;
  int clientCode1 = 0, clientCode2 = 0, clientCode3 = 0;
  QString province, postcode, zone, town;
  bool newClient = false;
  bool moveStock = false;         // change the stock (and its journal), explode composite articles
  bool postJournal = false;       // post to the warehouse journal, keep the cost and sale statistics
  bool negateQuantities = false;  // the line quantities with the opposite sign
  bool deferredInvoice = false;   // kind 1 journaled as 0, kind 4 as 3
  bool updateStatistics = false;
  bool warnNegativeStock = false;  // the document kind's "negative stock" warning
};

// The movements of one document removed from the warehouse journal of a year.
struct JournalPurge {
  int year = 0;
  int movementKind = 0;
  QString documentNumberText;  // the document's number text with its series
  QString partyText;
  bool quantityJournal = false;  // the ".q" journal, else the ".a" journal
};

// What taking back one kind of a document's postings did: removed, nothing of the document found
// there, or not done for a file that could not be locked, read or written (the book said which),
// so that a cancellation tells a posting not found from one it failed to take back.
enum class TakenBack { Removed, NotFound, Failed };

struct PostingHooks {
  std::function<bool(const StatementMovement&)> postStatementMovement;
  std::function<TakenBack(const StatementMovement&)> removeStatementMovement;
  std::function<TakenBack(int schedule, const QString& partyText, const QString& reference)> removeDeadlines;
  std::function<TakenBack(const CashBookRemoval&)> deleteCashBookEntries;
  // The stock from the lines of a document value, as the request says.
  std::function<bool(const Document&, const StockUpdateRequest&)> updateStock;
  // The ".q" journal first when withQuantityJournal, then the ".a" journal.
  std::function<TakenBack(const JournalPurge&, bool withQuantityJournal)> purgeJournals;
  std::function<TakenBack(const JournalPurge&, bool quantityJournal)> purgeJournal;
};
// Not part of the reset state: the hooks stay installed for the whole run.
PostingHooks& InstalledPostingHooks();

// True when the movement was written.
bool PostStatementMovement(const StatementMovement& movement);
TakenBack TakeBackStatementMovement(const StatementMovement& movement);
// The deadlines of the schedule whose notes hold the party text and the reference.
TakenBack TakeBackDeadlines(int schedule, const QString& partyText, const QString& reference);
TakenBack TakeBackCashBookEntries(const CashBookRemoval& removal);
// The stock from the document's lines; true when it was updated (nothing stays of a failed one).
bool UpdateDocumentStock(const Document& document, const StockUpdateRequest& request);
// NotFound when the year has no such journal.
TakenBack PurgeJournals(const JournalPurge& purge, bool withQuantityJournal);
TakenBack PurgeJournal(const JournalPurge& purge, bool quantityJournal);

}  // namespace documents
