// The books' posting hooks, or their placeholders.
#include "documents/posting_hooks.h"

#include "core/placeholder.h"

namespace documents {

PostingHooks& InstalledPostingHooks() {
  static PostingHooks hooks;  // installed once for the run
  return hooks;
}

namespace posting_hooks {

// Nothing is written while the book is missing: failure, so the posting can be done later.
bool NotPosted(const char* routine) {
  core::NotYetAvailableQuietly(QString::fromLatin1(routine));
  return false;
}

// Nothing is taken back while the book is missing: failure, so that nothing passes as cancelled.
TakenBack NotTakenBack(const char* routine) {
  NotPosted(routine);
  return TakenBack::Failed;
}

}  // namespace posting_hooks

using posting_hooks::NotPosted;
using posting_hooks::NotTakenBack;

bool PostStatementMovement(const StatementMovement& movement) {
  const auto& hook = InstalledPostingHooks().postStatementMovement;
  return hook ? hook(movement) : NotPosted("PostStatementMovement");
}

TakenBack TakeBackStatementMovement(const StatementMovement& movement) {
  const auto& hook = InstalledPostingHooks().removeStatementMovement;
  return hook ? hook(movement) : NotTakenBack("RemoveStatementMovement");
}

TakenBack TakeBackDeadlines(int schedule, const QString& partyText, const QString& reference) {
  const auto& hook = InstalledPostingHooks().removeDeadlines;
  return hook ? hook(schedule, partyText, reference) : NotTakenBack("RemoveDocumentDeadlines");
}

TakenBack TakeBackCashBookEntries(const CashBookRemoval& removal) {
  const auto& hook = InstalledPostingHooks().deleteCashBookEntries;
  return hook ? hook(removal) : NotTakenBack("DeleteCashBookEntries");
}

bool UpdateDocumentStock(const Document& document, const StockUpdateRequest& request) {
  const auto& hook = InstalledPostingHooks().updateStock;
  return hook ? hook(document, request) : NotPosted("UpdateStockOfDocument");
}

TakenBack PurgeJournals(const JournalPurge& purge, bool withQuantityJournal) {
  const auto& hook = InstalledPostingHooks().purgeJournals;
  return hook ? hook(purge, withQuantityJournal) : NotTakenBack("RewriteJournal");
}

TakenBack PurgeJournal(const JournalPurge& purge, bool quantityJournal) {
  const auto& hook = InstalledPostingHooks().purgeJournal;
  return hook ? hook(purge, quantityJournal) : NotTakenBack("RewriteJournal");
}

}  // namespace documents
