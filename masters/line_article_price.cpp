// The line price from the article: the choice among the price lists, the personal price, the
// band term, the price tables and the promotion, and the current article's accessors.
#include "masters/line_article_price.h"

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "masters/analysis_categories.h"
#include "masters/article_promotion.h"
#include "masters/category_price_lists.h"
#include "masters/customer_price_list.h"
#include "masters/masters_services.h"
#include "masters/price_tables.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace masters {

// State shared by this module's functions: SetCurrentArticle fills it, and the field accessors and
// the price choice read it, so an article must be made current before a price is asked for.
LineArticlePriceState& LineArticlePrice() { return core::StateOf<LineArticlePriceState>(); }

namespace line_article_price {

// Field numbers of the articles archive. Prices 1 to 5 must keep the consecutive numbers 6 to 10,
// because the price fields are reached by adding the list number to kPrice1.
constexpr int kPrice1 = 6;
constexpr int kSalesDiscounts = 11;
constexpr int kLastCost = 28;
constexpr int kPurchaseDiscounts = 61;
constexpr int kConversionFactor = 69;
constexpr int kPromotionPeriod = 70;
constexpr int kCurrentQuantity = 22;
constexpr int kQtyPriceTable = 72;

// The article field of price list n: 2-5 prices 2-5, 7 the last cost, 6 none (0), else price 1.
int PriceFieldOfList(int n) {
  // List 3 gives field 8 (6 + 3 - 1). A number outside 2 to 7, zero and negatives included, ends
  // at price 1.
  if (n >= 2 && n <= 5) return kPrice1 + n - 1;
  if (n == 6) return 0;
  if (n == 7) return kLastCost;
  return kPrice1;
}

// SetLinePriceFromArticle asks this before loading the client's own list; in another mode the line
// goes on to the band test instead.
bool IsPersonalPriceMode(int mode) { return mode == 2 || mode == 4; }

}  // namespace line_article_price

using namespace line_article_price;

// ChooseArticlePrice uses the answer only when it is above 0; otherwise the price list decides.
int CurrentArticlePriceTable() {
  if (!LineArticlePrice().ArticleIsCurrent) return 0;
  return core::SystemData().SingleQtyPriceTablePerArticle ? LineArticlePrice().CurrentArticleCode
                                                          : core::TextToIntOrWarn(ArticleField(kQtyPriceTable));
}

// The old record and code are emptied before the nil test, so nothing of the previous article
// survives when a line has none. The record text is a copy: a later change to the stored article
// shows only after another call.
void SetCurrentArticle(storage::PuntElem element) {
  LineArticlePriceState& s = LineArticlePrice();
  s.ArticleIsCurrent = element != nullptr;
  s.CurrentArticleRecord.clear();
  s.CurrentArticleCode = 0;
  if (element == nullptr) return;
  storage::ReadElementText(storage::ArticlesArchive(), element, s.CurrentArticleRecord);
  s.CurrentArticleCode = element->CodiceInt;
}

QString ArticleField(int predefined) {
  const LineArticlePriceState& s = LineArticlePrice();
  if (!s.ArticleIsCurrent) return {};
  return storage::GetPredefinedFieldValue(storage::ArticlesArchive(), s.CurrentArticleRecord, predefined);
}

QString ArticleFieldOrZero(int predefined) {
  const QString value = ArticleField(predefined);
  return core::IsBlank(value) ? QStringLiteral("0") : value;
}

// No current article also gives 0, so a caller that must tell it from a stored zero has to test
// ArticleIsCurrent.
double ArticleNumber(int predefined) {
  const LineArticlePriceState& s = LineArticlePrice();
  if (!s.ArticleIsCurrent) return 0;
  return storage::GetNumericPredefinedFieldValue(storage::ArticlesArchive(), s.CurrentArticleRecord, predefined);
}

QString ArticleFieldWithTitle(int predefined) {
  const QString value = ArticleField(predefined);
  storage::PArchivio a = storage::ArticlesArchive();
  if (!storage::IsPredefinedFieldMapped(a, predefined) || core::IsBlank(value)) return value;
  return storage::GetPredefinedFieldName(a, predefined) + QStringLiteral(": ") + value;
}

