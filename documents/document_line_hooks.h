#pragma once
// What a transfer or a partial fulfilment asks of the subsystems above the document model for
// the current document's lines: merging equal lines, copying the bills of materials of the
// marked lines and finding a line's bill-of-materials component (warehouse), and removing the lines marked to stay
// behind (exchange). Each installs its own at start (<folder>::RegisterSeams); a hook not installed answers as its
// placeholder does: the lines stay as they are.
#include <QString>
#include <functional>

#include "documents/document_lines.h"
#include "storage/archive_types.h"

namespace documents {

struct DocumentLineHooks {
  std::function<void(LineChain lines, bool samePricesOnly, int mode, int prefixLength)> mergeEqualLines;
  std::function<void()> duplicateMarkedLineBoms;
  std::function<storage::PuntElem(int internalCode, int productionKind)> bomComponentOfKind;
  std::function<bool(LineChain lines, bool forTransfer, bool deliveredQuantity, const QString& filter)>
      removeHiddenLines;
};
// Not part of the reset state: the hooks stay installed for the whole run.
DocumentLineHooks& InstalledDocumentLineHooks();

// Merges later lines of the current document into earlier ones with the same code (with
// samePricesOnly also the same price, discounts, VAT and gift state), summing quantities.
void MergeEqualLines(bool samePricesOnly, int mode, int prefixLength);
// The same on the lines given (a print's copy of a document's lines).
void MergeEqualLinesIn(LineChain lines, bool samePricesOnly, int mode, int prefixLength);
// Gives every current line marked for it (negative record number) its own copy of its bill of
// materials.
void DuplicateMarkedLineBoms();
// The article of the first component of the production kind in the master bill of materials of
// the article with the internal code; nullptr when there is none.
storage::PuntElem BomComponentOfKind(int internalCode, int productionKind);
// Deletes from the current lines those marked to stay behind (for a transfer, or for printing);
// with deliveredQuantity also the fully delivered lines; true when any was deleted.
bool RemoveHiddenLines(bool forTransfer, bool deliveredQuantity, const QString& filter);
bool RemoveHiddenLinesIn(LineChain lines, bool forTransfer, bool deliveredQuantity, const QString& filter);

}  // namespace documents
