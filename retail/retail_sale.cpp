// The sale in progress: layout, typed cells, rows and lines, totals, number texts.
#include "retail/retail_sale.h"

#include <QLocale>
#include <QTime>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/ui_port.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "masters/analysis_categories.h"
#include "masters/line_article_price.h"
#include "masters/search.h"
#include "masters/warehouse_names.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale_posting.h"
#include "retail/sale_article_creation.h"
#include "retail/sale_article_index.h"
#include "retail/sale_line_pricing.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/warehouse_movement.h"

namespace retail {

namespace {
// Keeps the sale in progress as a grid of text cells and turns it into totals and document lines.
// Typed codes and searches end in PutArticleInSaleRow, which makes the article current and fills
// the row from it; helpers such as ArticleSaleCategoryCell and SpreadSaleDescription read that
// current article, so they must run after it is set. Numbers stay as text in the system's formats
// and are parsed again with the same format where they are needed. SaleGridToLines and
// SaleLinesToGrid carry rows to the shared document list and back. Rows and columns count from 1.
constexpr int kArtMinimumStock = 12;       // "Scorta Minima"
constexpr int kArtCurrentQuantity = 22;    // "Quantità Attuale"
constexpr int kArtComposite = 59;          // "Articolo composto"
constexpr int kArtAvailableQuantity = 68;  // "Quantità Disponibile"
}  // namespace

RetailSaleState& RetailSale() { return core::StateOf<RetailSaleState>(); }

// Clears the state by assigning a fresh one, then puts back what outlives a sale from the copies
// taken first. A new member that should survive must be restored here, or it returns to its
// default.
void ResetRetailSale() {
  RetailSaleState& s = RetailSale();
  const int saleOperator = s.saleOperator;
  const bool fromLineEditor = s.fromLineEditor;
  const int number = s.saleNumber;
  const bool posted = s.posted;
  // The screen's own choices stay from sale to sale.
  const RetailSaleState kept = s;
  s = RetailSaleState{};
  s.saleOperator = saleOperator;
  s.fromLineEditor = fromLineEditor;
  s.mayShowCosts = kept.mayShowCosts;
  s.posted = posted;
  s.cashBookPostings = kept.cashBookPostings;
  s.moveStock = kept.moveStock;
  std::copy(std::begin(kept.postingLines), std::end(kept.postingLines), std::begin(s.postingLines));
  s.paymentIndex = kept.paymentIndex;
  // A date the cashier typed was that sale's: the next one is of the day it is made.
  FollowSaleDay();
  const core::CustomisationState& c = core::Customisation();
  // The larger of the two is kept so that the number cannot go back: with 12 in the state and 10
  // in the customisation, the next sale is 12.
  s.saleNumber = qMax(number, c.RetailSaleNumber);
  s.newClient = c.RetailSaleNewClient;
  s.insertTime = c.RetailSaleInsertTime;
  s.replaceQuantityAndDiscount = c.RetailSaleReplaceUpdatesQuantity;
  // Anything that has to be restored for every sale must stand above this return, as the lines
  // below are skipped when loyalty cards are on.
  if (core::SystemData().LoyaltyCardsEnabled) return;  // every sale starts without customer data
  s.reference = c.RetailSaleDescription;
  s.town = c.RetailSaleCity;
  s.province = c.RetailSaleProvince;
  s.address = c.RetailSaleAddress;
  s.postcode = c.RetailSalePostCode;
}

// While no date was chosen the sale follows the reference date, so a screen left open over a
// change of day moves on with it.
void FollowSaleDay() {
  RetailSaleState& s = RetailSale();
  if (!s.saleDateChosen) s.saleDate = core::GetReferenceDate();
}

void TakeShownSaleDate(const QDate& shown) {
  RetailSaleState& s = RetailSale();
  // The shown date counts as typed only if it differs from the stored one. After a change of day
  // the field still shows the old date, which equals the stored one, so it is not taken for a
  // choice and FollowSaleDay can move it on. An invalid date is ignored.
  if (shown.isValid() && shown != s.saleDate) {
    s.saleDate = shown;
    // Typing the reference date itself is no choice of another day: the sale goes back to
    // following the calendar.
    s.saleDateChosen = shown != core::GetReferenceDate();
  }
  FollowSaleDay();
}

// Writes the values that ResetRetailSale reads back for the next sale. The time and replace
// options are not written, since the sale takes them from the customisation.
void StoreSaleDefaults() {
  const RetailSaleState& s = RetailSale();
  core::CustomisationState& c = core::Customisation();
  c.RetailSaleNumber = s.saleNumber;
  c.RetailSaleNewClient = s.newClient;
  c.RetailSaleDescription = s.reference;
  c.RetailSaleCity = s.town;
  c.RetailSaleProvince = s.province;
  c.RetailSaleAddress = s.address;
  c.RetailSalePostCode = s.postcode;
}

// The field's letter is looked up in the layout: with "BAC..." field 1 is 'A', found at index 1,
// so it stands in column 2. A letter that is missing, or found beyond column 19, leaves the field
// in its standard column.
int SaleColumnOfField(int field, bool custom, const QString& layout) {
  if (!custom || field < 1 || field > 19) return field;
  const int position = int(layout.toUpper().indexOf(QChar(QLatin1Char('A').unicode() + field - 1))) + 1;
  return position >= 1 && position <= 19 ? position : field;
}

// Searches with SaleColumnOfField itself, so both directions agree even where that one falls back.
// If two fields claim the same column the lower one wins; if none does, the column number is
// returned.
int SaleFieldOfColumn(int column, bool custom, const QString& layout) {
  for (int field = 1; field <= 19; ++field)
    if (SaleColumnOfField(field, custom, layout) == column) return field;
  return column;
}

// A lone "+" repeats the quantity above. Row 1 has nothing above it, so there the text stays as
// typed.
QString EnteredQuantity(const QString& text, int row, const QString& above) {
  if (text.trimmed() == QLatin1String("+") && row >= 2) return above;
  return text;
}

QString TypedSaleNumber(const QString& typed, const QString& before, int code) {
  const QString normal = core::NormalizeNumberText(typed, code);  // tells a text that is no number
  double value = 0;
  // NormalizeNumberText has already reported a bad text; ParseNumber decides here whether its
  // result is used or the cell keeps its earlier value.
  return core::ParseNumber(typed, value, code) ? normal : before;
}

// A blank stays blank, so the VAT of a row can be cleared. A text that is no number goes through
// TypedSaleNumber, which reports it and gives back the earlier value.
QString TypedSaleVat(const QString& typed, const QString& before) {
  if (typed.trimmed().isEmpty()) return QString();
  const int code = core::Tables().VatRateFormat;
  double value = 0;
  if (!core::ParseNumber(typed, value, code)) return TypedSaleNumber(typed, before, code);  // said once
  return core::FormatNumber(code, false, value);  // as the article's VAT comes into the row
}

// Finds the cell that Enter goes to. keyColumn is the last column typed in a row: at 5 in the
// standard layout, Enter moves from column 3 to 4, and from 5 to column 1 of the next row. No move
// is given when keyColumn is zero or less, or when the cursor is on no cell.
std::optional<SaleCell> SaleEnterMove(const SaleEnterRequest& r) {
  constexpr int kLastColumn = 19;
  if (r.keyColumn <= 0 || r.row < 1 || r.column < 1) return std::nullopt;
  int column = r.column;
  // Passed over only when it is the next column: a layout with the description elsewhere would
  // otherwise send the cursor back to the code, or past the quantity.
  const int description = SaleColumnOfField(kSaleDescription, r.custom, r.layout);
  // After a code that found its article the description is treated as done: in the standard layout
  // the cursor goes from column 1 straight to 3. This holds only if typing reaches at least the
  // quantity; with a nearer key column the row would end before it.
  if (r.keyColumn >= SaleColumnOfField(kSaleQuantity, r.custom, r.layout) &&
      column == SaleColumnOfField(kSaleCode, r.custom, r.layout) && description == column + 1 && r.articlePutByCode &&
      !r.typeDescription)
    column = description;
  // Tested after the skip, so a description that is itself the key column ends the row. With
  // keyColumn 1 Enter goes to the next row from wherever it is pressed, which suits codes scanned
  // one after another.
  if (column == r.keyColumn || column >= kLastColumn || r.keyColumn == 1) return SaleCell{r.row + 1, 1};
  return SaleCell{r.row, column + 1};
}

// Gives the last used row, not how many are used: with rows 1 and 4 filled the result is 4, and 0
// for an empty grid.
int UsedSaleRows(const SaleGrid& grid) {
  int last = 0;
  for (int r = 1; r <= grid.count(); ++r)
    if (grid.row(r).used()) last = r;
  return last;
}

// The result -1 marks a field that holds no category; ArticleSaleCategoryCell tests for it.
int SaleCategoryList(int field) {
  switch (field) {
    case kSaleKind: return 6;
    case kSaleCategory1: return 3;
    case kSaleCategory2: return 4;
    case kSaleCategory3: return 5;
    default: return -1;
  }
}

// The field must be one of the four category fields, as the -1 of SaleCategoryList is not tested
// here.
QString SaleCategoryCell(int field, int number) {
  return masters::GetCategoryText(SaleCategoryList(field), number, masters::CategoryTextForm::NumberedText);
}

QString TypedSaleCategory(int field, const QString& typed) {
  const QString text = typed.trimmed();
  const int n = masters::ParseCategoryNumber(text);
  // Expands a bare number only: "5" becomes the numbered text of category 5, while "05" or a
  // number followed by a name differs from the plain digits and stays as typed.
  return n > 0 && text == QString::number(n) ? SaleCategoryCell(field, n) : text;
}

int ActiveSaleWarehouse() {
  const warehouse::WarehouseMovementState& w = warehouse::WarehouseMovement();
  return masters::ActiveWarehouseChoice{.index = w.ActiveWarehouseIndex, .active = w.ActiveWarehouseOn}.lineWarehouse();
}

// Replaces the shared document lines with one line for each used row. With onlyMarked the rows
// marked for copying are taken, but if none is marked all used rows go.
void SaleGridToLines(const SaleGrid& grid, bool onlyMarked) {
  documents::FreeDocumentLines();
  bool anyMarked = false;
  if (onlyMarked)
    for (const SaleRow& row : grid.rows) anyMarked = anyMarked || !row[kSaleCopy].trimmed().isEmpty();
  const core::SystemDataState& s = core::SystemData();
  const int warehouse = ActiveSaleWarehouse();
  for (const SaleRow& row : grid.rows) {
    if (!row.used()) continue;
    if (anyMarked && row[kSaleCopy].trimmed().isEmpty()) continue;
    documents::ARTC* node = documents::NewDocumentLine();
    documents::Rec_DettFatt2v& r = node->REC;
    r.CODART = row[kSaleCode].trimmed();
    r.DSCR = row[kSaleDescription];
    r.QTA1 = core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
    // The description is passed along with the discount text, so DSCR has to be filled before this
    // call.
    documents::ParseDiscountText(r.DSCR, row[kSaleDiscount], r.SC1, r.SC2, r.SC_3);
    r.PRZ = core::TextToFloatDef0(row[kSalePrice], s.SalePriceFormat);
    r.IVA3 = core::TextToFloatDef0(row[kSaleVat], core::Tables().VatRateFormat);
    r.UM3 = row[kSaleUnit];
    // The line's warehouse moves that warehouse's stock beside the total.
    r.CodProd0 = masters::ParseCategoryNumber(row[kSaleKind]);
    r.CodProd1 = masters::ParseCategoryNumber(row[kSaleCategory1]);
    r.CodProd2 = masters::ParseCategoryNumber(row[kSaleCategory2]);
    r.CodProd3 = masters::ParseCategoryNumber(row[kSaleCategory3]);
    // A warehouse chosen in the row stands; the active one fills in where the cell names none.
    if (r.CodProd3 == 0) r.CodProd3 = warehouse;
    r.CstUlt = core::TextToFloatDef0(SaleRowCost(row), s.PurchaseCostFormat);
    bool badBill = false;
    r.nRecDbase = storage::ParseCheckedRecordNumber(row[kSaleBom].trimmed(), badBill);
    for (int c = 1; c <= 6; ++c) r.ColAgg[c] = core::RemoveControlChars(row[kSaleExtra1 + c - 1]);
    // The amount is taken as the cell shows it, not computed again from quantity, price and
    // discount.
    node->Importo3 = core::TextToFloatDef0(row[kSaleAmount], s.AmountFormat);
    node->PArtc3 = SaleArticles().findByCode(r.CODART);  // the stock update then finds it at once
    documents::AppendDocumentLine(node);
  }
  // A second pass over the finished list gathers the unknown codes into one message, such as
  // "[-A1-B2]", instead of one for each line. The lines concerned stay in the list, and lines
  // without a code are not reported.
  QString missing;
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc)
    if (!p->REC.CODART.trimmed().isEmpty() && documents::GetLineArticle(p) == nullptr)
      missing += QLatin1Char('-') + p->REC.CODART;
  if (!missing.isEmpty()) core::ShowError(QStringLiteral("Articoli non in archivio:[") + missing + QLatin1Char(']'));
}