QString WarehouseQuantitiesText() {
  const LineArticlePriceState& s = LineArticlePrice();
  storage::PArchivio a = storage::ArticlesArchive();
  if (!s.ArticleIsCurrent || a == nullptr) return {};
  const int first = storage::GetPredefinedFieldNumber(a, kCurrentQuantity);
  if (first <= 0) return {};
  QStringList quantities;
  // Warehouse w is read from the field w places after the current quantity. With that field at 30
  // and three warehouses the fields are 31, 32 and 33; an archive of 32 fields stops the loop
  // after two.
  for (int w = 1; w <= a->DAT.NumMagazzini && first + w <= a->Arita; ++w) {
    QString q = storage::GetField(a, s.CurrentArticleRecord, first + w);
    q.remove(QLatin1Char(' '));
    quantities << (q.isEmpty() ? QStringLiteral("0") : q);
  }
  return QLatin1Char('(') + quantities.join(QLatin1Char('/')) + QLatin1Char(')');
}

int SideDiscountField() { return documents::IsSalesSideKind() ? kSalesDiscounts : kPurchaseDiscounts; }

// List 7 normally rules the quantity tables out, as in ChooseArticlePrice. Discount mode 3 is the
// exception, because SetLinePriceFromArticle then asks for list 1 whatever the header says.
bool IsQtyTableApplicable() {
  return core::SystemData().ManageQtyPriceTable && documents::IsSalesSideKind() &&
         !(documents::DocHeader().Listino == 7 && documents::DocParams().DocLineDiscountMode != 3);
}

int PriceColumnField() {
  // Mode 3 prices lines from list 1, so the header's list is not consulted here either.
  if (documents::DocParams().DocLineDiscountMode == 3) return kPrice1;
  const int n = documents::DocHeader().Listino;
  return n >= 2 && n <= 5 ? kPrice1 + n - 1 : n == 7 ? kLastCost : kPrice1;
}

namespace line_article_price {

// The price of list n (8: the list of the customer's category), and the list it came from.
QString ListPrice(int n, const QString& categoryText, bool applyConversion, int& used) {
  const core::SystemDataState& sd = core::SystemData();
  // The category is resolved first, so that the field, the conversion test and the reported list
  // all refer to the real list and not to 8.
  if (n == 8)
    n = GetCategoryPriceList(documents::DocHeader().NOMECLIFATT, core::TextToIntDef0(GetLeadingDigits(categoryText)));
  used = n;
  const int field = PriceFieldOfList(n);
  // List 6 gives an empty text, not "0".
  QString price = field == 0 ? QString() : ArticleField(field);
  // The factor touches only the last cost on the purchase side: a cost of 2.50 with factor 12
  // becomes 30. A factor of zero leaves the cost as it is instead of wiping out the price.
  if (n == 7 && !documents::IsSalesSideKind() && applyConversion &&
      storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), kConversionFactor) && core::IsFilled(price)) {
    const double factor = ArticleNumber(kConversionFactor);
    if (!core::IsZero(factor)) {
      const int code = sd.PurchaseCostFormat;
      price = core::FormatNumber(code, true, core::TextToFloatDef0(price, code) * factor);
    }
  }
  return price;
}

}  // namespace line_article_price

// Tries the quantity table, then falls back to ListPrice. PriceListUsed ends as the list asked for
// when the table wins, or as the list ListPrice resolved; SetLinePriceFromArticle passes it on to
// the promotion.
QString ChooseArticlePrice(int priceList, const QString& quantityText, const QString& categoryText,
                           bool applyConversion) {
  LineArticlePriceState& s = LineArticlePrice();
  const core::SystemDataState& sd = core::SystemData();
  const int n = priceList;
  // A price table by quantity wins over every list but the last cost ("prezzo inferiore": only
  // when it is the lower price).
  if (sd.ManageQtyPriceTable && documents::IsSalesSideKind() && n != 7) {
    const int table = CurrentArticlePriceTable();
    if (table > 0) {
      // The text is parsed with QuantityFormat, so callers must write the quantity in that same
      // format, as PriceLineFromArticle does.
      const double quantity = core::TextToFloatOrWarn(quantityText, sd.QuantityFormat);
      const double price = ShowPriceTable(table, QString(), PriceTableMode::LookUp, quantity);
      // The list's price is read only when the rule compares it.
      int used = n;
      // The list found here goes into the local "used", so a mere comparison leaves PriceListUsed
      // alone.
      const auto listPrice = [&] {
        return core::TextToFloatDef0(line_article_price::ListPrice(n, categoryText, applyConversion, used),
                                     documents::GetPriceFormatCode());
      };
      // Without the lower-price rule a found table wins at once and the lambda does not run. With
      // the rule, a table price that loses lets control drop to the list price below.
      if (PriceTables().PriceTableFound && (!sd.QtyPriceLowerPrice || QuantityTablePriceWins(price, listPrice()))) {
        s.PriceFromTable = true;
        s.PriceListUsed = n;
        return core::FormatNumber(documents::GetPriceFormatCode(), true, price);
      }
    }
  }
  return line_article_price::ListPrice(n, categoryText, applyConversion, s.PriceListUsed);
}

