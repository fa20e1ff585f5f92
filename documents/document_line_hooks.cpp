// The line hooks of the warehouse and the exchange, or their placeholders.
#include "documents/document_line_hooks.h"

#include "core/placeholder.h"

namespace documents {

DocumentLineHooks& InstalledDocumentLineHooks() {
  static DocumentLineHooks hooks;  // installed once for the run
  return hooks;
}

void MergeEqualLines(bool samePricesOnly, int mode, int prefixLength) {
  MergeEqualLinesIn(CurrentLineChain(), samePricesOnly, mode, prefixLength);
}

void MergeEqualLinesIn(LineChain lines, bool samePricesOnly, int mode, int prefixLength) {
  if (const auto& hook = InstalledDocumentLineHooks().mergeEqualLines)
    return hook(lines, samePricesOnly, mode, prefixLength);
  core::NotYetAvailableQuietly(QStringLiteral("MergeEqualDocumentLines"));
}

storage::PuntElem BomComponentOfKind(int internalCode, int productionKind) {
  if (const auto& hook = InstalledDocumentLineHooks().bomComponentOfKind) return hook(internalCode, productionKind);
  core::NotYetAvailableQuietly(QStringLiteral("LoadArticleBom"));
  return nullptr;
}

void DuplicateMarkedLineBoms() {
  if (const auto& hook = InstalledDocumentLineHooks().duplicateMarkedLineBoms) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("DuplicateMarkedLineBoms"));
}

bool RemoveHiddenLines(bool forTransfer, bool deliveredQuantity, const QString& filter) {
  return RemoveHiddenLinesIn(CurrentLineChain(), forTransfer, deliveredQuantity, filter);
}

bool RemoveHiddenLinesIn(LineChain lines, bool forTransfer, bool deliveredQuantity, const QString& filter) {
  if (const auto& hook = InstalledDocumentLineHooks().removeHiddenLines)
    return hook(lines, forTransfer, deliveredQuantity, filter);
  core::NotYetAvailableQuietly(QStringLiteral("RemoveHiddenDocumentLines"));
  return false;
}

}  // namespace documents