// Sets the mark of every row anew, so rows that are unused, have no code or whose article now
// exists lose an old mark.
int MarkSaleRowsNotInArchive(SaleGrid& grid) {
  int marked = 0;
  for (SaleRow& row : grid.rows) {
    const QString code = row[kSaleCode].trimmed();
    row.markedNew = row.used() && !code.isEmpty() && SaleArticles().findByCode(code) == nullptr;
    if (row.markedNew) ++marked;
  }
  return marked;
}

// The mark dates from the last marking pass, so the index is asked again: a row whose article was
// created since then stops showing as new at once.
bool SaleRowShowsNew(const SaleRow& row) {
  return row.markedNew && SaleArticles().findByCode(row[kSaleCode].trimmed()) == nullptr;
}

// Builds the grid from nothing out of the document lines; row marks and stock flags are not
// carried over.
void SaleLinesToGrid(SaleGrid& grid) {
  grid.rows.clear();
  const core::SystemDataState& s = core::SystemData();
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    const documents::Rec_DettFatt2v& r = p->REC;
    SaleRow row;
    row[kSaleCode] = r.CODART;
    row[kSaleDescription] = r.DSCR;
    row[kSaleQuantity] = core::FormatNumber(s.QuantityFormat, true, r.QTA1);
    row[kSaleDiscount] = documents::FormatDiscountText(r.SC1, r.SC2, r.SC_3);
    row[kSalePrice] = core::FormatNumber(s.SalePriceFormat, true, r.PRZ);
    row[kSaleVat] = core::FormatNumber(core::Tables().VatRateFormat, false, r.IVA3);
    row[kSaleUnit] = r.UM3;
    row[kSaleKind] = SaleCategoryCell(kSaleKind, r.CodProd0);
    row[kSaleCategory1] = SaleCategoryCell(kSaleCategory1, r.CodProd1);
    row[kSaleCategory2] = SaleCategoryCell(kSaleCategory2, r.CodProd2);
    row[kSaleCategory3] = SaleCategoryCell(kSaleCategory3, r.CodProd3);
    row[kSaleCost] = SaleCostCellText(core::FormatNumber(s.PurchaseCostFormat, true, r.CstUlt));
    row[kSaleBom] = storage::FormatCheckedRecordNumber(r.nRecDbase);
    for (int c = 1; c <= 6; ++c) row[kSaleExtra1 + c - 1] = r.ColAgg[c];
    // The amount is computed here rather than read from the line: 2 pieces at 10 with a discount
    // factor of 0.9 give 18.
    const double amount = documents::ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3) * r.PRZ * r.QTA1;
    row[kSaleAmount] = core::FormatNumber(s.AmountFormat, true, amount);
    grid.rows << row;
  }
}

