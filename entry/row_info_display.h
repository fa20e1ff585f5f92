#pragma once
// The information the line editor shows about its current row: the article's prices, costs,
// stock and the remaining stock after the line, the row marker of column 22 (3 unknown code,
// 2 not available, 1 under the minimum stock, else the article's colour digits), the menu
// captions that carry the row's code, and the totals recomputed on the way. The window shows
// the RowInfoView the last call left; every entry point here is a routine a command calls.
#include <QString>
#include <QStringList>
#include <optional>

#include "entry/line_editor_setup.h"

namespace entry {

class LineEditorGrid;

enum class RowInfoRequest {
  kWithoutTotals,
  kWithTotals,
  kTotalsWhenNeeded,  // with totals when the last edit asked for a refresh
};

// What decides a row's marker.
struct RowMarkerInput {
  bool hasCode = false;
  bool found = false;
  bool checkStock = false;  // sales document with "Sottoscorta" ticked
  bool composite = false;   // the article is produced from a bill of materials
  bool posted = false;      // the warehouse posting is done
  double stock = 0;
  double minimum = 0;
  double quantity = 0;   // with the sign of an outgoing movement
  QString colourDigits;  // of the article's background colour, when colours are shown
};
QString RowMarker(const RowMarkerInput& in);

// The stock left after the line ("Restano"): the stock itself once the posting is done.
double RemainingStock(double stock, double quantity, bool posted);
// The row's quantity as an outgoing movement: negated in exactly one of purchase, credit note.
double OutgoingQuantity(double quantity, bool purchase, bool creditNote);

// Column 22 of one row, or of every used row, from the articles archive.
void UpdateRowStockMarker(LineEditorGrid& grid, int row);
void UpdateAllRowStockMarkers(LineEditorGrid& grid);

// The price caption of a price list (7 "Costo Ultimo", 2..5 "Prezzo di Vend.N", 6 none).
QString PriceListCaption(int priceList, int lineDiscountMode);

// The increase of a purchase price over the last cost in percent, when it is beyond the
// threshold (nothing with a zero threshold or cost).
std::optional<double> CostIncreaseBeyond(double effectivePrice, double lastCost, double threshold);

// What lives for one document: the row last checked for a cost increase, the credit warning.
struct RowInfoDocumentState {
  int CostCheckedRow = 0;
  bool CreditWarningGiven = false;
  QString LastNoteAlertCode;  // the article whose note was shown last; a deleted row forgets it
  // The deadlines follow the total shown when an edit changes it: stored ones stand for the first
  // total shown, a document without them has them made for it.
  std::optional<double> LastShownTotal;
  bool DeadlinesStored = false;
};
RowInfoDocumentState& RowInfoDocument();

// The totals of the "Totali" page.
struct RowInfoTotals {
  bool shown = false;  // computed by the last call
  QString taxable, tax, exempt, discount, total;
  QString withholding;  // "Rit.Acc. ..." with " Contr. ..."
  QString statusLine;   // "Peso ...   Tot.Qtà ..." (full totals only)
  // The lock edits' base, tax and total: full totals only, and not while "Blocca i Totali" is ticked.
  bool lockEditsSet = false;
  QString lockBase, lockTax, lockTotal;
  bool exemptShown = false;
  bool discountShown = false;
  bool withholdingShown = false;
};

// Everything shown about the current row.
struct RowInfoView {
  int row = 0;
  bool found = false;
  bool hidden = false;  // "Nascondi dati"
  QString code;
  QString description;
  QString marker;
  QString priceCaption;
  QStringList listPrices;  // fields 6 to 10
  QString suggestedDiscount;
  QString effectiveDiscount;
  QString effectivePrice;  // discount factor x price, only with a discount
  QString averagePrice;
  QStringList lastCosts;  // last, second-last, third-last
  QStringList costDates;
  QString markup;            // "Campo Ricarico"
  QString effectiveMarkup;   // "Ricarico effettivo" of the effective price over the last cost
  QString listPrice;         // for the row's quantity; " (Tab)" from the quantity price table
  QString priceListLabel;    // "Nessuno", "Costo Ultimo", "Per Categorie Merceologiche" or the number
  QString priceListCaption;  // "Listino applicato" / "Fascia sconto appl."
  QString priceListHint;
  QString averageCosts;  // historical and current, six blanks apart
  QString stockHint;
  QString warehouseQuantities;                                     // "(q1/q2/...)" with several warehouses
  QString packagesText;                                            // "Colli 12   Pezzi x Confezione: 6"
  QString infoField;                                               // "Info: ..."
  QString personalPrice;                                           // the party's personal price list entry
  QString salePricesVat;                                           // "compresa" / "esclusa"
  QString purchaseCostsVat;                                        // "Costi IVA compresa" / "Costi IVA esclusa"
  QString vatPriceCaption, vatPrice, vatAmountCaption, vatAmount;  // the other side of VAT
  QString lastCostWithVat;
  bool showLastCostWithVat = false;
  bool showStock = false;
  QString deleteWithCaption;  // "Cancella le righe con \"...\""
  RowInfoTotals totals;
  QString suppliers;
  QString stock;  // current quantity, "0" when blank
  QString minimumStock;
  QString remaining;            // "Restano", empty when not shown
  bool remainingShort = false;  // below zero: light red and " <<< "
  bool underMinimum = false;    // light blue and " <<< "
  bool showCosts = false;
  QString createCaption;  // "Crea \"code\""
  bool createEnabled = false;
  QString totalLine;            // taxable + tax = total
  QString lineMarkText;         // the row's print and transfer mark ("NON Stampare" ...), empty for none
  QString creditText;           // "Fido: ..." / "Saldo: ..."
  bool creditNegative = false;  // red
  ControlStates controls;       // states the window applies by name
};
RowInfoView& ShownRowInfo();

// The current row's information; with totals the document's totals recomputed first. Nothing
// happens without a data row.
const RowInfoView& ShowCurrentRowInfo(RowInfoRequest request);
// The caption of "Cancella righe con": the text of the cell the rows are deleted by.
QString DeleteRowsWithCaption(const QString& cellText);

// The party note of an article is shown once for its code while it applies to the document kind.
bool ArticleNoteAlertDue(const QString& code, const QString& notes, const QString& kindLetter, const QString& lastCode);
// The label under the packages: "Colli " or "Consegnato ", the column's total, three blanks and the
// pieces-per-package field's name and value.
QString PackagesLabelText(bool delivered, const QString& total, const QString& fieldName, const QString& pieces);
// Price and amount on the other side of VAT from the document's prices.
struct VatSideFigures {
  QString priceCaption, amountCaption;
  double price = 0, amount = 0;
};
VatSideFigures OtherVatSide(bool pricesIncludeVat, bool sales, double amount, double quantity, double vatFactor);

// Every used row recalculated, then the row information (with totals when an edit asked for it).
void RecalculateAllRows(LineEditorGrid& grid);
// The rounding grid read into the header, the information with totals, the grid refilled: the
// rounding grid the window shows again.
struct RoundingGrid;
RoundingGrid RefreshEditorDisplay(const RoundingGrid& shown);

// The photo frame while "Foto" is ticked; with refresh the row information without totals.
struct PhotoFrameState {
  bool photoVisible = false;
  bool analysisVisible = true;
};
// The analysis group is hidden with the photo when the form has no room for both beside the
// other panels, and in purchase documents without several warehouses unless the cash book and
// the suppliers' "Categoria A" exist.
struct AnalysisBoxContext {
  bool photo = false;
  bool roomBesidePhoto = false;
  bool purchase = false;
  bool severalWarehouses = false;
  bool cashBookWithCategory = false;
};
bool AnalysisBoxVisible(const AnalysisBoxContext& c);
PhotoFrameState TogglePhotoFrame(bool refresh, bool roomBesidePhoto);
// The photo frame shows the shown row's article while "Foto" is ticked.
bool IsPhotoFrameShown();

// "Sblocca il documento": the document made editable, the lock state and the row shown again.
ControlStates UnlockProtectedDocument();

}  // namespace entry
