// The line hooks of the warehouse and the exchange, or their placeholders.
#include "documents/document_line_hooks.h"

#include "core/placeholder.h"
#include "core/system_data.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"

namespace documents {

// Passes work on document lines to functions that other subsystems install in one static
// DocumentLineHooks. Each wrapper tests its hook first; when it is empty, the wrapper reports a
// quiet placeholder and leaves the lines alone. The variants without a chain supply the current
// document's lines, kind or year and then call the general one.
DocumentLineHooks& InstalledDocumentLineHooks() {
  static DocumentLineHooks hooks;  // installed once for the run
  return hooks;
}

GroupArticlesMode GroupArticlesModeFromNumber(int number) {
  // The range is checked before the cast, so that a stored 7 or -1 becomes ArticlesOnly instead of
  // an enum value without a name.
  return number >= 0 && number <= 3 ? static_cast<GroupArticlesMode>(number) : GroupArticlesMode::ArticlesOnly;
}

void MergeEqualLines(MergePrices prices, GroupArticlesMode mode, int prefixLength) {
  MergeEqualLinesIn(CurrentLineChain(), prices, mode, prefixLength, DocHeader().DAA);
}

void MergeEqualLinesIn(LineChain lines, MergePrices prices, GroupArticlesMode mode, int prefixLength,
                       int documentYear) {
  if (const auto& hook = InstalledDocumentLineHooks().mergeEqualLines)
    return hook(lines, prices, mode, prefixLength, documentYear);
  core::NotYetAvailableQuietly(QStringLiteral("MergeEqualDocumentLines"));
}

void MergeEqualLinesAsSet(LineChain lines, const DocumentParameters& p, int documentYear) {
  // SameOnly keeps lines with different prices apart, so no price is averaged on this path.
  MergeEqualLinesIn(lines, MergePrices::SameOnly, GroupArticlesModeFromNumber(p.DocGroupArticlesMode),
                    core::SystemData().GroupArticlesCodeLength, documentYear);
}

void MergeEqualLinesAsSet() { MergeEqualLinesAsSet(CurrentLineChain(), DocParams(), DocHeader().DAA); }

storage::PuntElem BomComponentOfKind(int internalCode, int productionKind) {
  if (const auto& hook = InstalledDocumentLineHooks().bomComponentOfKind) return hook(internalCode, productionKind);
  core::NotYetAvailableQuietly(QStringLiteral("LoadArticleBom"));
  // A caller cannot tell this answer from that of an article without such a component.
  return nullptr;
}

void DuplicateMarkedLineBoms() {
  if (const auto& hook = InstalledDocumentLineHooks().duplicateMarkedLineBoms) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("DuplicateMarkedLineBoms"));
}

bool RemoveHiddenLines(bool forTransfer, bool deliveredQuantity, const QString& filter) {
  return RemoveHiddenLinesIn(CurrentLineChain(), Doc().CurrentDocKind, forTransfer, deliveredQuantity, filter);
}

bool RemoveHiddenLinesIn(LineChain lines, int kind, bool forTransfer, bool deliveredQuantity, const QString& filter) {
  if (const auto& hook = InstalledDocumentLineHooks().removeHiddenLines)
    return hook(lines, kind, forTransfer, deliveredQuantity, filter);
  core::NotYetAvailableQuietly(QStringLiteral("RemoveHiddenDocumentLines"));
  // False tells the caller that no line was deleted, which holds here because the chain was not
  // touched.
  return false;
}

}  // namespace documents