QString ArticleSaleCategoryCell(int field) {
  const int list = SaleCategoryList(field);
  if (list < 0) return {};
  // The article's category fields follow one another in the order of the sale fields, so the
  // distance from kSaleKind picks the right one. The article must already be the current one.
  return masters::GetCategoryNumberedTextFromText(list, masters::ArticleField(kArtFirstCategory + field - kSaleKind));
}

// Sums the used rows without VAT and adds the tax by rate. Two pieces at 100 before VAT with
// factor 0.9 and a rate of 22 give gross 200, discount 20, taxable 180, tax 39.6 and total 219.6.
SaleTotals ComputeSaleTotals(const SaleGrid& grid, bool isReturn) {
  SaleTotals t;
  const core::SystemDataState& s = core::SystemData();
  for (const SaleRow& row : grid.rows) {
    if (!row.used()) continue;
    const double quantity = core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
    const double vat = core::TextToFloatDef0(row[kSaleVat], core::Tables().VatRateFormat);
    // The cell holds a VAT code: a rate, or a code whose hundreds name an exemption.
    const double gross = core::RemoveVatIf(s.SalePricesIncludeVat,
                                           quantity * core::TextToFloatDef0(row[kSalePrice], s.SalePriceFormat), vat);
    const double factor = documents::GetDiscountTextFactor(row[kSaleDescription], row[kSaleDiscount]);
    t.quantity += quantity;
    t.discount += (1 - factor) * gross;
    double net = factor * gross;
    // A row with no net amount, such as one discounted in full, has already counted in the
    // quantity and the discount but adds nothing to the sums below.
    if (net == 0) continue;
    if (isReturn) net = -net;
    // A blank or zero cell goes to the exempt sum. Other codes go to the taxable sum, with the tax
    // at the rate GetVatRateOfCode gives for them.
    if (vat != 0) {
      t.taxable += net;
      t.tax += net * core::GetVatRateOfCode(vat) / 100;
    } else {
      t.exempt += net;
    }
  }
  // Rounded after summing, not row by row: with two decimals, two taxes of 0.124 give 0.25 rather
  // than 0.24. The total is added from the rounded parts so that they match it.
  t.taxable = core::RoundByFormat(s.TotalsFormat, false, t.taxable);
  t.tax = core::RoundByFormat(s.TotalsFormat, false, t.tax);
  t.exempt = core::RoundByFormat(s.TotalsFormat, false, t.exempt);
  t.total = t.taxable + t.tax + t.exempt;
  // The quantities were summed with their own sign, so a return turns the sum once here, while the
  // net amounts were turned row by row.
  if (isReturn) t.quantity = -t.quantity;
  return t;
}

