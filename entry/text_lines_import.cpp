// Detail lines from delimited text, and the promotional price of an article.
#include "entry/text_lines_import.h"

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/settings_file.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_store_history_archive.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "masters/article_promotion.h"
#include "storage/field_access.h"

namespace entry {

namespace text_lines_import {

// Predefined article fields the lines take.
constexpr int kCode = 1, kDescription = 3, kUnit = 4, kVat = 5, kPrice1 = 6, kSalesDiscounts = 11, kCategory0 = 16,
              kLastCost = 28, kPurchaseDiscounts = 61, kDefaultQuantity = 62, kPromotionPeriod = 70,
              kFirstAdditionalColumn = 72;

// The values are indexes into LineFieldOrder, so their order must match the settings' field order.
// kFFirstColumn is 10, which leaves positions 10 to 15 for the six additional columns.
enum Field {
  kFCode,
  kFDescription,
  kFQuantity,
  kFPrice,
  kFVat,
  kFUnit,
  kFDiscount1,
  kFDiscount2,
  kFDiscount3,
  kFPackages,
  kFFirstColumn
};

// What the record gave, as opposed to what the article fills in.
struct GivenFields {
  // A set flag stops CompleteFromArticle from replacing that value. The three discounts share one
  // flag, because they are filled from the article together or not at all.
  bool quantity = false, price = false, vat = false, unit = false, discounts = false;
};

QString CleanValue(const QString& text) { return core::KeepChars32To122(core::TrimControls(text.trimmed())); }

// The value into the field of the position; given when filling from the article is off or the
// value is not zero (not empty for the unit).
void PutValue(documents::Rec_DettFatt2v& l, int position, const QString& value, bool fillEmpty, GivenFields& given,
              bool& error) {
  // An empty value reads as 0 without raising the numeric error.
  const auto real = [&] { return value.isEmpty() ? 0.0 : core::ParseFloatWithExponent(value, error); };
  // With filling on, a quantity of 0 counts as not given and the article's default replaces it;
  // with filling off, the same 0 stands.
  const auto counts = [&](double v) { return !fillEmpty || !core::IsZero(v); };
  switch (position) {
    case kFCode: l.CODART = value; break;
    case kFDescription: l.DSCR = value; break;
    case kFQuantity:
      l.QTA1 = real();
      given.quantity = counts(l.QTA1);
      break;
    case kFPrice:
      l.PRZ = real();
      given.price = counts(l.PRZ);
      break;
    case kFVat:
      l.IVA3 = real();
      given.vat = counts(l.IVA3);
      break;
    case kFUnit:
      l.UM3 = value;
      given.unit = !fillEmpty || !value.isEmpty();
      break;
    case kFDiscount1:
      l.SC1 = real();
      // The flag is accumulated, so an empty second discount does not cancel a first one of 20.
      given.discounts = given.discounts || counts(l.SC1);
      break;
    case kFDiscount2:
      l.SC2 = core::TextToIntFlag(value, error);
      given.discounts = given.discounts || counts(l.SC2);
      break;
    case kFDiscount3:
      l.SC_3 = core::TextToIntFlag(value, error);
      given.discounts = given.discounts || counts(l.SC_3);
      break;
    case kFPackages: l.Ncolli = real(); break;
    // The additional columns count from 1: position 10 goes to ColAgg[1] and position 15 to
    // ColAgg[6].
    default: l.ColAgg[position - kFFirstColumn + 1] = value; break;
  }
}

// The article's price field by the price list: 0 and 1 "Prezzo 1", 2 to 5 "Prezzo 2" to
// "Prezzo 5", 6 none, 7 "Costo Ultimo"; "Prezzo 1" in discount bands.
int PriceFieldOf(int priceList, int discountModeSetting) {
  // Discount bands override the price list, so this test has to come first.
  if (discountModeSetting == 3) return kPrice1;
  // List 3, for example, gives 6 + 3 - 1 = 8.
  if (priceList >= 2 && priceList <= 5) return kPrice1 + priceList - 1;
  if (priceList == 6) return 0;
  if (priceList == 7) return kLastCost;
  return kPrice1;
}

void CompleteFromArticle(documents::Rec_DettFatt2v& l, storage::PuntElem e, const GivenFields& given,
                         const LineTextImport& request) {
  const storage::PArchivio a = storage::ArticlesArchive();
  const auto field = [&](int predefined) { return storage::GetElementPredefinedField(a, e, predefined); };
  const auto number = [&](int predefined) { return core::TextToFloatDef0(field(predefined).trimmed(), 17); };
  if (!given.unit) l.UM3 = field(kUnit).trimmed();
  for (int k = 1; k <= 6; ++k)
    if (l.ColAgg[k].isEmpty()) l.ColAgg[k] = field(kFirstAdditionalColumn + k).trimmed();
  if (core::IsBlank(l.DSCR)) l.DSCR = field(kDescription).trimmed();
  // The code read from the file has served its purpose in the article lookup and now gives way to
  // the article's own code.
  l.CODART = field(kCode).trimmed();
  if (!given.quantity) {
    // The article's default quantity comes first, and the document-wide default steps in when that
    // is zero.
    l.QTA1 = number(kDefaultQuantity);
    if (core::IsZero(l.QTA1)) l.QTA1 = documents::DocParams().DocDefaultQuantity;
  }
  // Copied after the quantity is settled, so both fields agree whether it came from the file or
  // from a default.
  l.Numero = l.QTA1;
  bool promotion = false;
  // Discounts are filled inside this branch too, so a price given by the file also keeps the
  // article's and header's discounts off the line.
  if (!given.price) {
    // The price field follows the kind's own discount setting, while the switch below follows the
    // effective mode.
    const int priceField = PriceFieldOf(request.priceList, request.discountModeSetting);
    // Price list 6 has no price field, so its price text is empty.
    const QString priceText = priceField > 0 ? field(priceField).trimmed() : QString();
    if (core::SystemData().PromotionsEnabled && request.salesSide) {
      QString buffer;
      const QString record = storage::DecodeElementText(e, buffer).toString();
      const QString price = documents::ApplyPromotionalPrice(
          field(kPromotionPeriod), priceText, masters::GetArticlePromotionText(true, request.priceList, record));
      // ApplyPromotionalPrice reports through shared state whether a promotion took effect, so the
      // flag is read right after the call, before another pricing call can change it.
      promotion = documents::LineRoutines().PromotionApplied;
      l.PRZ = core::TextToFloatDef0(price, core::SystemData().SalePriceFormat);
    } else {
      l.PRZ = core::TextToFloatDef0(priceText, 17);
    }
    // A promotional price is not discounted further, and discounts given by the file are not
    // overwritten.
    if (!given.discounts && !promotion) {
      const QString discounts = field(request.salesSide ? kSalesDiscounts : kPurchaseDiscounts);
      const QString subject = l.CODART;
      switch (request.discountMode) {
        case 1:
          // Header discounts already summed elsewhere are not copied to the line as well.
          if (!request.headerDiscountsSummed) {
            l.SC1 = request.headerDiscount1;
            l.SC2 = request.headerDiscount2;
            l.SC_3 = request.headerDiscount3;
          }
          break;
        case 2: documents::ParseDiscountText(subject, discounts, l.SC1, l.SC2, l.SC_3); break;
        case 3:
          // In this mode the discount text holds a part for each price list, so the right part is
          // picked out before parsing.
          documents::ParseDiscountText(subject, documents::GetDiscountTextPart(discounts, request.priceList), l.SC1,
                                       l.SC2, l.SC_3);
          break;
        default: break;
      }
    }
  }
  l.CstUlt = number(kLastCost);
  if (!given.vat) l.IVA3 = number(kVat);
  // The pointers let one loop fill four separate members from the consecutive article fields 16 to
  // 19; just the leading digits of each text count.
  qint32* categories[] = {&l.CodProd0, &l.CodProd1, &l.CodProd2, &l.CodProd3};
  for (int i = 0; i < 4; ++i)
    *categories[i] = core::TextToIntDef0(core::LeadingDigits(field(kCategory0 + i).trimmed()));
}

// The position whose column number is c, or -1.
int PositionOfColumn(const LineFieldOrder& order, int column) {
  // When two positions name the same column, the first one takes it. Column 0 marks a field left
  // out and must not be looked up, since it would match such a position.
  for (int p = 0; p < kLineImportFields; ++p)
    if (order[size_t(p)] == column) return p;
  return -1;
}

}  // namespace text_lines_import

using namespace text_lines_import;

LineFieldOrder ParseLineFieldOrder(const QString& barList, bool& error) {
  LineFieldOrder order{};
  const QStringList items = barList.split(QLatin1Char('|'));
  for (int p = 0; p < kLineImportFields && p < items.size(); ++p) {
    const QString item = items.at(p).trimmed();
    // Negative numbers become 0, so the field is left out. "1|3||2" takes the code from column 1,
    // the description from 3, no quantity, and the price from 2; positions after the list's end
    // stay 0.
    order[size_t(p)] = item.isEmpty() ? 0 : qMax(0, core::TextToIntFlag(item, error));
  }
  return order;
}

QString LineRecordField(const QString& record, QChar separator, int column) {
  const QStringList fields = record.split(separator);
  // A record shorter than the layout yields an empty value for the missing column, not an error.
  if (column < 1 || column > fields.size()) return {};
  QString value = fields.at(column - 1);
  if (value.startsWith(QLatin1Char('"')))
    value.remove(QLatin1Char('"'));
  else if (value.startsWith(QLatin1Char('\'')))
    value.remove(QLatin1Char('\''));
  return CleanValue(value);
}

bool ReadDocumentLinesFromText(const LineTextImport& request) {
  const QChar separator = request.separator.isEmpty() ? QLatin1Char('\t') : request.separator.at(0);
  QStringList lines;
  if (!QFileInfo(request.fileName).isFile() || !core::ReadTextLines(request.fileName, lines)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Nell'apertura del file:"), request.fileName);
    return false;
  }
  const core::CustomisationState& c = core::Customisation();
  bool error = false;
  const LineFieldOrder order = ParseLineFieldOrder(c.LineImportFieldOrder, error);
  int columns = 0;
  // The highest column in use bounds the loop over a record's fields.
  for (int column : order) columns = qMax(columns, column);
  const bool delimited = request.encoding != 0;
  qsizetype next = qMax(0, c.LineImportSkipLines);
  // Past the end of the file this gives empty text, so a last record cut short still becomes a
  // line with its remaining fields empty.
  const auto takeLine = [&] { return next < lines.size() ? lines.at(next++) : QString(); };
  while (next < lines.size()) {
    documents::ARTC* node = documents::NewDocumentLine();
    documents::Rec_DettFatt2v& l = node->REC;
    GivenFields given;
    const QString record = delimited ? takeLine() : QString();
    // The walk goes by column, not by field position, because with one field a line the values
    // must be taken in file order.
    for (int column = 1; column <= columns; ++column) {
      const int position = PositionOfColumn(order, column);
      if (position < 0) continue;
      const QString value = delimited ? LineRecordField(record, separator, column) : CleanValue(takeLine());
      PutValue(l, position, value, c.LineImportFillEmptyFromArticle, given, error);
    }
    // Completion runs after all the columns are read, when the code is known and the given flags
    // are final. A line without a matching article is still appended as read.
    if (storage::PuntElem article = documents::GetLineArticleBySupplierCode(node))
      CompleteFromArticle(l, article, given, request);
    documents::AppendDocumentLine(node);
    if (columns == 0) break;  // no field to read: one empty line, not an endless run
  }
  // Bad numbers are reported once for the whole file, and the lines read stay in the document.
  core::ReportNumericErrors(error, request.fileName);
  return true;
}

bool ImportDocumentLinesFromText(const LineTextImport& request) {
  const int before = documents::CountDocumentLines();
  // A file that could not be read keeps its data: it is not deleted.
  if (!ReadDocumentLinesFromText(request)) return false;
  documents::DeleteImportedFile(request.fileName);
  // Reading can succeed without adding a line, for instance when the skipped lines cover the whole
  // file; the count tells that apart from an import.
  return documents::CountDocumentLines() > before;
}

}  // namespace entry
