#pragma once
// The price, discount, quantity, amount and additional columns of a sale row, from the current
// article (masters::SetCurrentArticle) and the retail parameters; and the tools that rework all
// rows: repricing, "Assegna il totale uguale a ...", "Inverti Quantità", the Lire/Euro
// conversion (its two commands shown only with "Vis. comandi di conversione monetarea"),
// "Aggiorna i Dati del dettaglio" and "Trova Articolo Duplicato".
#include <QString>

#include "retail/sale_grid.h"

namespace retail {

inline constexpr int kArtPrice1 = 6;               // "Prezzo 1" .. "Prezzo 5" are 6..10
inline constexpr int kArtSalesDiscounts = 11;      // "Sconti sulle Vendite"
inline constexpr int kArtLastCost = 28;            // "Costo Ultimo"
inline constexpr int kArtDefaultQuantity = 62;     // "Q.tà di default"
inline constexpr int kArtPromotionPeriod = 70;     // "In promozione dal al"
inline constexpr int kArtQuantityPriceTable = 72;  // "Tabella Prezzi x Quantità"
inline constexpr int kArtFirstCategory = 16;  // "Cat. Merceologica", "Categoria A", "Categoria B", "Cat. C o Magazzino"
inline constexpr int kArtFirstExtraColumn = 73;  // "Colonna aggiuntiva dett. 1" .. 6

// The list a band names: the n-th term of "Sconti sulle Vendite" when it is -1..-5, else 1.
int BandPriceList(int band);
// The price text of the current article for the quantity (the sale's list, or the band's in mode
// "a fasce"); tablePriced tells whether a quantity table gave it.
QString SaleLinePrice(const QString& quantityText, bool withPromotion, bool* tablePriced = nullptr);
// "%Sc" of the current article by the discount mode.
QString SaleLineDiscount();
// Mode "per quantità su ogni articolo": the discount of the first threshold not below the quantity.
QString QuantityDiscount(double quantity);
QString SaleDefaultQuantity();

// The cost cell of a user without purchase-cost access (RetailSale().mayShowCosts) holds the cost
// scrambled (the same routine turns it back): the text to store for a plain cost, and the plain
// cost of a row.
QString SaleCostCellText(const QString& plainCost);
QString SaleRowCost(const SaleRow& row);
// A cost typed into the cost cell: normalised by the purchase-cost format, then stored as above.
QString TypedSaleCostCell(const QString& typed);
// The cost column of a user who may not see costs; the Refuse… form shows the access message
// ("Accesso "Costi di Acquisto" non autorizzato") for the commands that work on a whole column.
bool IsHiddenSaleCostField(int field);
bool RefuseHiddenSaleCostField(int field);

// The amount (and the formula columns) of a row; bad numbers reported once.
void RecalcSaleRow(SaleRow& row);
// The text of additional column c (1..6) computed from its formula; blank for "0" and "0/0".
QString EvaluateLineFormula(const SaleRow& row, int column);
// After the amount was typed, by the amount-edit rule.
void RecalcFromAmount(SaleRow& row, int rule);
void RepriceSaleRow(SaleRow& row);
// A "%" row without price takes the amount of the nearest row above that is not "%".
void PricePercentageRow(SaleGrid& grid, int row);

// "Assegna il totale uguale a ...": by price or by discount (chained with integerDiscounts), on
// the current row only or on all rows.
struct AssignTotalRequest {
  double target = 0;
  bool byPrice = true;
  bool integerDiscounts = false;
  bool currentRowOnly = true;
  int currentRow = 1;
  bool isReturn = false;  // a return's total is shown negative: so is the target typed
};
void AssignSaleTotal(SaleGrid& grid, const AssignTotalRequest& request);
// A row the total can be spread on: its quantity filled and its discount blank or below 100.
bool SaleRowTakesTotal(const SaleRow& row);
// "Inverti Quantità": the number of rows changed, with its message.
int InvertSaleQuantities(SaleGrid& grid);
// Every price times or divided by 1936.27; the conversion count moves by one.
void ConvertSaleCurrency(SaleGrid& grid, bool toLire);
// "Trova Articolo Duplicato": the first code found again lower down, empty for none; told either way.
QString FindDuplicateArticle(const SaleGrid& grid);
// A quantity typed while quantity tables apply (not the last cost, outside bands): the row takes
// the table's price for it when the table gives one, else keeps its price. The row's article
// (by code) is left current.
bool RepriceFromQuantityTable(SaleRow& row);
// "Aggiorna Prezzi x Quantità": every used row whose article is found repriced with its own quantity.
void RepriceAllRows(SaleGrid& grid);
// "Listino applicato" / "Scelta Listino": the list chosen, and the rows repriced when asked.
bool ChooseSalePriceList(SaleGrid& grid);
// "Tabella Prezzi x Quantità": the quantity table of the current article.
void ShowCurrentArticlePriceTable();
// "Aggiorna i Dati del dettaglio": the chosen fields of every row rewritten from its article.
// The fields chosen last are the customisation's UpdateLinesSelection, shared with the line editor.
struct UpdateFieldsChoice {
  bool searchByCode = true;
};
UpdateFieldsChoice& SaleUpdateFieldsChoice();
QString SaleUpdateFieldList();
void UpdateSaleRowFromArticle(SaleRow& row, const QString& selection);
bool UpdateSaleRowsFromArticles(SaleGrid& grid);

}  // namespace retail
