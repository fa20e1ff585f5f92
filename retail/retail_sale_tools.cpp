// The sale screen's article tools: column shares, quick search, article from a row, info figures.
#include "retail/retail_sale_tools.h"

#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/users.h"
#include "core/workstation.h"
#include "documents/agent_commissions.h"
#include "documents/committed_quantities.h"
#include "documents/document_lookup.h"
#include "documents/line_pricing.h"
#include "entry/row_info_display.h"
#include "masters/analysis_categories.h"
#include "masters/line_article_price.h"
#include "masters/master_records.h"
#include "masters/municipalities.h"
#include "masters/quick_search.h"
#include "masters/record_notes.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/sale_article_creation.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace retail {

namespace retail_sale_tools {

// Article fields of the "Info" page.
constexpr int kArtMarkup = 15;            // "Ricarico %"
// These numbers index the article record read through masters::ArticleField, not the columns of
// the sale grid, which have the kSale names.
constexpr int kArtSuppliers = 23;         // "Fornitori"
constexpr int kArtLastCostDate = 24;      // "Data Ultima Fornitura"; the earlier costs' dates follow
constexpr int kArtAverageCost = 31;       // "Costo Medio Storico"
constexpr int kArtAverageSalePrice = 36;  // "Prezzo Medio Vendita"
constexpr int kArtInfo = 45;              // "Info"
constexpr int kArtCurrentAverageCost = 52;
constexpr int kArtNote = 55;             // "Note ..."
constexpr int kArtMaximumDiscount = 81;  // "Sconto Max in %"

// Trimming makes a cell holding only blanks count as empty in the tests below.
QString RowText(const SaleRow& row, int field) { return row[field].trimmed(); }

// The price field of the applied list: "Prezzo 1".."Prezzo 5", "Costo Ultimo" for list 7,
// "Prezzo 1" in discount-band mode.
int PresetPriceField(int list) {
  // Discount-band mode wins over the list number, even over list 7. A list of 0, 6 or 8 falls back
  // to the first price; list 3 gives kArtPrice1 + 2.
  if (RetailParams().DocLineDiscountMode == 3 || list < 1 || list > 7 || list == 6) return kArtPrice1;
  return list == 7 ? kArtLastCost : kArtPrice1 + list - 1;
}

// Walks the chain from PE to its tail and returns null for a missing or empty archive.
// CreateSaleArticleFromRow compares the tail before and after an insertion to learn whether an
// article was added.
storage::PuntElem LastArchivedArticle() {
  const storage::PArchivio a = storage::ArticlesArchive();
  storage::PuntElem e = a ? a->PE : nullptr;
  while (e != nullptr && e->Psucc != nullptr) e = e->Psucc;
  return e;
}

// Reads the current article. An empty value gives an empty text, so the page never shows a title
// with nothing after it.
QString ArticleFieldTitled(int field) {
  const QString value = masters::ArticleField(field).trimmed();
  return value.isEmpty()
             ? QString()
             : storage::GetPredefinedFieldName(storage::ArticlesArchive(), field) + QStringLiteral(": ") + value;
}

}  // namespace retail_sale_tools

using namespace retail_sale_tools;

