// The warehouse's services: the journals and the bills of materials, and placeholders for the
// parts not built yet.
#include "warehouse/warehouse_services.h"

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/placeholder.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "documents/document_lookup.h"
#include "storage/element_list.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_rewrite.h"
#include "warehouse/journal_store.h"
#include "warehouse/movement_lists.h"
#include "warehouse/quantity_summary.h"
#include "warehouse/warehouse_movement.h"
#include "warehouse/warehouse_state.h"

namespace warehouse {

namespace warehouse_services {
// Answers the warehouse requests of the other subsystems by preparing shared state, calling a
// window if one is installed, and acting on its result. The windows are reached through function
// slots, and an empty slot counts as a cancelled dialog or simply shows nothing. Several results
// travel through shared state rather than return values: the line warehouse list, the active
// warehouse, the quantity texts and the loaded bill. The order of calls therefore matters, since
// that state must be filled before a dialog or formatter reads it, and a later call overwrites it.
constexpr int kWarehouseAccessModule = 12;  // "Magazzino"
}  // namespace warehouse_services
using warehouse_services::kWarehouseAccessModule;

WarehouseServicesState& WarehouseServices() { return core::StateOf<WarehouseServicesState>(); }

void PostQuantityAdjustment(const QuantityAdjustment& a) {
  const int format = core::SystemData().QuantityFormat;
  const double oldQuantity = core::TextToFloatDef0(a.oldQuantity, format);
  const double newQuantity = core::TextToFloatDef0(a.newQuantity, format);
  // A change text takes precedence over the two quantities. Without one, an old quantity of 10 and
  // a new one of 7 post -3.
  const double change =
      a.changeText.isEmpty() ? newQuantity - oldQuantity : core::TextToFloatDef0(a.changeText, format);
  int day = 0, month = 0, year = 0;
  core::UnpackDate(a.packedDate, day, month, year);
  // In this kind of posting the amount and cost fields carry the old and new quantities, not
  // money, and the party text carries the reason.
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

bool ChooseUnderStockRule(UnderStockRule& rule) {
  const int count = storage::CountSelectedElements(storage::ArticlesArchive()->PE);
  // With nothing selected the function leaves before the dialog, so the stored dialog state and
  // the caller's rule stay as they were.
  if (count == 0) return false;
  core::CustomisationState& c = core::Customisation();
  UnderStockDialog dialog = ReadUnderStockDialogState(c.UnderStockDialogState);
  dialog.articles = count;
  const auto& show = InstalledQuantityDialogs().chooseUnderStockRule;
  const bool confirmed = show && show(dialog);
  if (confirmed) rule = ConfirmUnderStockDialog(dialog);
  // The dialog state is stored after a cancel too, while rule is written only on confirmation.
  c.UnderStockDialogState = WriteUnderStockDialogState(dialog);
  return confirmed;
}

bool HasBillOfMaterials(int articleCode) { return ArticleHasBom(articleCode); }

void ShowBomExplosionTree(storage::PArchivio archive, storage::PuntElem article) {
  if (archive != nullptr && article != nullptr && InstalledBomTreeWindow()) InstalledBomTreeWindow()(archive, article);
}

documents::TakenBack RewriteJournal(const JournalPurge& purge, bool quantityJournal) {
  // The cancellation's criteria: this kind and document text, nothing else of the form.
  JournalRewriteCriteria& c = TFormCanPnM();
  // The criteria object is shared, so values left from an earlier use are wiped first; otherwise
  // they would join the selection made here.
  c = JournalRewriteCriteria{};
  c.SpinEdit1 = purge.year;
  c.CheckBox4 = true;
  c.CheckBox1 = true;
  c.CheckBox6 = true;
  c.RadioGroup2 = purge.movementKind;
  c.Edit4 = purge.documentNumberText;
  switch (
      RewriteJournalFile(c, quantityJournal ? JournalKind::StockQuantity : JournalKind::Warehouse, purge.partyText)) {
    case RewriteOutcome::Rewritten: return documents::TakenBack::Removed;
    case RewriteOutcome::NoJournal: return documents::TakenBack::NotFound;
    case RewriteOutcome::Failed: break;
  }
  // Reached through the break of the Failed case, so an outcome not listed in the switch would be
  // reported as a failure as well.
  return documents::TakenBack::Failed;
}

documents::TakenBack RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal) {
  using documents::TakenBack;
  // When the quantity journal is not wanted, NotFound stands in for its result, so the outcome
  // depends on the other journal alone.
  const TakenBack quantities = withQuantityJournal ? RewriteJournal(purge, true) : TakenBack::NotFound;
  // Stopping here leaves the ".a" journal untouched when the ".q" one fails.
  if (quantities == TakenBack::Failed) return TakenBack::Failed;
  const TakenBack postings = RewriteJournal(purge, false);
  if (postings == TakenBack::Failed) return TakenBack::Failed;
  // One journal with removed movements is enough for Removed; NotFound needs both to have found
  // nothing.
  return quantities == TakenBack::Removed || postings == TakenBack::Removed ? TakenBack::Removed : TakenBack::NotFound;
}

bool ShowWarehouseMovementDialog(const MovementRequest& request) {
  // The rows are built from the current lines' warehouses, so these are collected before the
  // dialog is prepared.
  CollectLineWarehouses();
  // A request that is not a move becomes MoveLoadOnly, which skips the access check the called
  // overload makes for Move.
  return ShowWarehouseMovementDialog(request.move ? MovementType::Move : MovementType::MoveLoadOnly, request.numberText,
                                     request.day, request.month, request.year, QString(), true);
}

bool ShowWarehouseMovementDialog(MovementType type, const QString& documentNumber, int day, int month, int year,
                                 const QString& description, bool editable) {
  // A move posts loads and unloads: the warehouse's right to change, before the window.
  if (type == MovementType::Move && !core::CheckModuleAccess(kWarehouseAccessModule, true, true)) return false;
  MovementDialogModel model;
  const QString error = PrepareMovementDialog(type, model);
  if (!error.isEmpty()) {
    core::ShowError(error);
    return false;
  }
  const auto& show = InstalledMovementDialogs().showMovement;
  // A cancel returns before the shared warehouse list is touched, so it keeps what was collected
  // earlier.
  if (!show || !show(model, editable)) return false;
  WarehouseMovementState& s = WarehouseMovement();
  // The choosing modes end here: their result is the list, no goods are moved and no question is
  // asked.
  if (model.mode != MovementMode::Move) {
    s.LineWarehouseList = ChosenWarehouseList(model);
    return true;
  }
  // The list is emptied before the question, so it is empty after a refusal too, not just after a
  // completed move.
  s.LineWarehouseList.clear();
  if (!core::AskYesNo(QStringLiteral("Confermi spostamento Merce"))) return false;
  MoveGoodsBetweenWarehouses(model, documentNumber, day, month, year, description);
  return true;
}

bool ChooseActiveWarehouse(int& warehouseCode) {
  const core::SystemDataState& sys = core::SystemData();
  if (sys.LockSourceWarehouse) {
    // The locked code is handed back although the result is false, so a caller must read
    // warehouseCode in that case as well.
    warehouseCode = sys.LockedSourceWarehouse;
    return false;
  }
  // The given code is decoded into the shared state first, to preset the window: 1003 becomes
  // index 3, not active. A later cancel leaves the state on that code.
  SetActiveWarehouse(warehouseCode);
  WarehouseMovementState& s = WarehouseMovement();
  // The window works on copies, so edits made before a cancel do not reach the shared state.
  int index = s.ActiveWarehouseIndex;
  bool active = s.ActiveWarehouseOn;
  const auto& choose = InstalledMovementDialogs().chooseActive;
  if (!choose || !choose(index, active)) return false;
  s.ActiveWarehouseIndex = index;
  s.ActiveWarehouseOn = active;
  // The code is rebuilt from the index and the flag just stored: index 3 gives 3 when active and
  // 1003 when not.
  warehouseCode = GetActiveWarehouseCode();
  return true;
}

void ShowArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval) {
  if (core::SystemData().PreferStockMovementAnalysis)
    ShowStockMovementList(articleCode, partyName, useDefaultInterval);
  else
    ShowJournalSearch(articleCode, partyName, useDefaultInterval);
}

