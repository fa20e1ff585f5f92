#pragma once
// What the warehouse offers to the lower subsystems. Until the warehouse journal is built its
// services reach the placeholder; the adjustments asked for are kept so their callers can be
// checked.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>

#include "core/state.h"
#include "documents/posting_hooks.h"
#include "storage/archive_types.h"
#include "storage/quantity_change_hook.h"

namespace warehouse {

// A stock movement asked for by a change of an article's quantity in its master record:
// kind 9 a change of the current quantity (new - old), kind 8 the quantity of a new article.
using QuantityAdjustment = storage::QuantityAdjustment;

// The lines of the current document posted to (or, negated, taken back from) the stock, and
// the movements of one document removed from a year's warehouse journal.
using StockUpdateRequest = documents::StockUpdateRequest;
using JournalPurge = documents::JournalPurge;

struct WarehouseServicesState {
  QList<QuantityAdjustment> PostedAdjustments;  // asked for while the journal is a placeholder
  QList<int> BillOfMaterialsQueries;            // article codes asked about while bills are a placeholder
  QList<int> BomTreeArticles;                   // articles whose explosion tree was asked for
  QList<StockUpdateRequest> StockUpdates;       // the same for the stock updates
  QList<JournalPurge> JournalPurges;            // and the journal purges (".q" and ".a")
  QDate LotStartDate;                           // the lot dialog's starting date of the lot coding
  QString SupplierLotPrefix;                    // the supplier's "Prefisso Lotti" for the lot dialog
};
WarehouseServicesState& WarehouseServices();

void PostQuantityAdjustment(const QuantityAdjustment& adjustment);
// Whether the bills of materials hold a bill for the article (by its internal code).
bool HasBillOfMaterials(int articleCode);
// The tree "Albero" of the article's bill-of-materials explosion; nothing when either is missing.
void ShowBomExplosionTree(storage::PArchivio archive, storage::PuntElem article);

// The production-lot dialog ("Lotto"): true when a lot was confirmed, which lot then holds
// (with the prefix typed). Mode 2 duplicates an article for a new lot.
struct LotChoice {
  QString lot;
  QString prefix;
};
bool ShowLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode, int mode,
                   LotChoice& choice);

// Updates the articles' stock from the lines of the current document and writes the journal
// movements; true when the articles' archive could be opened.
bool UpdateStockFromLines(const StockUpdateRequest& request);
// Removes the document's movements from the ".q" journal (quantityJournal) or the ".a" journal.
void RewriteJournal(const JournalPurge& purge, bool quantityJournal);
// The ".q" journal first when withQuantityJournal, then the ".a" journal.
void RewriteBothJournals(const JournalPurge& purge, bool withQuantityJournal);
// "Calcolo Quantità per gli articoli Sottoscorta": how the quantity to order is computed for each
// selected under-stock article. False when not confirmed (or no article is selected).
struct UnderStockRule {
  int rule = 0;           // 0 the default quantity, 1 a fixed value, 2 "Scorta Minima", 3 a field
  int field = 0;          // the article field of rule 3
  double value = 0;       // the fixed value of rule 1
  double factor = 0;
  bool multiply = false;  // multiply by the factor (never by 0)
  bool subtract = false;  // subtract the available (or current) quantity
};
bool ChooseUnderStockRule(UnderStockRule& rule);
// Merges later lines of the current document into earlier ones with the same code (with
// samePricesOnly also the same price, discounts, VAT and gift state), summing quantities.
void MergeEqualDocumentLines(bool samePricesOnly, int mode, int prefixLength);
// Gives every current line marked for it (negative record number) its own copy of its bill of
// materials.
void DuplicateMarkedLineBoms();

// The production form on a list file of document rows (16 lines a row); with launch the
// production starts at once.
void ShowProductionForm(const QString& listFile, bool launch);

// The bill-of-materials form for an article and a bill reference (99999999 none): on OK the
// chosen reference, the bill's cost and the options for the finished product.
struct BillOfMaterialsEdit {
  int articleCode = 0;
  int reference = 99999999;
  double cost = 0;
  bool setFinishedCost = false;   // "Il Costo Ultimo e Peso del Prodotto Finito"
  bool setFinishedPrice = false;  // "Il Prezzo di vendita del Prodotto Finito (in base al ricarico)"
};
bool ShowBillOfMaterialsForm(BillOfMaterialsEdit& edit);

