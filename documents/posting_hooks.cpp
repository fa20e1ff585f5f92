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

}  // namespace posting_hooks

using posting_hooks::NotPosted;

bool PostStatementMovement(const StatementMovement& movement) {
  const auto& hook = InstalledPostingHooks().postStatementMovement;
  return hook ? hook(movement) : NotPosted("PostStatementMovement");
}

bool TakeBackStatementMovement(const StatementMovement& movement) {
  const auto& hook = InstalledPostingHooks().removeStatementMovement;
  return hook ? hook(movement) : NotPosted("RemoveStatementMovement");
}

void TakeBackDeadlines(int schedule, const QString& partyText, const QString& reference) {
  if (const auto& hook = InstalledPostingHooks().removeDeadlines) return hook(schedule, partyText, reference);
  NotPosted("RemoveDocumentDeadlines");
}

bool TakeBackCashBookEntries(const CashBookRemoval& removal) {
  const auto& hook = InstalledPostingHooks().deleteCashBookEntries;
  return hook ? hook(removal) : NotPosted("DeleteCashBookEntries");
}

bool UpdateDocumentStock(const Document& document, const StockUpdateRequest& request) {
  const auto& hook = InstalledPostingHooks().updateStock;
  return hook ? hook(document, request) : NotPosted("UpdateStockOfDocument");
}

void PurgeJournals(const JournalPurge& purge, bool withQuantityJournal) {
  if (const auto& hook = InstalledPostingHooks().purgeJournals) return hook(purge, withQuantityJournal);
  NotPosted("RewriteJournal");
}

void PurgeJournal(const JournalPurge& purge, bool quantityJournal) {
  if (const auto& hook = InstalledPostingHooks().purgeJournal) return hook(purge, quantityJournal);
  NotPosted("RewriteJournal");
}

}  // namespace documents