// Returns how many rows below r it filled. It reads the current article's record, so
// SetCurrentArticle must have run.
int SpreadSaleDescription(SaleGrid& grid, int r) {
  // The further description lines of the current article into the blank descriptions below.
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int first = articles ? storage::GetPredefinedFieldNumber(articles, documents::kArtDescription) : 0;
  if (first < 1) return 0;
  const QString& record = masters::LineArticlePrice().CurrentArticleRecord;
  int spread = 0;
  // Description i comes from field first + i - 1 and goes to row r + i - 1, so the second one
  // lands just below the article. The loop stops at a row that already has a description, which is
  // never overwritten, or at the first empty description of the article.
  for (int i = 2; i <= articles->DAT.NumDescrDoc; ++i) {
    const int below = r + i - 1;
    if (below <= grid.count() && !grid.row(below)[kSaleDescription].trimmed().isEmpty()) break;
    const QString line = storage::GetField(articles, record, first + i - 1).trimmed();
    if (line.isEmpty()) break;
    while (grid.count() < below) grid.rows.append(SaleRow{});
    grid.row(below)[kSaleDescription] = line;
    ++spread;
  }
  return spread;
}

// Fills row r and returns how many rows were used, the article's further descriptions included. A
// blank row gets everything. A row with another code keeps its quantity, discount, price and VAT
// but takes the new unit, categories, cost and additional columns. The same code again renews just
// the code and the description, unless the replace option treats the row as new.
int PutArticleInSaleRow(SaleGrid& grid, int r, storage::PuntElem article, double packageFactor) {
  while (grid.count() < r) grid.rows.append(SaleRow{});
  SaleRow& row = grid.row(r);
  masters::SetCurrentArticle(article);
  // Has to be settled before the code and description are overwritten below, as it depends on what
  // the row held.
  const bool isNew = (row[kSaleCode].trimmed().isEmpty() && row[kSaleDescription].trimmed().isEmpty()) ||
                     RetailSale().replaceQuantityAndDiscount;
  const QString code = masters::ArticleField(storage::kArtCode).trimmed();
  const bool sameCode = !isNew && row[kSaleCode].trimmed() == code;
  row[kSaleCode] = code;
  row[kSaleDescription] = masters::ArticleField(storage::kArtDescription).trimmed();
  if (!sameCode) {
    if (isNew) {
      const core::SystemDataState& s = core::SystemData();
      double quantity = core::TextToFloatDef0(SaleDefaultQuantity(), s.QuantityFormat);
      // A package code brings its number of pieces: a default quantity of 1 with factor 6 gives 6.
      // A factor of zero or less is ignored.
      if (packageFactor > 0) quantity *= packageFactor;
      row[kSaleQuantity] = core::FormatNumber(s.QuantityFormat, true, quantity);
      // The quantity cell must be filled first because the price is asked for that quantity.
      // PromotionApplied is read after this call, and with a promotion the row gets no discount of
      // its own.
      const QString price = SaleLinePrice(row[kSaleQuantity], true, &row.tablePriced);
      row[kSaleDiscount] = documents::LineRoutines().PromotionApplied ? QString() : SaleLineDiscount();
      row[kSalePrice] = price;
      row[kSaleVat] = masters::ArticleField(storage::kArtVat).trimmed();
    }
    row[kSaleUnit] = masters::ArticleField(storage::kArtUnit).trimmed();
    // Needs the unit just set and the price settled above: a "%" article that has a price keeps
    // it.
    if (row[kSaleUnit] == QLatin1String("%") && row[kSalePrice].trimmed().isEmpty()) PricePercentageRow(grid, r);
    // The article's own categories come first, so that an active warehouse can then replace the
    // last of them.
    for (int field : {kSaleKind, kSaleCategory1, kSaleCategory2, kSaleCategory3})
      row[field] = ArticleSaleCategoryCell(field);
    // New lines go to the active warehouse, when one is.
    if (const int warehouse = ActiveSaleWarehouse(); warehouse > 0)
      row[kSaleCategory3] = SaleCategoryCell(kSaleCategory3, warehouse);
    row[kSaleCost] = SaleCostCellText(masters::ArticleField(kArtLastCost).trimmed());
    for (int c = 0; c < 6; ++c) {
      const QString own = masters::ArticleField(kArtFirstExtraColumn + c).trimmed();
      // The article's own text wins; the default from the retail parameters fills the column when
      // that is blank.
      row[kSaleExtra1 + c] = own.isEmpty() ? RetailParams().ExtraColumnDefaults[std::size_t(c)] : own;
    }
  }
  // Comes before the descriptions are spread, because that may append rows to the grid and leave
  // the reference to this row invalid.
  RecalcSaleRow(grid.row(r));
  return 1 + SpreadSaleDescription(grid, r);
}

