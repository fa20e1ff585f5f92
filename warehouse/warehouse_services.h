#pragma once
// What the warehouse offers to the lower subsystems. The services whose part is not built yet
// reach the placeholder; the requests asked for are kept so their callers can be checked.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/binary_record.h"
#include "documents/document_line_hooks.h"
#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "documents/warehouse_movement_request.h"
#include "masters/article_stock_hooks.h"
#include "masters/bill_of_materials_edit.h"
#include "masters/under_stock_rule.h"
#include "storage/archive_types.h"
#include "storage/quantity_change_hook.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"
#include "warehouse/quantity_summary.h"
#include "warehouse/stock_update.h"
#include "warehouse/warehouse_movement.h"

namespace warehouse {

// A stock movement asked for by a change of an article's quantity in its master record:
// kind 9 a change of the current quantity (new - old), kind 8 the quantity of a new article,
// kind 10 a quick modification.
using QuantityAdjustment = storage::QuantityAdjustment;

// The movements of one document removed from a year's warehouse journal.
using JournalPurge = documents::JournalPurge;

// Records of the earlier layout in today's, for the conversion of earlier data: a 295-byte journal
// posting, a 125-byte bill-of-materials line.
QByteArray ConvertJournalRecord(const core::BinaryRecord& old);
QByteArray ConvertBomRecord(const core::BinaryRecord& old);

// Writes the change of the stock to the year's stock-quantity journal ("PnotaMag_.q"): the change
// text's value, or new - old; nothing when that is zero.
void PostQuantityAdjustment(const QuantityAdjustment& adjustment);
// Whether the bills of materials hold a master bill for the article (by its internal code).
bool HasBillOfMaterials(int articleCode);
// The tree "Albero" of the article's bill-of-materials explosion; nothing when either is missing.
void ShowBomExplosionTree(storage::PArchivio archive, storage::PuntElem article);

// The production-lot dialog ("Lotto"): true when a lot was confirmed, which lot then holds
// (with the prefix typed).
using LotChoice = masters::LotChoice;
using LotDialogMode = masters::LotDialogMode;
bool ShowLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode,
                   LotDialogMode mode, LotChoice& choice);

// Removes the document's movements from the ".q" journal (quantityJournal) or the ".a" journal
// of its year, renumbering the rest in date order: NotFound when the year has no such journal,
// Failed when it could not be locked, read or written (said to the user).
documents::TakenBack RewriteJournal(const JournalPurge& purge, bool quantityJournal);
// The ".q" journal first when withQuantityJournal, then the ".a" journal; Failed at the first that fails.
documents::TakenBack RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal);
// "Calcolo Quantità per gli articoli Sottoscorta": how the quantity to order is computed for each
// selected under-stock article. False when not confirmed (or no article is selected).
bool ChooseUnderStockRule(UnderStockRule& rule);
// Merges later lines of the current document into earlier ones with the same code (or the same
// first prefixLength characters, 1..34), summing quantities; drops the lines left empty and
// places the lines without a code as the mode says.
using MergePrices = documents::MergePrices;
using GroupArticlesMode = documents::GroupArticlesMode;
void MergeEqualDocumentLines(MergePrices prices, GroupArticlesMode mode, int prefixLength);

// The production form on a list file of document rows (16 lines a row); with launch the
// production starts at once. The production's description (a retail sale's "Vendita n. ..."),
// when not blank, stands for the one kept.
void ShowProductionForm(const QString& listFile, bool launch, const QString& description = QString());

// The bill-of-materials form for an article and a bill reference (99999999 none): on OK the
// chosen reference, the bill's cost and the options for the finished product.
using BillOfMaterialsEdit = masters::BillOfMaterialsEdit;
bool ShowBillOfMaterialsForm(BillOfMaterialsEdit& edit);

// The movement of the document's goods between warehouses (move) or their loading on another.
using MovementRequest = documents::WarehouseMovementRequest;
bool ShowWarehouseMovementDialog(const MovementRequest& request);
// "Movimentazione dei Magazzini" over the current lines; true when confirmed (a move then made).
// The choosing types leave the chosen warehouses in the line warehouse list.
bool ShowWarehouseMovementDialog(MovementType type, const QString& documentNumber, int day, int month, int year,
                                 const QString& description, bool editable);

// "Scelta Magazzino Attivo": the active warehouse for new lines (its index, plus 1000 when not
// active), chosen from the given one; false when cancelled or the source warehouse is locked
// (then the code is the locked one).
bool ChooseActiveWarehouse(int& warehouseCode);
// The lot dialog in its settings mode ("configura tipo lotto").
void ShowLotSettings();

// The analysis of an article's past movements for a party (the stock-quantity movements or the
// journal search, as the system data prefer).
void ShowArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval);

// The line editor's article views and warehouse choices.
void ShowQuantitySummary(const QString& articleCode);
// " (+arrival-committed=available)" after the shown article's quantity; empty while no available
// quantity is known. With an article, its quantities become the shown ones first.
QString FormatAvailableQuantityNote();
QString FormatAvailableQuantityNote(storage::PuntElem article);
void ShowWarehouseJournalAnalysis(const QString& articleCode, const QString& partyName);
void ShowStockMovementAnalysis(const QString& articleCode);
// The warehouses to unload from or load into; true when confirmed, the list in warehouses.
using WarehouseChoice = documents::WarehouseChoice;
bool ShowWarehouseMovementDialog(WarehouseChoice choice, const QString& caption, QString& warehouses);

// One component of an article's bill of materials: its production kind and its article.
struct BomComponent {
  int TipoPdp = 0;
  storage::PuntElem article = nullptr;  // an element of the articles archive, valid while it is loaded
};
// The master bill of materials of the article with the internal code (warn: report a missing
// bill), loaded through the store into its list and handed back with each component's article.
QList<BomComponent> LoadArticleBom(int internalCode, bool warn);

}  // namespace warehouse