// Widths in pixels, indexed by grid column. The fixed shares add up to 49 percent and the
// description takes what is left: a width of 1000 with narrow titles gives 30 + 120 + 80 + 50 + 80
// + 90 + 40 = 490, and 510 for the description.
QVector<int> SaleColumnShares(int clientWidth, bool costAccess, const QVector<int>& titleWidths) {
  QVector<int> w(23, 0);
  // A column is never narrower than its title. QVector::value gives 0 for an index outside
  // titleWidths, so a short or empty list simply sets no minimum.
  auto share = [clientWidth, &titleWidths](int field, int percent) {
    return qMax(clientWidth * percent / 100, titleWidths.value(field));
  };
  w[0] = share(0, 3);
  w[kSaleCode] = share(kSaleCode, 12);
  w[kSaleQuantity] = share(kSaleQuantity, 8);
  w[kSaleDiscount] = share(kSaleDiscount, 5);
  w[kSalePrice] = share(kSalePrice, 8);
  w[kSaleAmount] = share(kSaleAmount, 9);
  w[kSaleVat] = share(kSaleVat, 4);
  // Must follow the seven widths it subtracts. When wide titles use up the room, the floor of 40
  // or the title's own width holds, and the columns together become wider than clientWidth.
  w[kSaleDescription] = qMax(qMax(40, titleWidths.value(kSaleDescription)),
                             clientWidth - w[0] - w[kSaleCode] - w[kSaleQuantity] - w[kSaleDiscount] - w[kSalePrice] -
                                 w[kSaleAmount] - w[kSaleVat]);
  w[kSaleUnit] = w[kSaleVat];
  for (int f = kSaleKind; f <= kSaleExtra1 + 5; ++f) w[f] = w[kSaleCode];
  // Without cost access the column stays in the grid, so the indexes don't shift, but at one pixel
  // it can't be read.
  w[kSaleCost] = costAccess ? w[kSalePrice] : 1;
  w[kSaleCopy] = w[kSalePrice];
  w[kSaleFlag] = 1;
  w[kSaleBom] = 1;
  return w;
}

// On the code column of a row that is unused or past the end, the article meant is that of the row
// above: with two rows in use, row 3 gives 2. From row 1 there is nothing above, so the row is
// returned as it is.
int SaleArticleRow(const SaleGrid& grid, int row, bool onCodeColumn) {
  if (onCodeColumn && row >= 2 && (row > grid.count() || !grid.row(row).used())) return row - 1;
  return row;
}

// The fields of the bar-separated list match the used rows by position, from row 1. Each row takes
// one field off the local copy, so a field left empty in the list still has to be there to keep
// later rows aligned.
void FillSaleWarehouses(SaleGrid& grid, const QString& list) {
  QString rest = list;
  for (int r = 1, last = UsedSaleRows(grid); r <= last; ++r)
    grid.row(r)[kSaleCategory3] =
        SaleCategoryCell(kSaleCategory3, masters::ParseCategoryNumber(core::TakeBarField(rest)));
}

bool InsertQuickSearchArticle(int row) {
  const storage::PArchivio a = storage::ArticlesArchive();
  // The order of the tests matters: PElemtr is looked at only after the search has run, because
  // the article to insert is read from there.
  if (a == nullptr || !a->DAT.GestRicercaRapidaOk || !masters::QuickSearch(true) || a->PElemtr == nullptr) return false;
  PutArticleInSaleRow(RetailSale().grid, row, a->PElemtr, 1);
  return true;
}

// A row outside the grid gives empty quotes instead of an invalid access.
QString CreateFromRowCaption(const SaleGrid& grid, int row) {
  const QString code = row >= 1 && row <= grid.count() ? RowText(grid.row(row), kSaleCode) : QString();
  return QStringLiteral("Crea \"") + code + QLatin1Char('"');
}

