// The hooks of the engine layers that the warehouse implements: the stock movement of an
// article's changed quantity, the stock and journal postings of a document, and the merging
// and bill copying of its lines.
#include "documents/document_line_hooks.h"
#include "documents/posting_hooks.h"
#include "storage/quantity_change_hook.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

void RegisterSeams() {
  storage::InstallQuantityChangePosting(PostQuantityAdjustment);
  documents::PostingHooks& postings = documents::InstalledPostingHooks();
  postings.updateStock = UpdateStockFromLines;
  postings.purgeJournals = RewriteBothJournals;
  postings.purgeJournal = RewriteJournal;
  documents::DocumentLineHooks& lines = documents::InstalledDocumentLineHooks();
  lines.mergeEqualLines = MergeEqualDocumentLines;
  lines.duplicateMarkedLineBoms = DuplicateMarkedLineBoms;
}

}  // namespace warehouse