// The movement of the document's goods between warehouses (move) or their loading on another.
struct MovementRequest {
  QString numberText;
  int day = 0, month = 0, year = 0;
  QStringList warehouses;
  bool move = true;
};
bool ShowWarehouseMovementDialog(const MovementRequest& request);

// The active warehouse for new lines (its number, plus 1000 when not active), chosen by the user
// from the current one.
void ChooseActiveWarehouse(int& warehouseCode);
// The lot dialog in its settings mode ("configura tipo lotto").
void ShowLotSettings();

// The analysis of an article's past movements for a party (the stock-quantity movements or the
// journal search, as the system data prefer).
void ShowArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval);

// The line editor's article views and warehouse choices.
void ShowQuantitySummary(const QString& articleCode);
// " (+arrival-committed=available)" after the current article's quantity; empty while no available
// quantity was computed.
QString FormatAvailableQuantityNote();
void ShowWarehouseJournalAnalysis(const QString& articleCode, const QString& partyName);
void ShowStockMovementAnalysis(const QString& articleCode);
// The warehouses to unload from (mode 0) or load into (mode 2); true when confirmed, the list
// in warehouses.
bool ShowWarehouseMovementDialog(int mode, const QString& caption, QString& warehouses);

// The bill-of-materials files of the articles archive: "DbaseN_" + NUMARCH + "." + extension in
// the documents folder ("dbd" is the components' line chain file). Records of 300 bytes
// (FileRec_ArtcDbase2v): link, internal number and compound's number at 0, 4, 8, state 12,
// Qta, Sfrido, Costo Doubles at 13, 21, 29, bytes 37..44 Numero, TipoPdp 45, text from 46.
inline constexpr int kBomRecordSize = 300;
inline constexpr int kBomTextOffset = 46;
inline constexpr int kBomTextMax = 216;
struct FileRec_ArtcDbase2v {
  qint32 NextRecord = 0;  // next record of the chain
  qint32 ComponentCode = 0;  // internal code of the component's article
  qint32 CompoundCode = 0;   // internal code of the compound article
  char State = 'N';
  double Qta = 0, Sfrido = 0, Costo = 0, Numero = 0;
  quint8 TipoPdp = 0;
  QString Text;  // PackBomComponentText, cut to 216 when stored
};
QByteArray PackBomRecord(const FileRec_ArtcDbase2v& record);
FileRec_ArtcDbase2v UnpackBomRecord(const QByteArray& bytes);
void GetBomFileName(const QString& extension, QString& path);
// Code (35), unit (12) and formula (300), each cleaned and '~'-closed, before the 216 cut.
void PackBomComponentText(const QString& code, const QString& unit, const QString& formula, QString& text);

// The warehouse journal of a year: WarehouseJournalFolder + "PnotaMag_" + ".a" (postings) or
// ".q" (quantity movements) + two-digit year. Records of 361 bytes (FileRec_PNOT2v): NumPN 0,
// TpMovPN 4, PNG PNM PNA 6 8 10, QTA PnImporto PnCosto PnSconto 12 20 28 36, the seven codes
// 44..71, PnNuovoCli 72, text (short string of 255) at 73, PnIva Single 356, state 360.
inline constexpr int kJournalRecordSize = 361;
inline constexpr int kJournalTextOffset = 73;
inline constexpr int kJournalTextMax = 255;
struct FileRec_PNOT2v {
  qint32 NumPN = 0;
  quint16 TpMovPN = 0;
  quint16 PNG = 0, PNM = 0, PNA = 0;
  double QTA = 0, PnImporto = 0, PnCosto = 0, PnSconto = 0;
  qint32 PnCodProd1 = 0, PnCodProd2 = 0, PnCodProd3 = 0, PnCodProd0 = 0;
  qint32 PnCodCli1 = 0, PnCodCli2 = 0, PnCodCli3 = 0;
  quint8 PnNuovoCli = 0;
  QString Text;  // PackJournalText, cut to 255 when stored
  float PnIva = 0;
  char State = 'N';
};
QByteArray PackJournalRecord(const FileRec_PNOT2v& record);
FileRec_PNOT2v UnpackJournalRecord(const QByteArray& bytes);
QString GetJournalFileName(int year, bool quantityJournal);
// Code (35), description (160), unit (12), then six more fields (300 each), each '~'-closed.
QString PackJournalText(const QString& code, const QString& description, const QString& unit,
                        const QStringList& more = {});

}  // namespace warehouse
