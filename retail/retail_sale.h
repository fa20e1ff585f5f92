#pragma once
// The retail sale in progress, without a display: the grid of rows, the customer data of the
// "Dati " page, the posting choices, the sale number and date; the layout of the grid's
// columns, the rows as a line list and back, the cells as typed, and the totals with VAT.
#include <QDate>
#include <QString>
#include <optional>

#include "core/clock.h"
#include "core/state.h"
#include "retail/sale_grid.h"
#include "storage/archive_types.h"

namespace retail {

struct SalePostingLine {  // "Imponibile", "Imposta", "Totale", "Pagamento" of the "Prima Nota" page
  bool checked = false;
  int account = 0;
  QString code;
};

struct RetailSaleState {
  SaleGrid grid;
  // "Dati " page.
  QString reference;        // customer name or reason (ComboBox_Rif)
  bool insertTime = false;  // "Inserisci orario"
  QString town, province, postcode, zone, cardCode, address, lotteryCode;
  bool isReturn = false;     // "Reso Merce"
  bool paymentFlag = false;  // "Pagamento"
  bool newClient = false;    // "Nuovo Cliente"
  QString pointsText;        // the points field
  bool addPoints = false;    // "Agg.Punti"
  QString clientCategories[3];
  // Screen parameters.
  bool cashBookPostings = false;  // "I conti di Prima Nota Contabile"
  bool moveStock = true;          // "Il campo Quantità Attuale dell’anagrafica"
  SalePostingLine postingLines[4];
  int paymentIndex = 0;         // the payment combo, -1 hidden
  int receiptPaymentKind = -1;  // the one payment kind of the receipt sent for this sale, -1 none
  int saleNumber = 1;
  QDate saleDate = core::CurrentDate();  // the program's day, as every posting of the day
  bool saleDateChosen = false;           // the cashier typed the date of this sale
  double storedTime = 0;                 // the time of writing of an imported sale (fraction of the day), 0 none
  // The screen's use.
  int saleOperator = 0;
  bool fromLineEditor = false;
  // The user may see purchase costs: asked once at opening, so every cost cell of the sale is
  // scrambled, or not, alike.
  bool mayShowCosts = true;
  bool importingOffLine = false;
  bool suspended = false;
  bool replaceQuantityAndDiscount = false;  // "Nella sostituzione di un art. aggiorna Q.tà e Sc%"
  bool posted = false;                      // a sale was posted (told to a calling line editor)
};
RetailSaleState& RetailSale();
// An empty sale with the remembered defaults (sale number, customer data; none with loyalty
// cards); the operator and use kept; dated the day it is made, whatever date the last one was typed.
void ResetRetailSale();
// "Memorizza dati default": the customer data and sale number every following sale starts with.
void StoreSaleDefaults();
// The sale's date: the one the cashier typed for it; else the reference date, the day the sale is
// made (a fixed working date stays as chosen).
void FollowSaleDay();
// The date the screen shows, as the sale is read from it: another date than the sale's is one
// the cashier typed (today's date typed follows the day again); then FollowSaleDay.
void TakeShownSaleDate(const QDate& shown);

// Column of a field (1..19) and field of a column, by "Personalizzate" and the layout text.
int SaleColumnOfField(int field, bool custom, const QString& layout);
int SaleFieldOfColumn(int column, bool custom, const QString& layout);

// A quantity typed in row r: "+" alone copies the row above from row 2 on; otherwise the text.
QString EnteredQuantity(const QString& text, int row, const QString& above);
// A quantity or price typed into a cell, in the number format code: a text that is no number is
// said once ("Valore numerico errato (...)") and the cell keeps what it held before, so the row
// recalculated from it raises no second box for the same typing.
QString TypedSaleNumber(const QString& typed, const QString& before, int code);
// A VAT typed into a cell, shown with the VAT format: a rate or an exemption code (its hundreds
// kept), "0" kept as typed, an empty cell left empty; a text that is no number as above.
QString TypedSaleVat(const QString& typed, const QString& before);
// The last row with a code or description (blank rows between count).
int UsedSaleRows(const SaleGrid& grid);

// Where Enter takes the cursor from a cell of the grid (rows from 1, columns as shown, 1..19),
// after the cell's rules ran. It moves right up to the key column ("Digitare dati fino a"), then
// to the first column of the next row; with the key column 1 ("Codice") every Enter goes to the
// next row, so codes scanned in a row each make their own line. With the key column at or beyond
// the quantity, a code that has just put an article in its row skips the description right after
// it, unless "digitare la descrizione" asks for it.
struct SaleEnterRequest {
  int row = 0;
  int column = 0;
  int keyColumn = 0;    // 0 "Nessuno": the cursor stays
  bool custom = false;  // the layout's "Personalizzate" and letters
  QString layout;
  bool articlePutByCode = false;  // the last articles came in through a code or a search
  bool typeDescription = false;   // "digitare la descrizione"
};
struct SaleCell {
  int row = 0;
  int column = 0;
};
std::optional<SaleCell> SaleEnterMove(const SaleEnterRequest& r);

// The category list of a category field of the grid (the article kind 6, its categories 3, 4, 5;
// the last is the warehouse), -1 for another field; entry n of it as the cell shows it ("n-name").
int SaleCategoryList(int field);
QString SaleCategoryCell(int field, int number);
// The current article's category of that field, as the cell shows it.
QString ArticleSaleCategoryCell(int field);
// A number typed into a category or warehouse cell becomes that entry of its list ("2" gives
// "2-Negozio"); any other text stays as typed.
QString TypedSaleCategory(int field, const QString& typed);
// The warehouse a line that names none moves: the number of the one "Scelta Magazzino Attivo" made
// active, 0 when none is.
int ActiveSaleWarehouse();

// The rows as the current line list: the marked rows when any carries a copy mark and
// onlyMarked, else every row with a code or description; each line with its categories and
// warehouse (the active one when the row names none), cost, additional columns and bill of
// materials.
void SaleGridToLines(const SaleGrid& grid, bool onlyMarked);
// The current line list shown in the grid (replacing its rows).
void SaleLinesToGrid(SaleGrid& grid);
// Rows brought back (a resumed or last sale) or to be created: every used row whose code is not
// blank and not in the articles archive is marked "New" (the others lose the mark); the count.
int MarkSaleRowsNotInArchive(SaleGrid& grid);
// Whether column 0 of the row shows "New" rather than its number: marked and still not in the
// archive (an article created since takes its number back).
bool SaleRowShowsNew(const SaleRow& row);

struct SaleTotals {
  double taxable = 0, tax = 0, exempt = 0, total = 0;
  double discount = 0, quantity = 0;
};
SaleTotals ComputeSaleTotals(const SaleGrid& grid, bool isReturn);

// The article put in row r (a new row: quantity, discount, price, VAT; always code, description,
// unit, categories, cost, additional columns), the row recalculated.
int PutArticleInSaleRow(SaleGrid& grid, int row, storage::PuntElem article, double packageFactor);  // the rows used
// An article kept in several description lines: its further lines into the blank descriptions of
// the rows below, until a line is empty or a filled description is met; the rows written.
int SpreadSaleDescription(SaleGrid& grid, int row);
// A code typed in row r (description blank): a loyalty card, else the article of the code put in
// the row, else the articles chosen by part of the code, else (unless that search listed some and
// none was chosen) a new article created for the code, or a beep when no new article is to be
// made. True when an article came in or a card was taken.
bool EnterSaleCode(int row, const QString& text);

// The stock left by a row's quantity (negative for a return): shown when the article is known and
// the quantity is not zero; "available" is "Quantità Disponibile" when committed quantities are
// kept and it is filled, else "Quantità Attuale". A composite article warns of nothing.
struct SaleRowStock {
  bool found = false;
  bool shown = false;
  double remaining = 0;
  bool notAvailable = false;
  bool underMinimum = false;
};
SaleRowStock SaleRowStockOf(const SaleGrid& grid, int row, bool isReturn);

// The row's warning flag: "3" code not in the archive, "2" quantity above availability, "1" below
// minimum stock after the sale, empty otherwise (composite articles get no "2" or "1").
QString RefreshSaleRowFlag(SaleGrid& grid, int row, bool isReturn);
// "&Ricerca": the articles chosen in the search put in rows from row on; the rows filled.
int InsertSearchedArticles(int row);
// A description typed in a row without code: with "Consenti la ricerca con parte della
// descrizione " the articles whose description holds it; the rows filled.
int SearchSaleDescription(int row, const QString& text);

// The price list the screen opens on (0 becomes 1) and the note beside it.
int OpeningPriceList(int parameter);
QString PriceListNote(int list);

// "05"; "3/12"; "3/12/U04".
QString SaleNumberText(int number, int saleOperator);
QString SaleJournalDescription(const QString& timeText);

}  // namespace retail
