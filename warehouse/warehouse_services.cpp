// The warehouse's services: placeholders until the warehouse journal is built.
#include "warehouse/warehouse_services.h"

#include "core/placeholder.h"

namespace warehouse {

WarehouseServicesState& WarehouseServices() { return core::StateOf<WarehouseServicesState>(); }

void PostQuantityAdjustment(const QuantityAdjustment& adjustment) {
  WarehouseServices().PostedAdjustments.append(adjustment);
  core::NotYetAvailableQuietly(QStringLiteral("PostQuantityAdjustment"));
}

bool ShowLotDialog(const QString&, const QString&, const QString&, int, LotChoice&) {
  core::NotYetAvailable(QStringLiteral("ShowLotDialog"));
  return false;
}

bool ChooseUnderStockRule(UnderStockRule&) {
  core::NotYetAvailable(QStringLiteral("ChooseUnderStockRule"));
  return false;
}

bool HasBillOfMaterials(int articleCode) {
  WarehouseServices().BillOfMaterialsQueries.append(articleCode);
  core::NotYetAvailableQuietly(QStringLiteral("HasBillOfMaterials"));
  return false;
}

void ShowBomExplosionTree(storage::PArchivio archive, storage::PuntElem article) {
  if (archive == nullptr || article == nullptr) return;
  WarehouseServices().BomTreeArticles.append(article->CodiceInt);
  core::NotYetAvailable(QStringLiteral("ShowBomExplosionTree"));
}

bool UpdateStockFromLines(const StockUpdateRequest& request) {
  WarehouseServices().StockUpdates.append(request);
  core::NotYetAvailableQuietly(QStringLiteral("UpdateStockFromLines"));
  return false;
}

void RewriteJournal(const JournalPurge& purge, bool quantityJournal) {
  JournalPurge recorded = purge;
  recorded.quantityJournal = quantityJournal;
  WarehouseServices().JournalPurges.append(recorded);
  core::NotYetAvailableQuietly(QStringLiteral("RewriteJournal"));
}

void RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal) {
  if (withQuantityJournal) RewriteJournal(purge, true);
  RewriteJournal(purge, false);
}

void MergeEqualDocumentLines(bool, int, int) { core::NotYetAvailableQuietly(QStringLiteral("MergeEqualDocumentLines")); }

void DuplicateMarkedLineBoms() { core::NotYetAvailableQuietly(QStringLiteral("DuplicateMarkedLineBoms")); }

void ShowProductionForm(const QString&, bool) { core::NotYetAvailable(QStringLiteral("ShowProductionForm")); }

bool ShowBillOfMaterialsForm(BillOfMaterialsEdit&) {
  core::NotYetAvailable(QStringLiteral("ShowBillOfMaterialsForm"));
  return false;
}

bool ShowWarehouseMovementDialog(const MovementRequest&) {
  core::NotYetAvailable(QStringLiteral("ShowWarehouseMovementDialog"));
  return false;
}

void ChooseActiveWarehouse(int&) { core::NotYetAvailable(QStringLiteral("ChooseActiveWarehouse")); }

void ShowLotSettings() { core::NotYetAvailable(QStringLiteral("ShowLotSettings")); }

void ShowArticleMovementAnalysis(const QString&, const QString&, bool) {
  core::NotYetAvailable(QStringLiteral("ShowArticleMovementAnalysis"));
}

void ShowQuantitySummary(const QString&) { core::NotYetAvailable(QStringLiteral("ShowQuantitySummary")); }

QString FormatAvailableQuantityNote() {
  core::NotYetAvailableQuietly(QStringLiteral("FormatAvailableQuantityNote"));
  return {};
}

void ShowWarehouseJournalAnalysis(const QString&, const QString&) {
  core::NotYetAvailable(QStringLiteral("ShowWarehouseJournalAnalysis"));
}

void ShowStockMovementAnalysis(const QString&) { core::NotYetAvailable(QStringLiteral("ShowStockMovementAnalysis")); }

bool ShowWarehouseMovementDialog(int, const QString&, QString&) {
  core::NotYetAvailable(QStringLiteral("ShowWarehouseMovementDialog"));
  return false;
}

QList<BomComponent> LoadArticleBom(int, bool) {
  core::NotYetAvailableQuietly(QStringLiteral("LoadArticleBom"));
  return {};
}

}  // namespace warehouse
