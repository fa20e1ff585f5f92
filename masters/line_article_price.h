#pragma once
// The unit price a document line takes from its article: the document's price list, the line
// discount by bands, the client's personal price list, the price tables by quantity, the price
// lists by category and the article's promotion; and the small accessors of the current
// article that the line editor uses.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace masters {

struct LineArticlePriceState {
  QString CurrentArticleRecord;  // the current article's record text
  int CurrentArticleCode = 0;    // its internal code, 0 none
  bool ArticleIsCurrent = false;
  double PiecesPerPackage = -1;  // -1 unknown
  bool PriceFromTable = false;   // the last price came from a price table
  int PriceListUsed = 1;         // the list the last ChooseArticlePrice used
};
LineArticlePriceState& LineArticlePrice();

void SetCurrentArticle(storage::PuntElem element);  // nil clears it
QString ArticleField(int predefined);               // empty when no article is current
QString ArticleFieldOrZero(int predefined);         // "0" for an empty value
double ArticleNumber(int predefined);
QString ArticleFieldWithTitle(int predefined);  // "Title: value" when mapped and filled
int SideDiscountField();                        // 11 sales, 61 purchases
// The price table by quantity of the current article: its internal code when each article has
// its own table, else the number in its table field; 0 none.
int CurrentArticlePriceTable();
// "(q1/q2/...)": the current article's quantity in each warehouse of the archive (the fields that
// follow "Quantità Attuale"), "0" for an empty one; empty when no article is current.
QString WarehouseQuantitiesText();
bool IsQtyTableApplicable();
// The article field whose colour the price column takes.
int PriceColumnField();

// The price of list n for the current article; the line's quantity text for the price tables.
QString ChooseArticlePrice(int priceList, const QString& quantityText, const QString& categoryText,
                           bool applyConversion);

struct LinePriceOptions {
  bool usePersonalPrice = true;
  bool applyConversion = true;
  bool applyPromotion = true;
};
// The line's price text (coming in as its current price) chosen from the current article.
void SetLinePriceFromArticle(const QString& code, const QString& quantityText, const QString& categoryText,
                             LinePriceOptions options, QString& priceText);
// The same for a line of the current document: its article becomes current and PRZ takes the
// chosen price; false when the line has no article.
bool PriceLineFromArticle(documents::ARTC* line, LinePriceOptions options);

}  // namespace masters