namespace {

// Reads the selection marks a search leaves on the archive's elements, so it has to be called
// straight after that search. The result follows the archive's order.
QList<storage::PuntElem> SelectedArticles(storage::PArchivio a) {
  QList<storage::PuntElem> chosen;
  for (storage::PuntElem e = a->PE; e; e = e->Psucc)
    if (e->ValidoSel) chosen << e;
  return chosen;
}

// The articles in list order from row r on; an article without code is said once at the end, as
// it moves no stock.
int PutArticlesInSaleRows(SaleGrid& grid, int r, const QList<storage::PuntElem>& articles, double packageFactor = 1) {
  int filled = 0;
  bool withoutCode = false;
  for (storage::PuntElem e : articles) {
    withoutCode =
        withoutCode ||
        storage::GetElementPredefinedField(storage::ArticlesArchive(), e, storage::kArtCode).trimmed().isEmpty();
    // The next article starts below the rows this one used: one with three description lines at
    // row 5 sends the next to row 8.
    filled += PutArticleInSaleRow(grid, r + filled, e, packageFactor);
  }
  if (withoutCode)
    core::ShowWarning(QStringLiteral(
        "Articolo senza codice. Non verranno effettuate le movimentazioni di magazzino per questo articolo."));
  return filled;
}

}  // namespace