// The steps build on each other: the list price first, then either the personal price or a band's
// list, and the promotion last, on whatever price the earlier steps left.
void SetLinePriceFromArticle(const QString& code, const QString& quantityText, const QString& categoryText,
                             LinePriceOptions options, QString& priceText) {
  const documents::DocumentParameters& params = documents::DocParams();
  const documents::Rec_TestFatt2v& header = documents::DocHeader();
  const LineArticlePriceState& s = LineArticlePrice();
  priceText = ChooseArticlePrice(params.DocLineDiscountMode == 3 ? 1 : header.Listino, quantityText, categoryText,
                                 options.applyConversion);
  // A PiecesPerPackage of -1 (unknown) passes this test too. When the personal price applies, the
  // band term is not looked at; with more than one piece per package the band test gets its turn.
  if (options.usePersonalPrice && s.PiecesPerPackage <= 1 && IsPersonalPriceMode(params.DocCustomPriceListMode)) {
    // The client's list stays loaded for the next lines of the same document.
    EnsureCustomerPriceList(header.NOMECLIFATT);
    priceText = GetCustomerPriceText(code, priceText);
  } else if (documents::GetEffectiveLineDiscountMode(documents::LineDiscountModeFromNumber(params.DocLineDiscountMode),
                                                     header.Listino) == documents::LineDiscountMode::Bands) {
    const QString term = documents::GetDiscountTextPart(ArticleField(SideDiscountField()), header.Listino);
    const int band = core::TextToIntDef0(term.trimmed());
    // A term from -5 to -1 names a price list: "-3" prices the line again from list 3, and
    // PriceListUsed follows, so the promotion sees the band's list. Other terms, such as "10",
    // leave the price alone.
    if (band >= -5 && band <= -1)
      priceText = ChooseArticlePrice(-band, quantityText, categoryText, options.applyConversion);
  }
  if (options.applyPromotion && core::SystemData().PromotionsEnabled && documents::IsSalesSideKind()) {
    const QString promotion = GetArticlePromotionText(true, s.PriceListUsed, s.CurrentArticleRecord);
    priceText = documents::ApplyPromotionalPrice(ArticleField(kPromotionPeriod), priceText, promotion);
  }
}

bool PriceLineFromArticle(documents::ARTC* line, LinePriceOptions options) {
  storage::PuntElem article = documents::GetLineArticle(line);
  // Done before the nil test, so that a line without an article also clears the current one; its
  // PRZ stays untouched.
  SetCurrentArticle(article);
  if (article == nullptr) return false;
  const int priceCode = documents::GetPriceFormatCode();
  QString price = core::FormatNumber(priceCode, true, line->REC.PRZ);
  const QString quantity = core::FormatNumber(core::SystemData().QuantityFormat, false, line->REC.QTA1);
  // A code of zero or less becomes an empty category text.
  const QString category = line->REC.CodProd0 > 0 ? QString::number(line->REC.CodProd0) : QString();
  SetLinePriceFromArticle(line->REC.CODART, quantity, category, options, price);
  // The price comes back through its text, so it must be parsed with the format code used to write
  // it.
  line->REC.PRZ = core::TextToFloatDef0(price, priceCode);
  return true;
}

}  // namespace masters
