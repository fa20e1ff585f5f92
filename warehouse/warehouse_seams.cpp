// The hooks of the engine layers that the warehouse implements: the stock movement of an
// article's changed quantity, the stock and journal postings of a document, and the merging
// and bill copying of its lines, and a line's bill-of-materials component; the master files'
// windows of an article's stock; the warehouse windows of the document entry.
#include "documents/document_line_hooks.h"
#include "documents/posting_hooks.h"
#include "entry/stock_hooks.h"
#include "masters/article_stock_hooks.h"
#include "storage/quantity_change_hook.h"
#include "warehouse/warehouse_services.h"
#include "warehouse/warehouse_state.h"

namespace warehouse {

void RegisterSeams() {
  storage::InstallQuantityChangePosting(PostQuantityAdjustment);
  masters::ArticleStockHooks& stock = masters::InstalledArticleStockHooks();
  stock.movementAnalysis = ShowArticleMovementAnalysis;
  stock.quantitySummary = ShowQuantitySummary;
  stock.hasBillOfMaterials = HasBillOfMaterials;
  stock.bomExplosionTree = ShowBomExplosionTree;
  stock.lotDialog = ShowLotDialog;
  documents::PostingHooks& postings = documents::InstalledPostingHooks();
  postings.updateStock = UpdateStockOfDocument;
  postings.purgeJournals = RewriteBothJournals;
  postings.purgeJournal = RewriteJournal;
  documents::DocumentLineHooks& lines = documents::InstalledDocumentLineHooks();
  lines.mergeEqualLines = MergeEqualLinesOf;
  lines.duplicateMarkedLineBoms = DuplicateMarkedLineBoms;
  lines.bomComponentOfKind = [](int internalCode, int productionKind) -> storage::PuntElem {
    for (const BomComponent& component : LoadArticleBom(internalCode, false))
      if (component.TipoPdp == productionKind && component.article != nullptr) return component.article;
    return nullptr;
  };
  entry::StockHooks& entryWindows = entry::InstalledStockHooks();
  entryWindows.chooseActiveWarehouse = ChooseActiveWarehouse;
  entryWindows.lotSettings = ShowLotSettings;
  entryWindows.chooseWarehouses = [](WarehouseChoice choice, const QString& caption, QString& warehouses) {
    return ShowWarehouseMovementDialog(choice, caption, warehouses);
  };
  entryWindows.moveGoods = [](const MovementRequest& request) { return ShowWarehouseMovementDialog(request); };
  entryWindows.journalAnalysis = ShowWarehouseJournalAnalysis;
  entryWindows.stockMovementAnalysis = ShowStockMovementAnalysis;
  entryWindows.availableQuantityNote = [](storage::PuntElem article) { return FormatAvailableQuantityNote(article); };
  entryWindows.underStockRule = ChooseUnderStockRule;
  entryWindows.billOfMaterialsForm = ShowBillOfMaterialsForm;
  entryWindows.productionForm = [](const QString& listFile, bool launch) {
    ShowProductionForm(listFile, launch);
    return WarehouseServices().ProductionLaunched;
  };
}

}  // namespace warehouse