// Tries the meanings of a typed or scanned text in turn: loyalty card, article code, supplier or
// package code, part of a code, new article. The first that fits ends the search, so the order
// decides which wins. True means that the text was put to use. With loyalty cards on, a tax code
// without a holder is refused before it can be looked up as an article.
bool EnterSaleCode(int r, const QString& text) {
  if (EnteredLoyaltyCard(r, text)) return true;
  if (core::SystemData().LoyaltyCardsEnabled && storage::IsValidTaxCode(text)) return false;  // a card without holder
  if (text.trimmed().isEmpty()) return false;
  SaleGrid& grid = RetailSale().grid;
  // A scale's label carries the article in its first digits, the weight or price after them.
  const QString code = documents::TrimVariableWeightBarcode(text.trimmed());
  if (storage::PuntElem article = SaleArticles().find(code)) {
    PutArticlesInSaleRows(grid, r, {article});
    return true;
  }
  const storage::PArchivio a = storage::ArticlesArchive();
  if (documents::FindArticleForCode(code)) {  // supplier and package codes
    // The lookup leaves the article in PElemtr and the pieces per package in Lookup(), both
    // shared, so they are read at once, before another lookup replaces them.
    PutArticlesInSaleRows(grid, r, {a->PElemtr}, documents::Lookup().PackageFactor);
    return true;
  }
  const core::CustomisationState& o = core::Customisation();
  // "Consenti la ricerca con parte del codice articolo": the articles whose code holds the text
  // ("Ricerca solo gli articoli con quantità > 0" as the search's first choice).
  if (o.RetailSaleSearchPartOfCode) {
    // Searches with the text as typed, not with the code shortened for scale labels.
    if (masters::SearchArchiveByCode(a, text.trimmed(), true, true))
      return PutArticlesInSaleRows(grid, r, SelectedArticles(a)) > 0;
    // If articles were found but none was chosen, the user has declined them, so no new article is
    // offered. If nothing was found, the steps below still run.
    if (masters::LastSearchByCodeFoundAny()) return false;  // a list left without a choice: nothing more
  }
  // "Inserisci un nuovo articolo se il codice digitato non esiste": the new article, preset with
  // the code, goes in the row.
  if (o.RetailSaleInsertNewArticle) {
    const storage::PuntElem created = CreateArticleForTypedCode(text);
    if (created != nullptr) PutArticlesInSaleRows(grid, r, {created});
    // Giving up the new article returns false without the beep, which is kept for a code that
    // nothing handled.
    return created != nullptr;
  }
  core::Ui().beep();
  return false;
}

