#pragma once
// The line arithmetic shared by the line editor, the retail sale, the prints and the totals:
// discount texts ("10+5+2"), the number format codes of prices, amounts and quantities of the
// current side, packages, price-list labels, the letter code of quantities and the warnings
// raised while lines are entered (zero VAT, VAT values missing from the table, stock, price
// below cost or below the minimum, discount above the maximum).
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

struct LinePricingState {
  QString LastStockWarningArticle;    // the stock warning is not repeated for this article
  QString LastCostWarningSignature;   // ... nor the price-below-cost warning for this case
  QString LastLimitWarningSignature;  // ... nor the minimum-price / maximum-discount warning
  int WeightFormatCode = 13;          // number format code of weights
};
LinePricingState& Pricing();

// (1 - a/100)(1 - b/100)(1 - c/100).
double ComputeDiscountFactor(double a, double b, double c);
// "10+5+2" into SC1, SC2, SC_3; an unreadable term: subject + " ha lo sconto errato".
void ParseDiscountText(const QString& subject, const QString& text, double& sc1, qint32& sc2, qint32& sc3);
// A typed discount chain whose every term reads as a number no greater than 100 (a negative
// term, a markup, is allowed): empty; otherwise the message that refuses it: subject + " ha lo
// sconto errato" for a term that is no number ("5+abc"), the 100% limit for a greater discount,
// which turns the line's price negative ("1234,5").
QString DiscountTextError(const QString& subject, const QString& text);
double GetDiscountTextFactor(const QString& subject, const QString& text);  // 1 for a blank text
QString FormatDiscountTextAsPercent(const QString& subject, const QString& text);
// The text of stored discounts: empty when all are zero, else every term up to the last one
// given, so that it reads back as the same discounts.
QString FormatDiscountText(double sc1, qint32 sc2, qint32 sc3);
QString GetDiscountTextPart(const QString& text, int n);
// Chained whole discounts whose factor matches the percent x ("14,5" -> "10+5").
QString FormatPercentAsDiscountText(bool keep, double percent);

bool ArePricesVatInclusive();            // prices of the current side include VAT
bool ArePricesVatInclusiveOf(int kind);  // the same for a kind given
int GetPriceFormatCode();
int PriceFormatCodeOf(int kind);  // the same for a kind given

// A line's unit price, from the text the user types into the price cell to the figure the line
// keeps. The text is read once, with the side's price format, and the value rounded to what the
// format shows: the line holds the figure the user sees.
// The typed text read: false, with "Valore numerico errato (" + text + ")" shown, when it cannot
// be read. A blank text is 0.
bool ReadTypedLinePrice(const QString& text, int priceFormat, double& price);
// A price text that arrived in the cell some other way (an article's price, a paste, a formula):
// read with the price format; an unreadable one gives 0 and sets error, for one report.
double ReadLinePriceText(const QString& text, int priceFormat, bool& error);
// The one rounding of a line's unit price: to the decimals of the price format, whatever the
// option that keeps hidden decimals says, since the cell shows no more.
double RoundLinePrice(double price, int priceFormat);
// The cell's text of a price (blank for 0).
QString LinePriceText(double price, int priceFormat);
int GetAmountFormatCode();
int GetQuantityFormatCode();             // 1 with delivered-quantity tracking
int QuantityFormatCodeOf(int kind);      // the same for a kind given
int GetQuantityFormatCodeFine();         // 17 with delivered-quantity tracking
int QuantityFormatCodeFineOf(int kind);  // the same for a kind given
void LoadWeightFormatCode();

// 6 "Nessuno", 7 "Costo Ultimo", 8 "Per Categorie Merceologiche"; numberOnly: the number.
QString GetPriceListLabel(int number, bool numberOnly);
double ComputePackageCount(const QString& quantity, const QString& piecesPerPackage);
QString GetParcelsText(const QString& quantity, const QString& piecesPerPackage);
QString ComputeQuantityFromPackages(const QString& packages, const QString& piecesPerPackage,
                                    const QString& defaultText);
QString EncodeQuantityLetters(double quantity);

// True when no line needs the zero-VAT warning (or the warning is off).
bool CheckZeroVatLines();
// True when every line's VAT value is in the VAT table (or there is no table).
bool CheckLineVatValuesInTable();
void WarnQuantityNotAvailable(const QString& article);
// The markup of a sale price over its cost (blank for 0), warning about inconsistencies.
QString ComputeMarkupAndCheckPrice(const QString& articleName, const QString& salePrice, const QString& cost,
                                   const QString& vat, const QString& minimumPrice, const QString& lineDiscount,
                                   const QString& maximumDiscount, bool check);
QString GetFiscalPrintLineText(const ARTC* line);
void ParseNumberOrWarn(const QString& text, double& value, int code);
int GetLineColumnPosition(int defaultPosition, int column, int highest);
QString GetWarehouseLineDescription(const ARTC* line);

}  // namespace documents