void ShowQuantitySummary(const QString& articleCode) {
  // The shared texts are filled even when no window is installed, and the
  // FormatAvailableQuantityNote without an argument then describes this article.
  FillQuantitySummaryTexts(documents::FindArticle(articleCode.trimmed(), 1));
  if (const auto& show = InstalledQuantityDialogs().showSummary) show(QuantityTexts());
}

QString FormatAvailableQuantityNote() { return FormatAvailableQuantityNote(QuantityTexts()); }

QString FormatAvailableQuantityNote(storage::PuntElem article) {
  // This replaces the shared quantity texts, so an article shown before is no longer the one they
  // describe.
  FillQuantitySummaryTexts(article);
  return FormatAvailableQuantityNote();
}

void ShowWarehouseJournalAnalysis(const QString& articleCode, const QString& partyName) {
  ShowJournalSearch(articleCode, partyName, true);
}

void ShowStockMovementAnalysis(const QString& articleCode) { ShowStockMovementList(articleCode, QString(), true); }

bool ShowWarehouseMovementDialog(WarehouseChoice choice, const QString&, QString& warehouses) {
  CollectLineWarehouses();
  // A choice other than LoadInto is treated as unloading.
  const MovementType type = choice == WarehouseChoice::LoadInto ? MovementType::LoadInto : MovementType::UnloadFrom;
  // The empty number and zero date are placeholders: they are used only when goods are moved,
  // which the choosing types do not do.
  const bool confirmed = ShowWarehouseMovementDialog(type, QString(), 0, 0, 0, QString(), true);
  // The list is copied out after a cancel too, so the caller should rely on the returned flag
  // before using it.
  warehouses = WarehouseMovement().LineWarehouseList;
  return confirmed;
}

QList<BomComponent> LoadArticleBom(int internalCode, bool warn) {
  // This call resolves to the overload taking a BomWarning, which fills the store's shared list; a
  // bill loaded there earlier is replaced.
  LoadArticleBom(internalCode, warn ? BomWarning::Warn : BomWarning::Silent);
  QList<BomComponent> components;
  // A component marked kNoBomRecord is kept with a null article, so the result matches the store's
  // list entry for entry and callers must check the pointer.
  for (const ArtcDbase& c : BomStore().BomList)
    components.append(
        {c.Rec.TipoPdp, c.ArticleCode == kNoBomRecord ? nullptr : documents::FindArticleByInternalCode(c.ArticleCode)});
  return components;
}

}  // namespace warehouse