// Works out what the sale of row r leaves in stock. With 5 available, 3 sold and a minimum of 4,
// remaining is 2: enough to sell, but under the minimum. A return counts as a negative quantity
// and raises the stock.
SaleRowStock SaleRowStockOf(const SaleGrid& grid, int r, bool isReturn) {
  SaleRowStock out;
  const SaleRow& row = grid.row(r);
  const QString code = row[kSaleCode].trimmed();
  if (code.isEmpty()) return out;
  storage::PuntElem article = SaleArticles().findByCode(code);
  // The archive lookup is the second chance for a code that the sale's own index does not hold.
  if (article == nullptr) article = documents::FindArticle(code, 1);
  out.found = article != nullptr;
  if (!out.found) return out;
  const storage::PArchivio a = storage::ArticlesArchive();
  const core::SystemDataState& s = core::SystemData();
  double quantity = core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
  if (isReturn) quantity = -quantity;
  // With no quantity the article counts as found but there is no stock to show, and neither
  // warning is raised.
  if (quantity == 0) return out;
  const QString availableText = storage::GetElementPredefinedField(a, article, kArtAvailableQuantity).trimmed();
  // The available quantity is used when committed stock is managed and the field is filled;
  // otherwise the current quantity is.
  const double available =
      core::TextToFloatDef0(s.ManageCommittedQuantity && !availableText.isEmpty()
                                ? availableText
                                : storage::GetElementPredefinedField(a, article, kArtCurrentQuantity),
                            s.QuantityFormat);
  out.shown = true;
  out.remaining = available - quantity;
  // A composite article is made when sold: its own stock warns of nothing.
  if (storage::GetElementPredefinedField(a, article, kArtComposite).trimmed().toUpper() == QLatin1String("S"))
    return out;
  out.notAvailable = quantity > available;
  const double minimum =
      core::TextToFloatDef0(storage::GetElementPredefinedField(a, article, kArtMinimumStock), s.QuantityFormat);
  // A minimum of zero or blank means that none is set, so it raises no warning even if the stock
  // goes below zero.
  out.underMinimum = minimum != 0 && out.remaining < minimum;
  return out;
}

