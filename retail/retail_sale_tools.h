#pragma once
// The sale screen's article tools without a display: the column shares of the grid, the row
// whose article the information shows, the quick search, the article made from a row, and the
// "Info" page's figures of the current article.
#include <QString>
#include <QVector>
#include <functional>

#include "retail/sale_grid.h"

namespace retail {

// The widths of the 23 columns indexed by field (20..22 fixed): shares of the client width for
// code, quantity, "%Sc", price, amount and VAT, the description the rest; the categories and
// additional columns as wide as the code, the cost as wide as the price (1 pixel without cost
// access), the copy mark as wide as the price, the flag and record columns 1 pixel. titleWidths
// (by field, may be empty) keep each shared column at least as wide as its title, out of the
// description's part, so that the figures stay readable on a narrow screen.
QVector<int> SaleColumnShares(int clientWidth, bool costAccess, const QVector<int>& titleWidths = {});

// The row whose article is shown: on the code column of a row with code and description blank,
// the row above.
int SaleArticleRow(const SaleGrid& grid, int row, bool onCodeColumn);

// The warehouses chosen in "Scelta Magazzini" ("|"-separated) into the warehouse column of the used rows.
void FillSaleWarehouses(SaleGrid& grid, const QString& list);

// "Ricerca Rapida": the articles marked for quick search; the chosen one fills the row. True
// when one was chosen (the screen then moves to the next row).
bool InsertQuickSearchArticle(int row);

// "Crea" + blank + the row's code in double quotes; enabled when code or description is filled.
QString CreateFromRowCaption(const SaleGrid& grid, int row);
// "Crea con Dati riga": the new-article entry preset from the row (the descriptions of the
// following code-less rows as further description lines); automatic saves without showing.
// When a new article was appended it fills the row. True when one was made.
bool CreateSaleArticleFromRow(int row, bool automatic);

// The "Info" page's figures of the current article (masters::SetCurrentArticle) and the row.
struct SaleArticleInfo {
  QString discountedPrice;  // "Prezzo scontato", only with a discount
  QString averagePrice;     // "Prezzo medio"
  QString costs[4];         // "C. ultimo", "C. penult.", "C. terzult." with dates, "C. medio"
  QString costWithVat;      // "C.u.+ IVA"
  QString markup;           // "Ricarico articolo"
  QString rowMarkup;        // "Ricarico effettivo"
  QString vatPriceCaption, vatPrice, vatAmountCaption, vatAmount;
  QString suppliers;     // "Fornitori:" as it fits
  QString pieces, info;  // "Pezzi x Confezione", "Info" with their field names
};
// fits tells whether a suppliers' text fits its label.
SaleArticleInfo ComputeSaleArticleInfo(const SaleRow& row, bool costAccess,
                                       const std::function<bool(const QString&)>& fits);
// The suppliers' text shortened with "..." 10 characters at a time while it does not fit and is
// longer than 15 characters.
QString FitSuppliersText(const QString& text, const std::function<bool(const QString&)>& fits);

// The article's note is due once per article and only when meant for retail sales ("V").
bool SaleArticleNoteDue(const QString& code, const QString& note, const QString& lastCode);
// The note shown as a warning; the code remembered in lastCode.
void ShowSaleArticleNote(QString& lastCode);

// The remembered page: 1 "Totali", 2 "Info", 3 "Dati ", 4 "Stampa", 5 "Prima Nota", 6 and 7
// "Touch-screen", 9 "Tastiera"; "Totali" (1) for any other number or title, the keypad's too.
QString SalePageTitle(int number);
int SalePageNumber(const QString& title);

// The client categories an operator fills: with the operator linked to category A, B or C
// (linkedCategory 1..3) that combo shows the operator's number; otherwise with userInCode3 the
// third shows the user number.
void ApplyOperatorClientCategories(QString (&categories)[3], int saleOperator, int linkedCategory, bool userInCode3,
                                   int userNumber);
// The user number of the third client category: the logged-in user, or in network mode the
// workstation code up to 55.
int SaleUserNumber();

// The touch total: the total, or total + "-" + voucher value + "=" + the rest while a voucher is
// chosen and not yet applied (TotalsFormat).
QString TouchTotalText(double total);
// The points label of the card holder: "Punti : " + the points (PointsFormat), + " - " + the
// voucher's text while a voucher is chosen.
QString SalePointsText(const QString& pointsText);
// "Touch-screen", "Tastierino" and "Tastiera" are the touch pages.
bool IsTouchPage(const QString& title);

// The town typed in the customer data looked up: town, postcode, province and zone filled. True when found.
bool LookUpSaleTown(bool forceDialog);

}  // namespace retail
