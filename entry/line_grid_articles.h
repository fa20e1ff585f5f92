#pragma once
// Articles put into the rows of the line editor's grid: the one routine that writes the current
// article into a row (code, description, quantity, discount, price, VAT, unit, categories, cost
// and additional columns, by the kind's line-discount mode and price list), the reaction to a
// code typed in the code column, and the discounts and prices a row takes again after its
// quantity changed.
#include <QString>
#include <array>
#include <optional>

#include "entry/amount_edit_mode.h"
#include "masters/under_stock_rule.h"

namespace storage {
struct RecArchivio;
}

namespace entry {

class LineEditorGrid;

// The editor's boxes that placing and cell editing read, taken at the edge.
struct LineEntryOptions {
  bool vatBox = true;               // "IVA" of the "Totali" page
  bool replaceRowData = false;      // "Nella sostituzione aggiorna Q.tà, Sc%, ..."
  bool upperCase = false;           // "Trasforma in maiuscolo codice e descrizione digitata"
  bool searchByPartOfCode = false;  // "Ricerca con parte del codice"
  bool searchByPartOfDescription = false;
  bool onlyInStock = false;                              // "Ricerca solo i prodotti con quantità > 0"
  bool insertNewArticle = false;                         // "Inserisci un nuovo ... se il codice digitato non esiste"
  AmountEditMode amountEditMode = AmountEditMode::None;  // "Quando si modifica l'importo ricalcolare ..."
};
// The options as the editor's controls stand now.
LineEntryOptions CurrentLineEntryOptions();

// One placing run: what it wrote, for the caller.
struct PlacingRun {
  bool keepRowData = false;                           // never rewrite quantity, discount, price and VAT
  std::optional<masters::UnderStockRule> underStock;  // an under-stock order: quantities by the rule
  int lastRow = 0;                                    // the last row written
  bool articleWithoutCode = false;                    // an article without code was placed
  QString placedCodes;                                // each placed code followed by "|"
  bool stopped = false;                               // a lot was refused: nothing more is placed
  // Another archive of articles the chosen articles come from; nil: the articles archive.
  storage::RecArchivio* source = nullptr;
};

// The discount text of the current article by the effective line-discount mode: 1 the header's
// discounts, 2 the article's, 3 its term of the applied band; then the party's personal list.
QString GetLineDiscountTextForArticle(const QString& code);
// The current article's "Q.tà di default", else the kind's default quantity.
QString GetDefaultQuantityText();

// "&Crea e inserisci" and an unknown code typed with "Inserisci un nuovo prodotto se il codice
// digitato non esiste": the new-article form, the code preset when "Riporta su cod..." is ticked
// (into the article code, the barcode or the supplier code as ticked; with none ticked a valid
// EAN goes to the barcode, anything else to the code). An article the form adds is placed in the
// row. True when it was placed.
bool InsertArticleForTypedCode(LineEditorGrid& grid, int row, const QString& code, const LineEntryOptions& options);

// The price of a row whose unit is "%": the amount of the nearest row above with another unit
// and an amount, or that row's quantity x price when it has a discount (the discount then copied
// into the row). Empty when there is none.
QString GetPercentRowPrice(LineEditorGrid& grid, int row);
// The article of the row's code made the current article and the articles archive's current
// element; with warn, a code that is no article says so (the singular name + " non in
// anagrafica"). True when an article is current.
bool FindCurrentRowArticle(const LineEditorGrid& grid, int row, bool warn);
// The current article (masters::SetCurrentArticle) written into the row.
void PlaceArticleInRow(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun& run);
// The quantity to order of the current article by the under-stock rule, from the default quantity.
QString UnderStockQuantityText(const masters::UnderStockRule& rule, const QString& defaultQuantity);
// Every article chosen in the articles archive (or in the run's other archive of articles, read
// in its own layout) written from row on, with the run's flags (keep the rows' data, an
// under-stock order); the last row written, or row when nothing was placed.
int PlaceSelectedArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun run = {});
// "Articoli del fornitore": the articles whose "Fornitori" field holds the party's name, those under
// their minimum stock kept, placed from row as an under-stock order after the quantity rule is
// confirmed. The last row written, or row when nothing was placed.
int PlaceSupplierArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options);
// "Dati del dettaglio": the fields the user chooses rewritten on every used row from its article
// (found by code or by the beginning of the description); false when nothing was done.
bool UpdateRowsFromArticles(LineEditorGrid& grid);
// "Dati Colonne Aggiuntive": the additional columns of every used row with an article written
// again from it (its fields, else the columns' initial texts) and the rows recomputed.
bool RefillAdditionalColumns(LineEditorGrid& grid);
// A code typed into the code column of row: an exact article (code, barcode, supplier code,
// package code) is placed; else the search by part of the code, the new-article form or a beep.
// True when an article was placed.
bool HandleTypedArticleCode(LineEditorGrid& grid, int row, const QString& code, const LineEntryOptions& options,
                            bool fromKeypad = false);
// The articles search ("... da inserire"; in another archive of articles, source, "... da
// importare dall'archivio " + its name); the chosen ones placed from row, and with multiple
// choice the row after them current. The new current row.
int SearchAndPlaceArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options, bool multiple,
                           storage::RecArchivio* source = nullptr);

// The discount of a quantity q by package fraction (mode 5): p pieces per package, groups 0 two,
// 1 three, 2 four; d the four percentages. Negative when p is not above 1 (nothing changes).
double FixedQuantityDiscount(double q, double p, int groups, const std::array<double, 4>& d);
// The discount of a quantity by the article's thresholds (mode 4): blank-separated quantities and
// discounts, pairs taken while the quantity taken is below q. Empty when either text is.
QString QuantityThresholdDiscount(const QString& quantities, const QString& discounts, double q);
// The two on a grid row, after its quantity was typed.
void ApplyFixedQuantityDiscount(LineEditorGrid& grid, int row);
void ApplyQuantityThresholdDiscount(LineEditorGrid& grid, int row);
// An imported row priced again from its article (found by code, barcode or supplier code): pieces
// per package, price with promotions and personal list, discount; nothing without an article.
void RepriceImportedRow(LineEditorGrid& grid, int row);
// The row's price again from its article (without promotions and personal list); with
// keepOld, the previous price stays when no quantity-table price was found.
void ReapplyRowPrice(LineEditorGrid& grid, int row);
void ReapplyRowPriceKeepingOld(LineEditorGrid& grid, int row);
// Every used row priced again from its article.
void ReapplyAllRowPrices(LineEditorGrid& grid);
// A price into the row as a typed one goes (rounded to the price format, the row recalculated),
// when the row has a description and the grid may change; false otherwise.
bool SetRowPrice(LineEditorGrid& grid, int row, double price);
// A price of the "Info" page into the row, when the row has a description; false otherwise.
bool SetRowPriceFromInfo(LineEditorGrid& grid, int row, const QString& price);
// Every filled price converted between lire and euro (1936.27 lire a euro), the rows recalculated;
// bad prices reported with "Importo".
void ConvertRowPricesCurrency(LineEditorGrid& grid, bool toEuro);

}  // namespace entry