// Writes the row's flag: "3" for a code not found, "2" for too little stock, "1" for stock under
// the minimum, empty otherwise. The graver case is tested first, so a row that is both short and
// under the minimum shows "2".
QString RefreshSaleRowFlag(SaleGrid& grid, int r, bool isReturn) {
  const SaleRowStock stock = SaleRowStockOf(grid, r, isReturn);
  QString& flag = grid.row(r)[kSaleFlag];
  flag.clear();
  if (grid.row(r)[kSaleCode].trimmed().isEmpty()) return flag;
  if (!stock.found) return flag = QStringLiteral("3");
  if (stock.notAvailable) return flag = QStringLiteral("2");
  if (stock.underMinimum) flag = QStringLiteral("1");
  return flag;
}

// Several articles may be chosen; they fill the rows from r on. The result is the number of rows
// filled, 0 when the search ends without a choice.
int InsertSearchedArticles(int r) {
  const storage::PArchivio a = storage::ArticlesArchive();
  masters::SearchEntryOptions options;
  options.multipleAllowed = true;
  if (a == nullptr || !masters::SearchArchive(a, QStringLiteral("Ricerca"), options)) return 0;
  return PutArticlesInSaleRows(RetailSale().grid, r, SelectedArticles(a));
}

// Returns 0, leaving the grid as it is, when the option is off, the text is blank or the search
// gives nothing.
int SearchSaleDescription(int r, const QString& text) {
  const storage::PArchivio a = storage::ArticlesArchive();
  if (!core::Customisation().RetailSaleSearchPartOfDescription || text.trimmed().isEmpty() || a == nullptr ||
      !masters::SearchArchiveByCode(a, text.trimmed(), false, false))
    return 0;
  return PutArticlesInSaleRows(RetailSale().grid, r, SelectedArticles(a));
}

// A parameter of zero or less stands for no choice and opens the sale on price list 1.
int OpeningPriceList(int parameter) { return parameter <= 0 ? 1 : parameter; }

QString PriceListNote(int list) { return list == 7 ? QStringLiteral("Viene applicato il Costo Ultimo") : QString(); }

// Sale 7 reads "07", "3/07" on workstation 3 in multi-user mode, and "3/07/U02" when operator 2
// makes it. Two digits are a minimum, so 123 is not cut.
QString SaleNumberText(int number, int saleOperator) {
  QString text = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
  if (core::WS().MultiUserMode) text = QString::number(core::WS().WorkstationUserCode) + QLatin1Char('/') + text;
  if (saleOperator > 0) text += QStringLiteral("/U%1").arg(saleOperator, 2, 10, QLatin1Char('0'));
  return text;
}

// Puts the reference, the card code and the time in brackets one after another. The card appears
// only when the sale adds points to it, and the time only when the option asks for it.
QString SaleJournalDescription(const QString& timeText) {
  const RetailSaleState& s = RetailSale();
  QString text = s.reference;
  if (s.addPoints && !s.cardCode.trimmed().isEmpty()) text += QLatin1Char(' ') + s.cardCode.trimmed();
  if (s.insertTime) text += QStringLiteral(" [") + timeText + QLatin1Char(']');
  return text;
}

}  // namespace retail
