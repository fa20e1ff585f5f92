// The warehouse's services: the journals and the bills of materials, and placeholders for the
// parts not built yet.
#include "warehouse/warehouse_services.h"

#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "documents/document_lookup.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_rewrite.h"
#include "warehouse/journal_store.h"

namespace warehouse {

WarehouseServicesState& WarehouseServices() { return core::StateOf<WarehouseServicesState>(); }

void PostQuantityAdjustment(const QuantityAdjustment& a) {
  const int format = core::SystemData().QuantityFormat;
  const double oldQuantity = core::TextToFloatDef0(a.oldQuantity, format);
  const double newQuantity = core::TextToFloatDef0(a.newQuantity, format);
  const double change =
      a.changeText.isEmpty() ? newQuantity - oldQuantity : core::TextToFloatDef0(a.changeText, format);
  int day = 0, month = 0, year = 0;
  core::UnpackDate(a.packedDate, day, month, year);
  PostStockMovement({.kind = a.kind,
                     .day = day,
                     .month = month,
                     .year = year,
                     .quantity = change,
                     .amount = oldQuantity,
                     .cost = newQuantity,
                     .articleCode = a.code,
                     .description = a.description,
                     .unit = a.unit,
                     .documentText = a.documentText,
                     .partyText = a.reason});
}

bool ShowLotDialog(const QString&, const QString&, const QString&, int, LotChoice&) {
  core::NotYetAvailable(QStringLiteral("ShowLotDialog"));
  return false;
}

bool ChooseUnderStockRule(UnderStockRule&) {
  core::NotYetAvailable(QStringLiteral("ChooseUnderStockRule"));
  return false;
}

bool HasBillOfMaterials(int articleCode) { return ArticleHasBom(articleCode); }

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
  // The cancellation's criteria: this kind and document text, nothing else of the form.
  JournalRewriteCriteria& c = TFormCanPnM();
  c = JournalRewriteCriteria{};
  c.SpinEdit1 = purge.year;
  c.CheckBox4 = true;
  c.CheckBox1 = true;
  c.CheckBox6 = true;
  c.RadioGroup2 = purge.movementKind;
  c.Edit4 = purge.documentNumberText;
  RewriteJournalFile(c, quantityJournal ? JournalKind::StockQuantity : JournalKind::Warehouse, purge.partyText);
}

void RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal) {
  if (withQuantityJournal) RewriteJournal(purge, true);
  RewriteJournal(purge, false);
}

void MergeEqualDocumentLines(bool, int, int) { core::NotYetAvailableQuietly(QStringLiteral("MergeEqualDocumentLines")); }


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

QList<BomComponent> LoadArticleBom(int internalCode, bool warn) {
  LoadArticleBom(internalCode, warn ? BomWarning::Warn : BomWarning::Silent);
  QList<BomComponent> components;
  for (const ArtcDbase& c : BomStore().BomList)
    components.append({c.Rec.TipoPdp, c.ArticleCode == kNoBomRecord ? nullptr
                                                                    : documents::FindArticleByInternalCode(c.ArticleCode)});
  return components;
}

}  // namespace warehouse
