// The installed warehouse windows of the document entry, or their placeholders.
#include "entry/stock_hooks.h"

#include "core/placeholder.h"

namespace entry {

// Routes the document entry's warehouse requests to functions installed at run time, so this code
// needs no direct call into the warehouse windows. Each wrapper looks up its hook in the one
// shared StockHooks object, forwards its arguments and returns the hook's answer. An empty hook
// leads to a placeholder notice and, where a result is expected, to false or empty text. The
// object is created on the first call and handed out by reference, so hooks assigned through it
// take effect from the next request.
StockHooks& InstalledStockHooks() {
  static StockHooks hooks;  // installed once for the run
  return hooks;
}

bool ChooseActiveWarehouseCode(int& warehouseCode) {
  // The condition tests whether the std::function holds a target; calling an empty one would throw
  // std::bad_function_call.
  if (const auto& hook = InstalledStockHooks().chooseActiveWarehouse) return hook(warehouseCode);
  core::NotYetAvailable(QStringLiteral("ChooseActiveWarehouse"));
  return false;
}

void OpenLotSettings() {
  // Returning the void call ends the function here, so the placeholder does not follow a hook that
  // ran.
  if (const auto& hook = InstalledStockHooks().lotSettings) return hook();
  core::NotYetAvailable(QStringLiteral("ShowLotSettings"));
}

bool ChooseMovementWarehouses(documents::WarehouseChoice choice, const QString& caption, QString& warehouses) {
  if (const auto& hook = InstalledStockHooks().chooseWarehouses) return hook(choice, caption, warehouses);
  core::NotYetAvailable(QStringLiteral("ShowWarehouseMovementDialog"));
  // The caller's warehouses text is left untouched on this path.
  return false;
}

bool MoveDocumentGoods(const documents::WarehouseMovementRequest& request) {
  if (const auto& hook = InstalledStockHooks().moveGoods) return hook(request);
  core::NotYetAvailable(QStringLiteral("ShowWarehouseMovementDialog"));
  return false;
}

void OpenWarehouseJournalAnalysis(const QString& articleCode, const QString& partyName) {
  if (const auto& hook = InstalledStockHooks().journalAnalysis) return hook(articleCode, partyName);
  core::NotYetAvailable(QStringLiteral("ShowWarehouseJournalAnalysis"));
}

void OpenStockMovementAnalysis(const QString& articleCode) {
  if (const auto& hook = InstalledStockHooks().stockMovementAnalysis) return hook(articleCode);
  core::NotYetAvailable(QStringLiteral("ShowStockMovementAnalysis"));
}

QString AvailableQuantityNote(storage::PuntElem article) {
  if (const auto& hook = InstalledStockHooks().availableQuantityNote) return hook(article);
  // This wrapper uses the quiet placeholder, unlike the others here, and the empty note leaves the
  // caller nothing to append.
  core::NotYetAvailableQuietly(QStringLiteral("FormatAvailableQuantityNote"));
  return {};
}

bool ChooseUnderStockQuantityRule(masters::UnderStockRule& rule) {
  if (const auto& hook = InstalledStockHooks().underStockRule) return hook(rule);
  core::NotYetAvailable(QStringLiteral("ChooseUnderStockRule"));
  return false;
}

bool OpenBillOfMaterialsForm(masters::BillOfMaterialsEdit& edit) {
  if (const auto& hook = InstalledStockHooks().billOfMaterialsForm) return hook(edit);
  core::NotYetAvailable(QStringLiteral("ShowBillOfMaterialsForm"));
  return false;
}

bool OpenProductionForm(const QString& listFile, bool launch) {
  if (const auto& hook = InstalledStockHooks().productionForm) return hook(listFile, launch);
  core::NotYetAvailable(QStringLiteral("ShowProductionForm"));
  // False here means that no production was launched, the same answer as a form closed without
  // launching.
  return false;
}

}  // namespace entry