// Turns the row into preset values, opens the article insertion with them and, if an article was
// really added, puts it back in the same row. False means no article was put in the row: it was
// unusable, the duplicate code was refused, or nothing was added.
bool CreateSaleArticleFromRow(int r, bool automatic) {
  const SaleGrid& grid = RetailSale().grid;
  const storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr || r < 1 || r > grid.count() || !grid.row(r).used()) return false;
  const SaleRow& row = grid.row(r);
  const QString code = RowText(row, kSaleCode);
  // Asked before the presets are touched, so a refusal changes nothing. A row without a code skips
  // the question.
  if (!code.isEmpty() && documents::ArticleCodeExists(code) &&
      !core::AskTranslatedYesNoParts(QStringLiteral("Codice articolo "), QLatin1Char('"') + code + QLatin1Char('"'),
                                     QStringLiteral(" esistente. Confermi creazione.")))
    return false;
  // The presets are shared state: values left from an earlier creation would otherwise end up in
  // this article.
  masters::ClearMasterPresetValues();
  const core::CustomisationState& o = core::Customisation();
  // The row's code where "articolo", "a barre" and "fornitore" say; with none ticked as a typed
  // code goes (a bar code into the bar code, any other into the code): an article made from a
  // row always carries the code the row is sold under.
  masters::PresetTypedArticleCode(code, {.keepCode = true,
                                         .articleCode = o.RetailSaleSearchArticle,
                                         .barcode = o.RetailSaleSearchBarcode,
                                         .supplierCode = o.RetailSaleSearchSupplier});
  masters::AddMasterPresetValueIfFilled(row[kSaleDescription], documents::kArtDescription);
  // The descriptions of the code-less rows below become the article's further description lines.
  for (int next = r + 1, offset = 1;
       offset < a->DAT.NumDescrDoc && next <= grid.count() && RowText(grid.row(next), kSaleCode).isEmpty() &&
       !RowText(grid.row(next), kSaleDescription).isEmpty();
       ++next, ++offset)
    masters::AddMasterPresetValueAt(grid.row(next)[kSaleDescription], documents::kArtDescription, offset);
  masters::AddMasterPresetValueIfFilled(RowText(row, kSaleDiscount), kArtSalesDiscounts);
  // The row's price goes to the field of the list the sale is using, so the new article has that
  // price when the same list is applied again.
  masters::AddMasterPresetValueIfFilled(RowText(row, kSalePrice), PresetPriceField(SalePricing().SalePriceList));
  masters::AddMasterPresetValueIfFilled(RowText(row, kSaleVat), documents::kArtVat);
  masters::AddMasterPresetValueIfFilled(RowText(row, kSaleUnit), storage::kArtUnit);
  const int categories[] = {kSaleKind, kSaleCategory1, kSaleCategory2, kSaleCategory3};
  // Only the number at the start of a category cell is kept; any text after it is dropped. The
  // four cells fill four consecutive article fields in the order of the array.
  for (int i = 0; i < 4; ++i)
    masters::AddMasterPresetValueIfFilled(masters::GetLeadingDigits(row[categories[i]].trimmed()),
                                          kArtFirstCategory + i);
  masters::AddMasterPresetValueIfFilled(SaleRowCost(row).trimmed(), kArtLastCost);
  for (int i = 0; i < 6; ++i)
    masters::AddMasterPresetValueIfFilled(RowText(row, kSaleExtra1 + i), kArtFirstExtraColumn + i);
  // Taken just before the insertion: any article appended earlier would be mistaken for the new
  // one.
  const storage::PuntElem before = LastArchivedArticle();
  InsertArticleWithPresets(true, automatic);
  const storage::PuntElem after = LastArchivedArticle();
  // An unchanged tail means the insertion added nothing, so the sale row stays as typed. This
  // relies on new articles being linked at the end of the chain.
  if (after == nullptr || after == before) return false;
  // The new article becomes the archive's current element before the row is filled from it.
  a->PElemtr = after;
  after->ValidoSel = true;
  PutArticleInSaleRow(RetailSale().grid, r, after, 1);
  return true;
}

// Shortens the text until the caller's measure accepts it or it is down to 15 characters, so the
// result may still not fit. The first cut removes 10 characters and adds the dots; later cuts
// remove 13, dots included, for a net 10. A text of 40 that never fits goes to 33, 23 and then 13.
QString FitSuppliersText(const QString& text, const std::function<bool(const QString&)>& fits) {
  QString shown = text;
  while (!fits(shown) && shown.size() > 15)
    shown = shown.left(shown.endsWith(QStringLiteral("...")) ? shown.size() - 13 : shown.size() - 10) +
            QStringLiteral("...");
  return shown;
}

