// The installed warehouse windows of the master files, or their placeholders.
#include "masters/article_stock_hooks.h"

#include "core/placeholder.h"

namespace masters {

// Passes each warehouse request on to a function held in one shared set of hooks. Every opener
// looks up its hook at the moment of the call, so a hook assigned later works from the next call
// on. An empty std::function throws when called, so each is tested first, and an unset one falls
// through to the placeholder.
ArticleStockHooks& InstalledArticleStockHooks() {
  static ArticleStockHooks hooks;  // installed once for the run
  return hooks;
}

void OpenArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval) {
  if (const auto& hook = InstalledArticleStockHooks().movementAnalysis)
    return hook(articleCode, partyName, useDefaultInterval);
  core::NotYetAvailable(QStringLiteral("ShowArticleMovementAnalysis"));
}

void OpenQuantitySummary(const QString& articleCode) {
  if (const auto& hook = InstalledArticleStockHooks().quantitySummary) return hook(articleCode);
  core::NotYetAvailable(QStringLiteral("ShowQuantitySummary"));
}

bool ArticleHasBillOfMaterials(int articleCode) {
  if (const auto& hook = InstalledArticleStockHooks().hasBillOfMaterials) return hook(articleCode);
  // With no hook the article counts as having no bill of materials.
  core::NotYetAvailableQuietly(QStringLiteral("HasBillOfMaterials"));
  return false;
}

void OpenBomExplosionTree(storage::PArchivio archive, storage::PuntElem article) {
  if (const auto& hook = InstalledArticleStockHooks().bomExplosionTree) return hook(archive, article);
  core::NotYetAvailable(QStringLiteral("ShowBomExplosionTree"));
}

bool OpenLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode,
                   LotDialogMode mode, LotChoice& choice) {
  if (const auto& hook = InstalledArticleStockHooks().lotDialog)
    return hook(initialLot, nameCaption, articleCode, mode, choice);
  // Here `choice` stays as the caller passed it, and false says that no lot was confirmed.
  core::NotYetAvailable(QStringLiteral("ShowLotDialog"));
  return false;
}

}  // namespace masters
