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

namespace warehouse {

// A stock movement asked for by a change of an article's quantity in its master record:
// kind 9 a change of the current quantity (new - old), kind 8 the quantity of a new article,
// kind 10 a quick modification.
using QuantityAdjustment = storage::QuantityAdjustment;

// The lines of the current document posted to (or, negated, taken back from) the stock, and
// the movements of one document removed from a year's warehouse journal.
using StockUpdateRequest = documents::StockUpdateRequest;
using JournalPurge = documents::JournalPurge;

// The two yearly journals: the warehouse journal (".a") and the stock-quantity journal (".q").
enum class JournalKind { Warehouse, StockQuantity };
// A year's journal file name ("PnotaMag_.a24" / "PnotaMag_.q24" in the warehouse journal folder;
// 1924 shares 2024's file), and a bills-of-materials file's name by its extension.
QString GetJournalFileName(int year, JournalKind kind);
QString GetBomFileName(const QString& extension);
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

// Updates the articles' stock from the request's lines (the current document's when it names
// none) and writes the journal movements; false, with nothing changed, when the articles
// archive cannot be opened for writing.
bool UpdateStockFromLines(const StockUpdateRequest& request);
// The same from the lines of a document read as a value (the request's firstLine is not used);
// the document is left as it is.
bool UpdateStockOfDocument(const documents::Document& document, const StockUpdateRequest& request);
// Removes the document's movements from the ".q" journal (quantityJournal) or the ".a" journal
// of its year, renumbering the rest in date order.
void RewriteJournal(const JournalPurge& purge, bool quantityJournal);
// The ".q" journal first when withQuantityJournal, then the ".a" journal.
void RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal);
// "Calcolo Quantità per gli articoli Sottoscorta": how the quantity to order is computed for each
// selected under-stock article. False when not confirmed (or no article is selected).
using UnderStockRule = masters::UnderStockRule;
bool ChooseUnderStockRule(UnderStockRule& rule);
// Merges later lines of the current document into earlier ones with the same code (or the same
// first prefixLength characters, 1..34), summing quantities; drops the lines left empty and
// places the lines without a code as the mode says.
using MergePrices = documents::MergePrices;
using GroupArticlesMode = documents::GroupArticlesMode;
void MergeEqualDocumentLines(MergePrices prices, GroupArticlesMode mode, int prefixLength);
// Gives every current line marked for it (negative record number) its own copy of its bill of
// materials.
void DuplicateMarkedLineBoms();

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
// The types of "Movimentazione dei Magazzini", as its callers number them.
enum class MovementType : int {
  UnloadFrom = 0,      // choose the warehouse each line is unloaded from
  Move = 1,            // move between warehouses, unloading and loading
  LoadInto = 2,        // choose the warehouse each line is loaded into
  MoveLoadOnly = 3,    // a move, its loading part only
  MoveUnloadOnly = 4,  // a move, its unloading part only
};
// "Movimentazione dei Magazzini" over the current lines; true when confirmed (a move then made).
// The choosing types leave the chosen warehouses in the line warehouse list.
bool ShowWarehouseMovementDialog(MovementType type, const QString& documentNumber, int day, int month, int year,
                                 const QString& description, bool editable);

// "Scelta Magazzino Attivo": the active warehouse for new lines (its index, plus 1000 when not
// active), chosen from the given one; false when cancelled or the source warehouse is locked
// (then the code is the locked one).
bool ChooseActiveWarehouse(int& warehouseCode);
// The active warehouse from a stored code: 0..999 active (index = code), 1000 and more not
// active (index = code - 1000), negative none; back as the code to store (the locked source
// warehouse when it is locked), and "Attivo: " + its name or "--> Nessun Magazzino Attivo <--".
void SetActiveWarehouse(int code);
int GetActiveWarehouseCode();
QString GetActiveWarehouseCaption();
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