// Mixes the row's own figures with fields of the current article, so the row's article must
// already be the current one. Without costAccess the cost figures and the row markup keep their
// initial values.
SaleArticleInfo ComputeSaleArticleInfo(const SaleRow& row, bool costAccess,
                                       const std::function<bool(const QString&)>& fits) {
  SaleArticleInfo info;
  const core::SystemDataState& s = core::SystemData();
  const double quantity = core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
  const double price = core::TextToFloatDef0(row[kSalePrice], s.SalePriceFormat);
  const double amount = core::TextToFloatDef0(row[kSaleAmount], s.AmountFormat);
  const double vat = core::TextToFloatDef0(row[kSaleVat], core::Tables().VatRateFormat);
  // The VAT cell holds a code, which is turned into its rate first: a rate of 22 gives a factor of
  // 1.22.
  const double vatFactor = 1 + core::GetVatRateOfCode(vat) / 100;
  if (!row[kSaleDiscount].trimmed().isEmpty())
    info.discountedPrice = core::FormatNumber(s.SalePriceFormat, true,
                                              price * documents::GetDiscountTextFactor(QString(), row[kSaleDiscount]));
  info.averagePrice = masters::ArticleField(kArtAverageSalePrice).trimmed();
  if (costAccess) {
    // Cost and date fields run in parallel: cost field kArtLastCost + i belongs to date field 24 +
    // i. A cost without a date is shown alone.
    for (int i = 0; i < 3; ++i) {
      const QString date = masters::ArticleField(kArtLastCostDate + i).trimmed();
      info.costs[i] = masters::ArticleField(kArtLastCost + i).trimmed() +
                      (date.isEmpty() ? QString() : QStringLiteral("  ") + date);
    }
    info.costs[3] = masters::ArticleField(kArtAverageCost).trimmed() + QStringLiteral("      ") +
                    masters::ArticleField(kArtCurrentAverageCost).trimmed();
    // Needed only when sale prices include VAT and costs don't, to make the two comparable: a cost
    // of 10 at 22 percent is shown as 12.2.
    if (s.SalePricesIncludeVat && !s.PurchaseCostsIncludeVat)
      info.costWithVat =
          core::FormatNumber(s.PurchaseCostFormat, true, masters::ArticleNumber(kArtLastCost) * vatFactor);
    // Uses the row's price and discount against the article's last cost, so it stays inside the
    // cost access test.
    info.rowMarkup = documents::ComputeMarkupAndCheckPrice(
        masters::ArticleField(documents::kArtDescription), row[kSalePrice], masters::ArticleField(kArtLastCost),
        row[kSaleVat], masters::ArticleField(documents::kArtMinimumPrice), row[kSaleDiscount],
        masters::ArticleField(kArtMaximumDiscount), false);
  }
  info.markup = masters::ArticleField(kArtMarkup).trimmed();
  const entry::VatSideFigures other = entry::OtherVatSide(s.SalePricesIncludeVat, true, amount, quantity, vatFactor);
  info.vatPriceCaption = other.priceCaption;
  info.vatAmountCaption = other.amountCaption;
  info.vatPrice = core::FormatNumber(s.SalePriceFormat, true, other.price);
  info.vatAmount = core::FormatNumber(s.AmountFormat, true, other.amount);
  info.suppliers = FitSuppliersText(masters::ArticleField(kArtSuppliers).trimmed(), fits);
  info.pieces = ArticleFieldTitled(documents::kArtPiecesPerPackage);
  info.info = ArticleFieldTitled(kArtInfo);
  return info;
}

QString SalePageTitle(int number) {
  // The keypad is not a page to open on: its number (8) opens on "Totali".
  static const char* const kTitles[] = {"Totali",       "Info",         "Dati ",  "Stampa",  "Prima Nota",
                                        "Touch-screen", "Touch-screen", "Totali", "Tastiera"};
  // Numbers start at 1 and the table at 0; anything outside 1 to 9 opens the first page.
  return QString::fromUtf8(kTitles[number >= 1 && number <= 9 ? number - 1 : 0]);
}

// The first match wins, so repeated titles don't come back to the number they came from:
// "Touch-screen" gives 6 even for page 7, and "Totali" gives 1 even for 8. The comparison is
// exact, including the trailing blank of "Dati ". An unknown title gives 1.
int SalePageNumber(const QString& title) {
  for (int n = 1; n <= 9; ++n)
    if (SalePageTitle(n) == title) return n;
  return 1;
}

