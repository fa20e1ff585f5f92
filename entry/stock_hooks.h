#pragma once
// What the document entry opens of the warehouse above it: the active warehouse and the lot
// settings, the warehouses a document's goods move between, an article's journal and stock
// movements and its available quantity, the under-stock quantity rule, the bill-of-materials and
// production forms. The warehouse installs them at start (warehouse::RegisterSeams); one not
// installed answers as the warehouse's placeholder does: nothing chosen, nothing moved.
#include <QString>
#include <functional>

#include "documents/warehouse_movement_request.h"
#include "masters/bill_of_materials_edit.h"
#include "masters/under_stock_rule.h"
#include "storage/archive_types.h"

namespace entry {

struct StockHooks {
  std::function<bool(int& warehouseCode)> chooseActiveWarehouse;
  std::function<void()> lotSettings;
  std::function<bool(documents::WarehouseChoice choice, const QString& caption, QString& warehouses)> chooseWarehouses;
  std::function<bool(const documents::WarehouseMovementRequest&)> moveGoods;
  std::function<void(const QString& articleCode, const QString& partyName)> journalAnalysis;
  std::function<void(const QString& articleCode)> stockMovementAnalysis;
  std::function<QString(storage::PuntElem article)> availableQuantityNote;
  std::function<bool(masters::UnderStockRule&)> underStockRule;
  std::function<bool(masters::BillOfMaterialsEdit&)> billOfMaterialsForm;
  std::function<bool(const QString& listFile, bool launch)> productionForm;  // true when it launched
};
// Not part of the reset state: the hooks stay installed for the whole run.
StockHooks& InstalledStockHooks();

// "Scelta Magazzino Attivo" from the stored code (its index, plus 1000 when not active); false
// when cancelled.
bool ChooseActiveWarehouseCode(int& warehouseCode);
// The lot dialog in its settings mode ("configura tipo lotto").
void OpenLotSettings();
// The warehouses to unload from or load into; true when confirmed, the list in warehouses.
bool ChooseMovementWarehouses(documents::WarehouseChoice choice, const QString& caption, QString& warehouses);
// The document's goods moved between its warehouses, or loaded on another; true when confirmed.
bool MoveDocumentGoods(const documents::WarehouseMovementRequest& request);
void OpenWarehouseJournalAnalysis(const QString& articleCode, const QString& partyName);
void OpenStockMovementAnalysis(const QString& articleCode);
// " (+arrival-committed=available)" after the article's quantity; empty while none is known.
QString AvailableQuantityNote(storage::PuntElem article);
// "Calcolo Quantità per gli articoli Sottoscorta"; false when not confirmed.
bool ChooseUnderStockQuantityRule(masters::UnderStockRule& rule);
// The bill-of-materials form on the article and reference; true on OK.
bool OpenBillOfMaterialsForm(masters::BillOfMaterialsEdit& edit);
// The production form on a list file of document rows; with launch the production starts at once.
// True when a production was launched (at once or from the form).
bool OpenProductionForm(const QString& listFile, bool launch);

}  // namespace entry
