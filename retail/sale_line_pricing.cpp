// Sale row pricing and the tools over all rows.
#include "retail/sale_line_pricing.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "documents/document_lookup.h"
#include "documents/line_formula_variables.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/line_editor_columns.h"
#include "entry/line_update_fields.h"
#include "masters/article_promotion.h"
#include "masters/line_article_price.h"
#include "masters/masters_services.h"
#include "masters/price_list_choice.h"
#include "masters/price_tables.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "storage/predefined_field_numbers.h"

namespace retail {

namespace {

// Prices the rows of a retail sale and runs the tools that work over the whole grid. Numbers live
// as text in the cells, so a calculation parses them, computes and writes formatted text back, and
// RecalcSaleRow settles a row's amount. Article prices, discounts and defaults are read from the
// current article, so a row's article must be made current first, as UseRowArticle does; the loops
// that use it clear it when done. The chosen price list is shared through SalePricing, the
// discount mode through RetailParams.
int QuantityCode() { return core::SystemData().QuantityFormat; }
int PriceCode() { return core::SystemData().SalePriceFormat; }
int AmountCode() { return core::SystemData().AmountFormat; }

struct RowNumbers {
  double quantity = 0, price = 0, factor = 1;
  bool error = false;
};

RowNumbers ReadRow(const SaleRow& row) {
  RowNumbers n;
  bool e = false;
  n.quantity = core::TextToFloatFlag(row[kSaleQuantity], QuantityCode(), e);
  // The flags are added up because e is reused: a bad quantity must still be reported when the
  // price after it reads well.
  n.error = n.error || e;
  n.price = core::TextToFloatFlag(row[kSalePrice], PriceCode(), e);
  n.error = n.error || e;
  n.factor = documents::GetDiscountTextFactor(row[kSaleDescription], row[kSaleDiscount]);
  return n;
}

// The leading number of a category entry ("3-Abbigliamento" gives "3").
QString LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A row value as a formula takes it: points and blanks removed, "0" for blank.
QString FormulaValue(const QString& text) {
  QString v = text;
  // A formula is text, so "1.234,50" goes in as "1234,50"; a blank would leave an operator without
  // its operand.
  v.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
  return v.isEmpty() ? QStringLiteral("0") : v;
}

// A discount term from -1 to -5 stands for a price list: "-3" gives 3, while "10", "-6" or an
// empty term gives 0, meaning no list is named.
int BandTermList(const QString& term) {
  bool ok = false;
  const int n = term.trimmed().toInt(&ok);
  return ok && n >= -5 && n <= -1 ? -n : 0;
}

QString BandTerm(int band) {
  return documents::GetDiscountTextPart(masters::ArticleField(kArtSalesDiscounts), qMax(1, band)).trimmed();
}

double PercentOf(const SaleRow& row) {
  return core::TextToFloatDef0(documents::FormatDiscountTextAsPercent(row[kSaleDescription], row[kSaleDiscount]), 0);
}

bool Eligible(const SaleRow& row) {
  return !row[kSaleQuantity].trimmed().isEmpty() && (row[kSaleDiscount].trimmed().isEmpty() || PercentOf(row) < 100);
}

double AmountOf(const SaleRow& row) { return core::TextToFloatDef0(row[kSaleAmount], AmountCode()); }

}  // namespace

bool SaleRow::used() const {
  return !cells[kSaleCode].trimmed().isEmpty() || !cells[kSaleDescription].trimmed().isEmpty();
}

double SaleGrid::total() const {
  double sum = 0;
  for (const SaleRow& r : rows)
    if (r.used()) sum += AmountOf(r);
  return sum;
}

SalePricingState& SalePricing() { return core::StateOf<SalePricingState>(); }

int BandPriceList(int band) {
  const int list = BandTermList(BandTerm(band));
  return list == 0 ? 1 : list;
}

QString SaleLinePrice(const QString& quantityText, bool withPromotion, bool* tablePriced) {
  if (tablePriced) *tablePriced = false;
  int list = SalePricing().SalePriceList;
  // In mode 3 the chosen number is a discount band, not a price list, so it is translated before
  // the list is used below.
  if (RetailParams().DocLineDiscountMode == 3) list = BandPriceList(list);
  const core::SystemDataState& s = core::SystemData();
  QString price;
  // The five prices are consecutive fields: list 3 reads kArtPrice1 + 2. List 6 matches no branch
  // and leaves the price blank, though a quantity table can still supply one.
  if (list >= 2 && list <= 5)
    price = masters::ArticleField(kArtPrice1 + list - 1);
  else if (list == 7)
    price = masters::ArticleField(kArtLastCost);
  else if (list != 6)
    price = masters::ArticleField(kArtPrice1);
  price = price.trimmed();
  // A price table by quantity wins over every list but the last cost ("prezzo inferiore": only
  // when it is the lower price).
  if (s.ManageQtyPriceTable && list != 7) {
    const int table = masters::CurrentArticlePriceTable();
    if (table > 0) {
      const double tablePrice = masters::ShowPriceTable(table, masters::ArticleField(storage::kArtDescription),
                                                        masters::PriceTableMode::LookUp,
                                                        core::TextToFloatDef0(quantityText, s.QuantityFormat));
      if (masters::PriceTables().PriceTableFound && tablePrice != 0 &&
          masters::QuantityTablePriceWins(tablePrice, core::TextToFloatDef0(price, documents::GetPriceFormatCode()))) {
        if (tablePriced) *tablePriced = true;
        // A table price returns here, before the promotion step, so a promotion does not change
        // it.
        return core::FormatNumber(documents::GetPriceFormatCode(), true, tablePrice);
      }
    }
  }
  if (withPromotion && s.PromotionsEnabled) {
    const QString promotion =
        masters::GetArticlePromotionText(true, list, masters::LineArticlePrice().CurrentArticleRecord);
    price = documents::ApplyPromotionalPrice(masters::ArticleField(kArtPromotionPeriod), price, promotion);
  }
  return price;
}

QString SaleLineDiscount() {
  const RetailParameters& p = RetailParams();
  switch (p.DocLineDiscountMode) {
    case 1: return documents::FormatDiscountText(p.FixedLineDiscount1, p.FixedLineDiscount2, p.FixedLineDiscount3);
    case 2: return masters::ArticleField(kArtSalesDiscounts).trimmed();
    case 3: {
      const QString term = BandTerm(SalePricing().SalePriceList);
      // A term that names a price list is already used for the price by BandPriceList, so it must
      // not reach the discount cell as well.
      return BandTermList(term) != 0 ? QString() : term;
    }
    default: return {};
  }
}

// Thresholds and discounts are blank-separated lists paired by position, each threshold being the
// highest quantity of its step. With "10 50 100" and "5 10 15", 30 pieces pass 10 and stop at 50,
// giving 10; 200 pieces run off the end and keep the last, 15. A threshold without a partner
// counts as 0, and if either list is empty the text is blank.
QString QuantityDiscount(double quantity) {
  const QStringList thresholds =
      masters::ArticleField(documents::kArtPiecesPerPackage).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList discounts = masters::ArticleField(kArtSalesDiscounts)
                                    .replace(QLatin1Char('%'), QLatin1Char(' '))
                                    .simplified()
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (thresholds.isEmpty() || discounts.isEmpty()) return {};
  double discount = 0;
  for (int i = 0; i < thresholds.size(); ++i) {
    discount = core::TextToFloatDef0(discounts.value(i), 0);
    if (core::TextToFloatDef0(thresholds.at(i), 0) >= quantity) break;
  }
  return core::FormatNumber(core::SystemData().PercentPlusFormat, true, discount);
}

QString SaleDefaultQuantity() {
  const QString own = masters::ArticleField(kArtDefaultQuantity);
  if (!own.trimmed().isEmpty()) return core::NormalizeNumberText(own.trimmed(), QuantityCode());
  return core::FormatNumber(QuantityCode(), true, RetailParams().DefaultLineQuantity);
}

// The cost cell's text and the cost a formula reads both come through here, so one permission flag
// governs both.
QString SaleCostCellText(const QString& plainCost) { return entry::CostCellText(plainCost, RetailSale().mayShowCosts); }

QString SaleRowCost(const SaleRow& row) { return SaleCostCellText(row[kSaleCost]); }

QString TypedSaleCostCell(const QString& typed) {
  return SaleCostCellText(core::NormalizeNumberText(typed, core::SystemData().PurchaseCostFormat));
}

bool IsHiddenSaleCostField(int field) { return field == kSaleCost && !RetailSale().mayShowCosts; }

bool RefuseHiddenSaleCostField(int field) { return entry::RefuseHiddenCosts(IsHiddenSaleCostField(field)); }

// Puts the row's values into the column's formula as text and lets the number parser work it out;
// column runs from 1 to 6. The formula is upper-cased first because the variable names are matched
// in capitals. A result the parser flags as an error gives a blank cell.
QString EvaluateLineFormula(const SaleRow& row, int column) {
  const RetailParameters& p = RetailParams();
  QString formula = p.ExtraColumnDefaults[std::size_t(column - 1)].trimmed().toUpper();
  QString vat = row[kSaleVat];
  // A minus inside the VAT text would be read as a subtraction in the formula, so such a text
  // counts as 0.
  if (vat.contains(QLatin1Char('-'))) vat = QStringLiteral("0");
  const std::pair<const char*, QString> variables[] = {
      {"$SC", documents::FormatDiscountTextAsPercent(row[kSaleDescription], row[kSaleDiscount])},
      {"$PR", row[kSalePrice]},
      {"$IM", row[kSaleAmount]},
      {"$IV", vat},
      {"$CS", SaleRowCost(row)},
      {"$CM", LeadingNumber(row[kSaleKind])},
      {"$CA", LeadingNumber(row[kSaleCategory1])},
      {"$CB", LeadingNumber(row[kSaleCategory2])},
      {"$CC", LeadingNumber(row[kSaleCategory3])},
      {"$NC", QStringLiteral("1")},
      {"$C1", row[kSaleExtra1]},
      {"$C2", row[kSaleExtra1 + 1]},
      {"$C3", row[kSaleExtra1 + 2]},
      {"$C4", row[kSaleExtra1 + 3]},
      {"$C5", row[kSaleExtra1 + 4]},
      {"$C6", row[kSaleExtra1 + 5]},
      {"$QT", row[kSaleQuantity]},
  };
  for (const auto& [name, value] : variables) formula.replace(QLatin1String(name), FormulaValue(value));
  if (formula == QLatin1String("0/0") || formula == QLatin1String("0")) return {};
  const int code =
      p.ExtraColumnFormats[std::size_t(column - 1)] > 0 ? p.ExtraColumnFormats[std::size_t(column - 1)] : 1;
  bool error = false;
  const double value = core::TextToFloatFlag(formula, code, error);
  return error ? QString() : core::FormatNumber(code, true, value);
}

// The amount is quantity times price times the discount factor: 3 pieces at 10 with a factor of
// 0.9 give 27. The extra columns are computed first and in order, so the formula of column 2 reads
// the new text of column 1. An amount already in the cell is overwritten, and an unreadable
// quantity or price is reported with the row's description.
void RecalcSaleRow(SaleRow& row) {
  const RetailParameters& p = RetailParams();
  if (p.ComputeExtraColumns)
    for (int c = 1; c <= 6; ++c)
      if (documents::HasLineFormulaVariables(p.ExtraColumnDefaults[std::size_t(c - 1)].toUpper()))
        row[kSaleExtra1 + c - 1] = EvaluateLineFormula(row, c);
  const RowNumbers n = ReadRow(row);
  const double amount = n.factor * n.price * n.quantity;
  core::WarnIfHugeValues(amount, n.price);
  row[kSaleAmount] = core::FormatNumber(AmountCode(), true, amount);
  core::ReportNumericErrors(n.error, row[kSaleDescription]);
}

// Works back from the amount in the cell. With quantity 2, price 10 and amount 18 the ratio is
// 0.9, so rules 1 and 3 set a 10% discount; rule 2 keeps the discount and, with a factor of 0.9,
// sets the price to 18 / (2 * 0.9) = 10. A zero divisor gives a blank discount or a zero price.
// Under rule 0 the amount is simply replaced by the computed one.
void RecalcFromAmount(SaleRow& row, int rule) {
  const RowNumbers n = ReadRow(row);
  const double amount = AmountOf(row);
  if (rule == 1 || rule == 3) {
    const double divisor = n.quantity * n.price;
    const double ratio = divisor == 0 ? 0 : amount / divisor;
    row[kSaleDiscount] = ratio == 0 ? QString() : documents::FormatPercentAsDiscountText(rule == 3, (1 - ratio) * 100);
  } else if (rule == 2) {
    const double divisor = n.quantity * n.factor;
    row[kSalePrice] = core::FormatNumber(PriceCode(), true, divisor == 0 ? 0 : amount / divisor);
  }
  // The discount or price was rounded to its format, so the amount is computed again from it and
  // can differ slightly from the one typed.
  RecalcSaleRow(row);
}

void RepriceSaleRow(SaleRow& row) {
  row[kSalePrice] = SaleLinePrice(row[kSaleQuantity], false, &row.tablePriced);
  RecalcSaleRow(row);
}

namespace {
// Makes the row's article current (code, barcode, supplier codes); false when none has it.
bool UseRowArticle(const SaleRow& row, bool byCode = true) {
  const QString key = byCode ? row[kSaleCode].trimmed() : row[kSaleDescription].trimmed();
  storage::PuntElem article = key.isEmpty() ? nullptr : documents::FindArticle(key, byCode ? 6 : 4);
  // Set even when nothing was found, so that a row without an article is not priced from the row
  // before.
  masters::SetCurrentArticle(article);
  return article != nullptr;
}
}  // namespace

bool RepriceFromQuantityTable(SaleRow& row) {
  const int list = SalePricing().SalePriceList;
  // In discount mode 3 the number 7 is a band and not the last-cost list, so it rules the table
  // out only in the other modes.
  if (!core::SystemData().ManageQtyPriceTable || (list == 7 && RetailParams().DocLineDiscountMode != 3) ||
      !UseRowArticle(row))
    return false;
  bool fromTable = false;
  const QString price = SaleLinePrice(row[kSaleQuantity], false, &fromTable);
  if (fromTable) {
    row[kSalePrice] = price;
    row.tablePriced = true;
    RecalcSaleRow(row);
  }
  return fromTable;
}

void RepriceAllRows(SaleGrid& grid) {
  for (SaleRow& row : grid.rows)
    if (row.used() && UseRowArticle(row)) RepriceSaleRow(row);
  masters::SetCurrentArticle(nullptr);
}

bool ChooseSalePriceList(SaleGrid& grid) {
  SalePricingState& s = SalePricing();
  bool reprice = false;
  int choice = s.SalePriceList;
  const bool bands = RetailParams().DocLineDiscountMode == 3;
  if (!masters::ChoosePriceList(reprice, choice, bands, true)) return false;
  s.SalePriceList = choice;
  bool anyRow = false;
  for (const SaleRow& row : grid.rows) anyRow = anyRow || row.used();
  // In band mode the choice is not a list, and list 6 has no price of its own, so neither touches
  // the rows already entered; the choice is kept all the same.
  if (reprice && !bands && anyRow && choice != 6) RepriceAllRows(grid);
  return true;
}

void ShowCurrentArticlePriceTable() {
  masters::ShowPriceTable(masters::CurrentArticlePriceTable(), masters::ArticleField(storage::kArtDescription),
                          masters::PriceTableMode::ViewAndEdit, 0);
}

UpdateFieldsChoice& SaleUpdateFieldsChoice() { return core::StateOf<UpdateFieldsChoice>(); }

// The positions are a contract with UpdateSaleRowFromArticle, which looks for an S at the same
// index: 0 to 5 the fields named here, 6 to 9 the kind and the three categories, 10 the cost, 11
// to 16 the additional columns. An entry put in the middle shifts those after it.
QString SaleUpdateFieldList() {
  QStringList fields{QStringLiteral("Descrizione Articolo"),
                     QStringLiteral("Quantità di default"),
                     QStringLiteral("Prezzo"),
                     QStringLiteral("Sconti"),
                     QStringLiteral("Aliquota IVA"),
                     QStringLiteral("Unità di Misura")};
  for (int list : {6, 3, 4, 5}) fields << masters::GetCategoryListCaption(list);
  fields << QStringLiteral("Costo di Acquisto");
  for (int c = 1; c <= 6; ++c) fields << QStringLiteral("Colonna aggiuntiva %1").arg(c);
  return fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

void UpdateSaleRowFromArticle(SaleRow& row, const QString& selection) {
  auto chosen = [&](int index) { return index < selection.size() && selection.at(index) == QLatin1Char('S'); };
  if (chosen(0)) row[kSaleDescription] = masters::ArticleField(storage::kArtDescription).trimmed();
  if (chosen(1)) row[kSaleQuantity] = SaleDefaultQuantity();
  // The quantity must be set before the price, because a quantity table looks the price up by the
  // cell just written.
  if (chosen(2)) row[kSalePrice] = SaleLinePrice(row[kSaleQuantity], true, &row.tablePriced);
  if (chosen(3)) row[kSaleDiscount] = SaleLineDiscount();
  if (chosen(4)) row[kSaleVat] = masters::ArticleField(storage::kArtVat).trimmed();
  if (chosen(5)) row[kSaleUnit] = masters::ArticleField(storage::kArtUnit).trimmed();
  for (int k = 0; k < 4; ++k)
    if (chosen(6 + k)) row[kSaleKind + k] = ArticleSaleCategoryCell(kSaleKind + k);
  if (chosen(10)) row[kSaleCost] = SaleCostCellText(masters::ArticleField(kArtLastCost).trimmed());
  for (int c = 0; c < 6; ++c)
    if (chosen(11 + c)) {
      const QString own = masters::ArticleField(kArtFirstExtraColumn + c).trimmed();
      row[kSaleExtra1 + c] = own.isEmpty() ? RetailParams().ExtraColumnDefaults[std::size_t(c)] : own;
    }
  RecalcSaleRow(row);
}

bool UpdateSaleRowsFromArticles(SaleGrid& grid) {
  UpdateFieldsChoice& choice = SaleUpdateFieldsChoice();
  QString& selection = core::Customisation().UpdateLinesSelection;
  if (!entry::ChooseLineUpdateFields(SaleUpdateFieldList(), selection, choice.searchByCode)) return false;
  for (SaleRow& row : grid.rows)
    if (row.used() && UseRowArticle(row, choice.searchByCode)) UpdateSaleRowFromArticle(row, selection);
  masters::SetCurrentArticle(nullptr);
  return true;
}

// Gives a row whose unit is % its base as the price: the nearest row above that has an amount and
// is not itself a % row. An undiscounted source passes on its amount. One with quantity 2, price
// 50 and discount 10 passes on 100 and the discount as well, so the discount is not counted twice.
// A price already filled is kept, and the row's amount is not recalculated here.
void PricePercentageRow(SaleGrid& grid, int r) {
  SaleRow& row = grid.row(r);
  if (row[kSaleUnit].trimmed() != QLatin1String("%") || !row[kSalePrice].trimmed().isEmpty()) return;
  for (int above = r - 1; above >= 1; --above) {
    const SaleRow& source = grid.row(above);
    if (source[kSaleUnit].trimmed() == QLatin1String("%") || source[kSaleAmount].trimmed().isEmpty()) continue;
    if (source[kSaleDiscount].trimmed().isEmpty()) {
      row[kSalePrice] = source[kSaleAmount];
    } else {
      const RowNumbers n = ReadRow(source);
      row[kSalePrice] = core::FormatNumber(PriceCode(), true, n.quantity * n.price);
      row[kSaleDiscount] = source[kSaleDiscount];
    }
    return;
  }
}

bool SaleRowTakesTotal(const SaleRow& row) { return Eligible(row); }

void AssignSaleTotal(SaleGrid& grid, const AssignTotalRequest& request) {
  for (SaleRow& row : grid.rows)
    if (row.used()) RecalcSaleRow(row);
  if (grid.count() == 0) return;
  // Measured as the screen shows the total (VAT added to net prices), so the proposal confirmed
  // as it is changes nothing; on a return the total shown is negative, the lines are not.
  const auto shownTotal = [&grid] { return ComputeSaleTotals(grid, false).total; };
  const double target = request.isReturn ? -request.target : request.target;
  const double total = shownTotal();
  double d = target - total;
  if (d == 0) return;
  const int rule = request.byPrice ? 2 : (request.integerDiscounts ? 1 : 3);
  auto passes = [&](int r, int count) {
    SaleRow& row = grid.row(r);
    if (!Eligible(row)) return;
    // Each round writes the difference into the amount, lets RecalcFromAmount turn it into a
    // discount or price, and measures the total again, because rounding can leave a new
    // difference. Under half a cent nothing is left to assign.
    for (int i = 0; i < count && std::fabs(d) >= 0.005; ++i) {
      row[kSaleAmount] = core::FormatNumber(AmountCode(), false, AmountOf(row) + d);
      RecalcFromAmount(row, rule);
      d = target - shownTotal();
    }
  };
  int working = qBound(1, request.currentRow, grid.count());
  if (!request.currentRowOnly) {
    working = 1;
    double highest = 0;
    for (int r = 1; r <= grid.count(); ++r) {
      const SaleRow& row = grid.row(r);
      if (!Eligible(row)) continue;
      const double price = ReadRow(row).price;
      if (price > highest) {
        highest = price;
        working = r;
      }
    }
    for (int r = 1; r <= grid.count(); ++r) {
      SaleRow& row = grid.row(r);
      if (!Eligible(row) || total == 0) continue;
      // Each row takes its share of the difference: with total 100 and target 90, d is -10 and a
      // row of 40 becomes 36. On a return, total -100 and target -90 make d 10, and the row again
      // becomes 36. A zero total has no shares and is skipped.
      row[kSaleAmount] = core::FormatNumber(AmountCode(), false, AmountOf(row) + d * AmountOf(row) / total);
      RecalcFromAmount(row, rule);
    }
    d = target - shownTotal();
  }
  passes(working, 9);
  if (!request.currentRowOnly && std::fabs(d) >= 0.005 && grid.count() > 1) {
    const int tries = qMin(qMax(grid.count(), 3), 15);
    for (int t = 0; t < tries && std::fabs(d) >= 0.005; ++t) {
      const int r = int(QRandomGenerator::global()->bounded(grid.count()));
      passes(qMax(1, r), 3);
    }
  }
}

int InvertSaleQuantities(SaleGrid& grid) {
  int changed = 0;
  for (SaleRow& row : grid.rows) {
    if (!row.used()) continue;
    const double q = core::TextToFloatDef0(row[kSaleQuantity], QuantityCode());
    if (q == 0) continue;
    // The sign is turned, so a second run restores the first quantities; the amount follows
    // through the recalculation.
    row[kSaleQuantity] = core::FormatNumber(QuantityCode(), true, -q);
    RecalcSaleRow(row);
    ++changed;
  }
  if (changed == 0)
    core::ShowError(QStringLiteral("Non vi sono quantità da invertire"));
  else if (changed == 1)
    core::ShowMessageText(QStringLiteral("Una quantità invertita"));
  else
    core::ShowMessageText(QString::number(changed) + QStringLiteral(" quantità invertite"));
  return changed;
}

void ConvertSaleCurrency(SaleGrid& grid, bool toLire) {
  for (SaleRow& row : grid.rows) {
    if (row[kSalePrice].trimmed().isEmpty()) continue;
    const double price = core::TextToFloatDef0(row[kSalePrice], PriceCode());
    row[kSalePrice] =
        core::FormatNumber(PriceCode(), true, toLire ? core::ConvertEuroToLire(price) : core::ConvertLireToEuro(price));
    // Only the price is converted; the amount is worked out again from the rounded price, so it
    // can differ from a direct conversion of the old amount.
    RecalcSaleRow(row);
  }
  SalePricing().CurrencyConversions += toLire ? -1 : 1;
}

// Reports just the first repeated code in row order: with A, B, B, A the search from row 1 reaches
// the last A before row 2 is tried, so A is returned. Codes are compared trimmed, but upper and
// lower case count as different.
QString FindDuplicateArticle(const SaleGrid& grid) {
  for (int r = 1; r <= grid.count(); ++r) {
    const QString code = grid.row(r)[kSaleCode].trimmed();
    if (code.isEmpty()) continue;
    for (int later = r + 1; later <= grid.count(); ++later)
      if (grid.row(later)[kSaleCode].trimmed() == code) {
        core::ShowWarning(QStringLiteral("Articolo (") + code + QStringLiteral(") duplicato"));
        return code;
      }
  }
  core::ShowMessageText(QStringLiteral("Nessun Articolo Duplicato"));
  return {};
}

}  // namespace retail