// The operator's link takes precedence over the user number, and at most one category is written:
// operator 5 linked to category 2 puts "5" in categories[1]. With operator 0 or a link outside 1
// to 3, the user number goes to the third category if userInCode3 is set.
void ApplyOperatorClientCategories(QString (&categories)[3], int saleOperator, int linkedCategory, bool userInCode3,
                                   int userNumber) {
  if (saleOperator > 0 && linkedCategory >= 1 && linkedCategory <= 3)
    categories[linkedCategory - 1] = QString::number(saleOperator);
  else if (userInCode3)
    categories[2] = QString::number(userNumber);
}

int SaleUserNumber() {
  const core::WorkstationState& ws = core::WS();
  // In multi-user mode the workstation's code identifies the user, not the login, and is capped at
  // 55.
  if (ws.MultiUserMode) return qMin(ws.WorkstationUserCode, 55);
  return core::Users().LoggedUserNumber;
}

QString TouchTotalText(double total) {
  const int code = core::SystemData().TotalsFormat;
  const LoyaltyState& l = Loyalty();
  const double voucher = GetVoucherValue(l.VoucherNumber);
  // The subtraction is spelled out only while a chosen voucher with a value is still to be
  // applied: a total of 50 and a voucher of 10 read as 50-10=40, each in the totals format.
  // Otherwise the total stands alone.
  if (l.VoucherNumber == 0 || l.VoucherApplied || voucher == 0) return core::FormatNumber(code, false, total);
  return core::FormatNumber(code, false, total) + QLatin1Char('-') + core::FormatNumber(code, false, voucher) +
         QLatin1Char('=') + core::FormatNumber(code, false, total - voucher);
}

QString SalePointsText(const QString& pointsText) {
  const int code = core::SystemData().PointsFormat;
  const LoyaltyState& l = Loyalty();
  // Parsed and formatted again so that the points follow the points format however the text was
  // written.
  const QString points = core::FormatNumber(code, false, core::TextToFloatDef0(pointsText, code));
  // Unlike the touch total, the voucher text stays after the voucher has been applied.
  return QStringLiteral("Punti : ") + points +
         (l.VoucherNumber > 0 ? QStringLiteral(" - ") + l.VoucherText : QString());
}

bool IsTouchPage(const QString& title) {
  return title == QLatin1String("Touch-screen") || title == QLatin1String("Tastierino") ||
         title == QLatin1String("Tastiera");
}

bool LookUpSaleTown(bool forceDialog) {
  RetailSaleState& s = RetailSale();
  // An empty town or a failed lookup leaves the four address fields as they were.
  if (s.town.trimmed().isEmpty() || !masters::LookUpMunicipality(s.town.trimmed(), false, forceDialog)) return false;
  // The lookup leaves its result in shared state, so it is copied into the sale at once; the
  // region found fills the sale's zone.
  const masters::MunicipalitiesState& found = masters::Municipalities();
  s.town = found.FoundTown.trimmed();
  s.postcode = found.FoundTownCode.trimmed();
  s.province = found.FoundProvince.trimmed();
  s.zone = found.FoundRegion.trimmed();
  return true;
}

bool SaleArticleNoteDue(const QString& code, const QString& note, const QString& lastCode) {
  return entry::ArticleNoteAlertDue(code, note, QStringLiteral("V"), lastCode);
}

// The caller keeps lastCode between calls; it changes only when a note is due.
void ShowSaleArticleNote(QString& lastCode) {
  const masters::LineArticlePriceState& current = masters::LineArticlePrice();
  if (!current.ArticleIsCurrent) return;
  const QString code = masters::ArticleField(documents::kArtCode).trimmed();
  const QString note = masters::ArticleField(kArtNote);
  if (!SaleArticleNoteDue(code, note, lastCode)) return;
  // Stored before the notes are shown, so a call made while they are open already compares with
  // this article.
  lastCode = code;
  masters::NotesCall call;
  call.title = masters::ArticleField(documents::kArtDescription).trimmed();
  call.currentSummary = note;
  call.warningMode = true;
  call.code = current.CurrentArticleCode;
  call.archive = storage::ArticlesArchive();
  masters::ShowRecordNotes(call);
}

}  // namespace retail
