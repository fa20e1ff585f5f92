// Articles put into the rows of the line editor's grid.

#include "entry/line_grid_articles.h"

#include <QStringList>
#include <utility>

#include "core/custom_parameters_state.h"
#include "core/lire_euro.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/article_lots.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_cursor.h"
#include "entry/line_grid_rows.h"
#include "entry/line_update_fields.h"
#include "entry/stock_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/customer_price_list.h"
#include "masters/line_article_price.h"
#include "masters/master_list.h"
#include "masters/master_records.h"
#include "masters/search.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/articles_archive_stand_in.h"
#include "storage/check_characters.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace entry {

namespace {

// Article fields the placing reads.
constexpr int kUnit = 4;
constexpr int kMerchandiseCategory = 16;  // then 17, 18, 19 for lists 3, 4, 5
constexpr int kLastCost = 28;
constexpr int kDefaultQuantity = 62;
constexpr int kFirstExtraColumn = 73;  // .. 78

documents::LineDiscountMode DiscountMode() {
  return documents::GetEffectiveLineDiscountMode(
      documents::LineDiscountModeFromNumber(documents::DocParams().DocLineDiscountMode),
      documents::DocHeader().Listino);
}

bool PersonalListApplies() {
  const int mode = documents::DocParams().DocCustomPriceListMode;
  return masters::LineArticlePrice().PiecesPerPackage <= 1 && (mode == 3 || mode == 4);
}

QString ArticleCategoryText(int list, int field) {
  return masters::GetCategoryNumberedTextFromText(list, masters::ArticleField(field));
}

// The grid keeps room to type below the rows being written.
void GrowNearEnd(LineEditorGrid& grid, int row, int within, int by) {
  if (row + within < grid.programRowCount()) return;
  grid.setProgramRowCount(grid.programRowCount() + by);
  NumberEditorRows(grid, false);
}

QString QuantityAfterPackage(const QString& quantity) {
  if (!documents::ArticlesHaveField(documents::kArtPackageCode)) return quantity;
  return core::MultiplyNumberText(quantity, core::SystemData().QuantityFormat, documents::Lookup().PackageFactor);
}

QString VatTextForArticle(const LineEntryOptions& options) {
  if (!options.vatBox) return {};
  const double partyRate = LineEditorSetup().DocumentVatRate;
  if (partyRate != 0) return core::FormatNumber(core::Tables().VatRateFormat, true, partyRate);
  return masters::ArticleField(documents::kArtVat).trimmed();
}

// Categories 2 to 4: lists 3, 4 and 5 of the article's fields 17 to 19.
constexpr int kOtherCategoryFields[] = {kFieldCategory3, kFieldCategory4, kFieldCategory5};
QString OtherCategoryText(int i) { return ArticleCategoryText(3 + i, kMerchandiseCategory + 1 + i); }

void WriteCategories(LineEditorGrid& grid, int row) {
  for (int i = 0; i < 3; ++i) grid.setField(kOtherCategoryFields[i], row, OtherCategoryText(i));
  if (const int warehouse = ActiveLineWarehouse(); warehouse > 0)
    grid.setField(kFieldCategory5, row,
                  masters::GetCategoryText(5, warehouse, masters::CategoryTextForm::NumberedText));
}

// Additional column c (1..6) from the article, else the column's initial text.
QString ExtraColumnText(int c) {
  const documents::DocumentParameters& p = documents::DocParams();
  QString text = masters::ArticleField(kFirstExtraColumn + c - 1).trimmed();
  // The initial text is a formula when the columns are computed: the recalculation fills it.
  if (text.isEmpty() && !p.DocComputeExtraColumns) text = p.ExtraColumnFormulas[c];
  return text;
}

void WriteExtraColumns(LineEditorGrid& grid, int row) {
  for (int c = 1; c <= 6; ++c) grid.setField(kFieldExtra1 + c - 1, row, ExtraColumnText(c));
  WriteDocumentNumberColumn(grid, row);
}

QString ArticleCostText() {
  return CostCellText(masters::ArticleField(kLastCost).trimmed(), EditorColumns().MayShowCosts);
}

// Pieces per package of the current article: field 42 in the package modes, else -1.
void SetPiecesPerPackage() {
  const int mode = documents::DocParams().DocLineDiscountMode;
  masters::LineArticlePrice().PiecesPerPackage =
      mode == 4 || mode == 5 ? masters::ArticleNumber(documents::kArtPiecesPerPackage) : -1;
}

// The row price of the current article for the row's quantity and first category, with
// promotions and the personal list.
QString ArticleRowPrice(const LineEditorGrid& grid, int row, const QString& code) {
  QString price;
  documents::LineRoutines().PromotionApplied = false;
  masters::SetLinePriceFromArticle(code, grid.field(kFieldQuantity, row), grid.field(kFieldCategory6, row), {}, price);
  return price;
}

// Price and discount of the current article; no discount on a promotional price.
void WritePriceAndDiscount(LineEditorGrid& grid, int row, const QString& code) {
  grid.setRowPriceText(row, ArticleRowPrice(grid, row, code), documents::GetPriceFormatCode());
  grid.setField(kFieldDiscount, row,
                documents::LineRoutines().PromotionApplied ? QString() : GetLineDiscountTextForArticle(code));
}

// The further description lines of the article into the blank descriptions of the rows below.
void WriteExtraDescriptionLines(LineEditorGrid& grid, int row) {
  storage::PArchivio articles = storage::ArticlesArchive();
  const int first = storage::GetPredefinedFieldNumber(articles, documents::kArtDescription);
  if (first < 1) return;
  const QString& record = masters::LineArticlePrice().CurrentArticleRecord;
  for (int i = 2, r = row + 1; i <= articles->DAT.NumDescrDoc && r < grid.programRowCount(); ++i, ++r) {
    if (!grid.field(kFieldDescription, r).trimmed().isEmpty()) break;
    const QString line = storage::GetField(articles, record, first + i - 1).trimmed();
    if (line.isEmpty()) break;
    grid.setField(kFieldDescription, r, line);
  }
}

// The last steps of every placing: keys expanded, capitals, the row recalculated.
void FinishPlacedRow(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun& run) {
  grid.setCell(kBillColumn, row, QString());
  for (int field : {int(kFieldDescription), int(kFieldExtra1), int(kFieldExtra1) + 1, int(kFieldExtra1) + 2,
                    int(kFieldExtra1) + 3, int(kFieldExtra1) + 4, int(kFieldExtra6)}) {
    const QString text = grid.field(field, row);
    if (text.contains(QLatin1Char('['))) grid.setField(field, row, documents::ExpandDocumentKeys(text));
  }
  if (options.upperCase) {
    for (int field : {int(kFieldCode), int(kFieldDescription)})
      grid.setField(field, row, grid.field(field, row).toUpper());
  }
  RecalcRowFormulas(grid, row);
  run.lastRow = row;
}

// Every blank-separated term of a text.
QStringList Terms(const QString& text) {
  return QString(text).replace(QLatin1Char('%'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The row's article by its code becomes the current one; false when there is none.
bool MakeRowArticleCurrent(const LineEditorGrid& grid, int row) {
  const QString code = grid.field(kFieldCode, row).trimmed();
  storage::PuntElem article = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  masters::SetCurrentArticle(article);
  return article != nullptr;
}

double RowQuantity(const LineEditorGrid& grid, int row) {
  return core::TextToFloatDef0(grid.field(kFieldQuantity, row), core::SystemData().QuantityFormat);
}

void SetRowDiscountPercent(LineEditorGrid& grid, int row, double percent) {
  grid.setField(kFieldDiscount, row, core::FormatNumber(core::SystemData().PercentPlusFormat, true, percent));
}

void RepriceRow(LineEditorGrid& grid, int row, bool keepOld) {
  if (!MakeRowArticleCurrent(grid, row)) return;
  const QString before = grid.field(kFieldPrice, row);
  QString price = before;
  masters::LineArticlePrice().PriceFromTable = false;
  masters::SetLinePriceFromArticle(
      grid.field(kFieldCode, row).trimmed(), grid.field(kFieldQuantity, row), grid.field(kFieldCategory6, row),
      {.usePersonalPrice = false, .applyConversion = true, .applyPromotion = false}, price);
  if (keepOld && !masters::LineArticlePrice().PriceFromTable) price = before;
  grid.setRowPriceText(row, price, documents::GetPriceFormatCode());
  RecalcRowFormulas(grid, row);
}

}  // namespace

LineEntryOptions CurrentLineEntryOptions() {
  LineEntryOptions o;
  o.vatBox = IsControlChecked(QStringLiteral("CheckBox_Iva"));
  o.replaceRowData = IsControlChecked(QStringLiteral("CheckBox_Sostit"));
  o.upperCase = UpperCaseTypedTicked();
  o.searchByPartOfCode = IsControlChecked(QStringLiteral("CheckBox_RicParz"));
  o.searchByPartOfDescription = IsControlChecked(QStringLiteral("CheckBox_RicDesc"));
  o.onlyInStock = IsControlChecked(QStringLiteral("CheckBox_RicQm0"));
  o.insertNewArticle = IsControlChecked(QStringLiteral("CheckBox_InsNvo"));
  o.amountEditMode = AmountEditModeOfBoxes();
  return o;
}

QString GetLineDiscountTextForArticle(const QString& code) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QString text;
  switch (DiscountMode()) {
    case documents::LineDiscountMode::Header:
      if (!core::SystemData().AddHeaderDiscountsToLines)
        text = documents::FormatDiscountText(h.ScontoPerc1, h.SCONTO2PERC, h.SCONTO3PERC);
      break;
    case documents::LineDiscountMode::Articles:
      text = masters::ArticleField(masters::SideDiscountField()).trimmed();
      break;
    case documents::LineDiscountMode::Bands: {
      text = documents::GetDiscountTextPart(masters::ArticleField(masters::SideDiscountField()), h.Listino).trimmed();
      bool number = false;
      const int value = text.toInt(&number);
      // -1 to -5 name a price list, not a discount.
      if (number && value >= -5 && value <= -1) text.clear();
      break;
    }
    default: break;
  }
  if (PersonalListApplies()) {
    masters::EnsureCustomerPriceList(h.NOMECLIFATT);
    text = masters::GetCustomerDiscountText(code, text);
  }
  return text;
}

QString GetDefaultQuantityText() {
  const int code = core::SystemData().QuantityFormat;
  const QString own = masters::ArticleField(kDefaultQuantity).trimmed();
  if (!own.isEmpty()) return core::NormalizeNumberText(own, code);
  return core::FormatNumber(code, true, documents::DocParams().DocDefaultQuantity);
}

QString GetPercentRowPrice(LineEditorGrid& grid, int row) {
  const int priceCode = documents::GetPriceFormatCode();
  for (int r = row - 1; r >= 1; --r) {
    if (grid.field(kFieldUnit, r).trimmed() == QLatin1String("%") || grid.field(kFieldAmount, r).trimmed().isEmpty())
      continue;
    const QString discount = grid.field(kFieldDiscount, r);
    if (discount.trimmed().isEmpty()) return core::ReformatNumberText(grid.field(kFieldAmount, r), priceCode, true);
    grid.setField(kFieldDiscount, row, discount);
    return core::FormatNumber(priceCode, true,
                              RowQuantity(grid, r) * core::TextToFloatDef0(grid.field(kFieldPrice, r), priceCode));
  }
  return {};
}

bool FindCurrentRowArticle(const LineEditorGrid& grid, int row, bool warn) {
  storage::PArchivio articles = storage::ArticlesArchive();
  if (articles == nullptr) return false;
  const QString code = row >= 1 ? grid.field(kFieldCode, row).trimmed() : QString();
  articles->PElemtr = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  masters::SetCurrentArticle(articles->PElemtr);
  if (articles->PElemtr == nullptr && warn)
    core::ShowError(storage::GetElementNameSingular(articles) + QStringLiteral(" non in anagrafica"));
  return articles->PElemtr != nullptr;
}

void PlaceArticleInRow(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun& run) {
  SetPiecesPerPackage();
  // The fields of the party it names filled from the document's party.
  QString description = ExpandArticleDescriptionForParty(masters::ArticleField(documents::kArtDescription).trimmed());
  const QString code = masters::ArticleField(documents::kArtCode).trimmed();
  // The line's production lot: a lot refused stops the placing and leaves the row as it was.
  const bool lots = LineLotsAsked();
  LineLot lot;
  if (lots) {
    lot = AskLineLot(code, description);
    if (!lot.ok) {
      run.stopped = true;
      return;
    }
    description = lot.description;
  }
  GrowNearEnd(grid, row, 15, 150);
  const bool replace = !run.keepRowData && (options.replaceRowData || grid.field(kFieldCode, row).trimmed().isEmpty() ||
                                            grid.field(kFieldDescription, row).trimmed().isEmpty());
  const QString previousCode = grid.field(kFieldCode, row).trimmed();
  if (code.isEmpty()) run.articleWithoutCode = true;
  run.placedCodes += code + QLatin1Char('|');
  grid.setField(kFieldCode, row, code);
  grid.setField(kFieldDescription, row, description);
  if (replace) grid.setField(kFieldQuantity, row, QuantityAfterPackage(GetDefaultQuantityText()));
  if (replace || code != previousCode) {
    if (run.underStock)
      grid.setField(kFieldQuantity, row, UnderStockQuantityText(*run.underStock, grid.field(kFieldQuantity, row)));
    grid.setField(kFieldCategory6, row, ArticleCategoryText(6, kMerchandiseCategory));
    if (replace) {
      WritePriceAndDiscount(grid, row, code);
      grid.setField(kFieldVat, row, VatTextForArticle(options));
    }
    grid.setField(kFieldUnit, row, masters::ArticleField(kUnit).trimmed());
    if (grid.field(kFieldUnit, row) == QLatin1String("%") && grid.field(kFieldPrice, row).trimmed().isEmpty())
      grid.setRowPriceText(row, GetPercentRowPrice(grid, row), documents::GetPriceFormatCode());
    grid.setField(kFieldPackages, row, QString());
    WriteCategories(grid, row);
    grid.setField(kFieldCost, row, ArticleCostText());
    WriteExtraColumns(grid, row);
    if (lots) WriteLineLot(grid, row, code, lot.lot);
  }
  FinishPlacedRow(grid, row, options, run);
  WriteExtraDescriptionLines(grid, row);
}

QString UnderStockQuantityText(const masters::UnderStockRule& rule, const QString& defaultQuantity) {
  constexpr int kMinimumStock = 12, kCurrentQuantity = 22, kAvailableQuantity = 68;
  const int code = core::SystemData().QuantityFormat;
  storage::PArchivio articles = storage::ArticlesArchive();
  double q = 0;
  switch (rule.rule) {
    case 1: q = rule.value; break;
    case 2: q = masters::ArticleNumber(kMinimumStock); break;
    case 3:
      q = core::TextToFloatDef0(
          storage::GetField(articles, masters::LineArticlePrice().CurrentArticleRecord, rule.field).trimmed(), code);
      break;
    default: q = core::TextToFloatDef0(defaultQuantity, code); break;
  }
  if (rule.multiply && rule.factor != 0) q *= rule.factor;
  if (rule.subtract) {
    const bool available =
        core::SystemData().ManageCommittedQuantity && storage::IsPredefinedFieldMapped(articles, kAvailableQuantity);
    q -= masters::ArticleNumber(available ? kAvailableQuantity : kCurrentQuantity);
  }
  return core::FormatNumber(code, true, q);
}

namespace {

// The placing of the chosen articles of the archive that is the articles archive now.
int PlaceChosenArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun& run) {
  storage::PArchivio articles = storage::ArticlesArchive();
  int chosen = 0;
  for (storage::ELEM* e = articles->PE; e != nullptr; e = e->Psucc) chosen += e->ValidoSel ? 1 : 0;
  if (grid.programRowCount() - row < chosen + 50) {
    grid.setProgramRowCount(grid.programRowCount() + 101);
    NumberEditorRows(grid, false);
  }
  int r = row;
  for (storage::ELEM* e = articles->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    if (run.stopped) break;
    masters::SetCurrentArticle(e);
    PlaceArticleInRow(grid, r++, options, run);
  }
  if (run.lastRow == 0) return row;
  LineGridEditState& s = LineGridEdit();
  s.CodesPlaced += run.placedCodes;
  if (!documents::DocParams().DocTypeArticleDescription) s.CodeEntryState = 2;
  SetEditorTitle(true);
  if (run.articleWithoutCode) {
    const QString element = storage::GetElementNameSingular(articles);
    core::ShowWarning(
        element + QStringLiteral(" senza codice. Non verranno effettuate le movimentazioni di magazzino per questo ") +
        element + QLatin1Char('.'));
  }
  return run.lastRow;
}

}  // namespace

int PlaceSelectedArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options, PlacingRun run) {
  if (row < 1) return row;
  int last = row;
  {
    // Another archive's articles are read in its own layout: it stands in for the articles
    // archive while they are placed.
    const storage::ArticlesArchiveStandIn standIn(run.source);
    last = PlaceChosenArticles(grid, row, options, run);
  }
  // Its last article must not stay current, to be read in the articles archive's layout.
  if (run.source != nullptr) masters::SetCurrentArticle(nullptr);
  return last;
}

bool InsertArticleForTypedCode(LineEditorGrid& grid, int row, const QString& code, const LineEntryOptions& options) {
  storage::PArchivio articles = storage::ArticlesArchive();
  masters::ClearMasterPresetValues();
  const bool keepCode = masters::PresetTypedArticleCode(
      code.trimmed(), {.keepCode = IsControlChecked(QStringLiteral("CheckBox_RipCod")),
                       .articleCode = IsControlChecked(QStringLiteral("CheckBox_RipArt")),
                       .barcode = IsControlChecked(QStringLiteral("CheckBox_RipBar")),
                       .supplierCode = IsControlChecked(QStringLiteral("CheckBox_RipForn"))});
  storage::SetAllSelected(articles->PE, false);
  const storage::PuntElem lastBefore = storage::GetLastElement(articles->PE);
  // One article for this row: the form's own "Inserisci in successione" waits for the next time.
  bool& succession = masters::MasterRecords().InsertInSuccession;
  const bool keptSuccession = std::exchange(succession, false);
  masters::InsertMasterRecord(articles, {.applyPresets = keepCode});
  succession = keptSuccession;
  const storage::PuntElem last = storage::GetLastElement(articles->PE);
  if (last == nullptr || last == lastBefore) return false;
  articles->PElemtr = last;
  storage::SelectCurrentElement(articles);
  masters::SetCurrentArticle(last);
  PlacingRun run;
  PlaceArticleInRow(grid, row, options, run);
  LineGridEdit().CodesPlaced += run.placedCodes;
  return true;
}

bool HandleTypedArticleCode(LineEditorGrid& grid, int row, const QString& typed, const LineEntryOptions& options,
                            bool fromKeypad) {
  const QString code = documents::TrimVariableWeightBarcode(typed.trimmed());
  if (code.isEmpty()) return false;
  bool placed = false;
  documents::Lookup().PackageFactor = 1;
  storage::PArchivio articles = storage::ArticlesArchive();
  if (documents::FindArticleForCode(code)) {
    masters::SetCurrentArticle(articles->PElemtr);
    PlacingRun run;
    PlaceArticleInRow(grid, row, options, run);
    LineGridEdit().CodesPlaced += run.placedCodes;
    placed = true;
  } else if (options.searchByPartOfCode) {
    if (masters::SearchArchiveByCode(articles, code, true, options.onlyInStock))
      placed = PlaceSelectedArticles(grid, row, options) > 0;
  } else if (!fromKeypad && options.insertNewArticle) {
    placed = InsertArticleForTypedCode(grid, row, code, options);
  } else {
    core::Ui().beep();
  }
  ForgetEditedCell();
  return placed;
}

int PlaceSupplierArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options) {
  constexpr int kSuppliers = 23, kContains = 1;
  if (row < 1) return row;
  storage::PArchivio articles = storage::ArticlesArchive();
  const QString party = documents::GetDocumentPartyName().trimmed();
  if (!masters::SearchArchiveFull(articles, QStringLiteral("Articoli del fornitore ") + party, party,
                                  {.multipleAllowed = true}, kSuppliers, kContains))
    return row;
  if (!masters::FilterUnderStock(articles, true)) return row;
  PlacingRun run;
  run.underStock.emplace();
  if (!ChooseUnderStockQuantityRule(*run.underStock)) return row;
  return PlaceSelectedArticles(grid, row, options, run);
}

int SearchAndPlaceArticles(LineEditorGrid& grid, int row, const LineEntryOptions& options, bool multiple,
                           storage::PArchivio source) {
  storage::PArchivio articles = source != nullptr ? source : storage::ArticlesArchive();
  const QString element = storage::GetElementNameSingular(articles);
  const QString caption = source != nullptr ? element + QStringLiteral(" da importare dall'archivio ") +
                                                  storage::GetArchiveDisplayName(source)
                                            : element + QStringLiteral(" da inserire");
  if (!masters::SearchArchive(articles, caption, {.multipleAllowed = multiple})) return row;
  PlacingRun run;
  run.source = source;
  const int last = PlaceSelectedArticles(grid, row, options, run);
  return multiple && last > 0 ? last + 1 : last;
}

double FixedQuantityDiscount(double q, double p, int groups, const std::array<double, 4>& d) {
  if (p <= 1) return -1;
  switch (groups) {
    case 1: return q <= p / 2 ? d[0] : q <= p ? d[1] : d[2];
    case 2: return q <= p / 3 ? d[0] : q <= 2 * p / 3 ? d[1] : q <= p ? d[2] : d[3];
    default: return q <= p ? d[0] : d[1];
  }
}

QString QuantityThresholdDiscount(const QString& quantities, const QString& discounts, double q) {
  const QStringList qs = Terms(quantities), ds = Terms(discounts);
  if (qs.isEmpty() || ds.isEmpty()) return {};
  const int code = core::SystemData().QuantityFormat;
  QString discount;
  for (int i = 0; i < qs.size() && i < ds.size(); ++i) {
    discount = ds[i];
    if (core::TextToFloatDef0(qs[i], code) >= q) break;
  }
  return discount;
}

void ApplyFixedQuantityDiscount(LineEditorGrid& grid, int row) {
  if (!MakeRowArticleCurrent(grid, row)) return;
  const documents::DocumentParameters& p = documents::DocParams();
  const std::array<double, 4> d{p.DocQuantityDiscountPercent[1], p.DocQuantityDiscountPercent[2],
                                p.DocQuantityDiscountPercent[3], p.DocQuantityDiscountPercent[4]};
  const double discount = FixedQuantityDiscount(
      RowQuantity(grid, row), masters::ArticleNumber(documents::kArtPiecesPerPackage), p.DocQuantityDiscountGroups, d);
  if (discount >= 0) SetRowDiscountPercent(grid, row, discount);
}

void ApplyQuantityThresholdDiscount(LineEditorGrid& grid, int row) {
  if (!MakeRowArticleCurrent(grid, row)) return;
  const QString discount =
      QuantityThresholdDiscount(masters::ArticleField(documents::kArtPiecesPerPackage),
                                masters::ArticleField(masters::SideDiscountField()), RowQuantity(grid, row));
  if (discount.isEmpty()) return;
  SetRowDiscountPercent(grid, row, core::TextToFloatDef0(discount, core::SystemData().PercentPlusFormat));
}

bool UpdateRowsFromArticles(LineEditorGrid& grid) {
  // The choices of the field list, in its order.
  enum Choice : int {
    kChoiceDescription,
    kChoiceQuantity,
    kChoicePrice,
    kChoiceDiscount,
    kChoiceVat,
    kChoiceUnit,
    kChoiceCategory1,
    kChoiceCategory2,
    kChoiceCost = 10,
    kChoiceExtra1
  };
  const int n = grid.lastFilledRow();
  if (n < 1 || !grid.editable || !HeaderEditor().DocumentEditable) return false;
  QString& selection = core::Customisation().UpdateLinesSelection;
  bool byCode = true;
  if (!ChooseLineUpdateFields(LineEditorUpdateFieldList(), selection, byCode)) return false;
  const auto chosen = [&selection](int i) { return IsUpdateFieldSelected(selection, i); };
  SetEditorTitle(true);
  for (int r = 1; r <= n; ++r) {
    const QString key = grid.field(byCode ? kFieldCode : kFieldDescription, r).trimmed();
    storage::PuntElem article = key.isEmpty() ? nullptr : documents::FindArticle(key, byCode ? 6 : 4);
    if (article == nullptr) continue;
    masters::SetCurrentArticle(article);
    SetPiecesPerPackage();
    const QString code = masters::ArticleField(documents::kArtCode).trimmed();
    grid.setField(kFieldCode, r, code);
    if (chosen(kChoiceDescription))
      grid.setField(kFieldDescription, r, masters::ArticleField(documents::kArtDescription).trimmed());
    if (chosen(kChoiceQuantity)) grid.setField(kFieldQuantity, r, GetDefaultQuantityText());
    if (chosen(kChoiceCategory1)) grid.setField(kFieldCategory6, r, ArticleCategoryText(6, kMerchandiseCategory));
    if (chosen(kChoicePrice)) grid.setRowPriceText(r, ArticleRowPrice(grid, r, code), documents::GetPriceFormatCode());
    if (chosen(kChoiceDiscount)) grid.setField(kFieldDiscount, r, GetLineDiscountTextForArticle(code));
    if (chosen(kChoiceVat)) grid.setField(kFieldVat, r, masters::ArticleField(documents::kArtVat).trimmed());
    if (chosen(kChoiceUnit)) grid.setField(kFieldUnit, r, masters::ArticleField(kUnit).trimmed());
    for (int i = 0; i < 3; ++i)
      if (chosen(kChoiceCategory2 + i)) grid.setField(kOtherCategoryFields[i], r, OtherCategoryText(i));
    if (chosen(kChoiceCost)) grid.setField(kFieldCost, r, ArticleCostText());
    for (int c = 1; c <= 6; ++c)
      if (chosen(kChoiceExtra1 + c - 1)) grid.setField(kFieldExtra1 + c - 1, r, ExtraColumnText(c));
    RecalcRowFormulas(grid, r);
  }
  ComputeGridTotals();
  return true;
}

bool RefillAdditionalColumns(LineEditorGrid& grid) {
  const int n = grid.lastFilledRow();
  if (n < 1 || !grid.editable) return false;
  for (int r = 1; r <= n; ++r) {
    const QString code = grid.field(kFieldCode, r).trimmed();
    storage::PuntElem article = code.isEmpty() ? nullptr : documents::FindArticle(code, 6);
    if (article == nullptr) continue;
    masters::SetCurrentArticle(article);
    WriteExtraColumns(grid, r);
    RecalcRowFormulas(grid, r);
  }
  ComputeGridTotals();
  return true;
}

void RepriceImportedRow(LineEditorGrid& grid, int row) {
  const QString code = grid.field(kFieldCode, row).trimmed();
  storage::PuntElem article = code.isEmpty() ? nullptr : documents::FindArticle(code, 6);
  if (article == nullptr) return;
  masters::SetCurrentArticle(article);
  SetPiecesPerPackage();
  WritePriceAndDiscount(grid, row, code);
  RecalcRowFormulas(grid, row);
}

void ReapplyRowPrice(LineEditorGrid& grid, int row) { RepriceRow(grid, row, false); }
void ReapplyRowPriceKeepingOld(LineEditorGrid& grid, int row) { RepriceRow(grid, row, true); }

void ReapplyAllRowPrices(LineEditorGrid& grid) {
  for (int r = 1, n = grid.lastFilledRow(); r <= n; ++r) ReapplyRowPrice(grid, r);
}

namespace {
bool RowTakesPrice(const LineEditorGrid& grid, int row) {
  return row >= 1 && grid.editable && !grid.field(kFieldDescription, row).trimmed().isEmpty();
}
}  // namespace

bool SetRowPrice(LineEditorGrid& grid, int row, double price) {
  if (!RowTakesPrice(grid, row)) return false;
  const int code = documents::GetPriceFormatCode();
  grid.setRowPriceValue(row, documents::RoundLinePrice(price, code), code);
  RecalcRowFormulas(grid, row);
  return true;
}

bool SetRowPriceFromInfo(LineEditorGrid& grid, int row, const QString& price) {
  if (!RowTakesPrice(grid, row)) return false;
  const int code = documents::GetPriceFormatCode();
  grid.setRowPriceText(row, core::NormalizeNumberText(price, code), code);
  RecalcRowFormulas(grid, row);
  return true;
}

void ConvertRowPricesCurrency(LineEditorGrid& grid, bool toEuro) {
  const int code = documents::GetPriceFormatCode();
  bool error = false;
  for (int r = 1, n = grid.lastFilledRow(); r <= n; ++r) {
    const QString text = grid.field(kFieldPrice, r);
    if (text.trimmed().isEmpty()) continue;
    const double price = core::TextToFloatFlag(text, code, error);
    grid.setRowPriceText(
        r, core::FormatNumber(code, true, toEuro ? core::ConvertLireToEuro(price) : core::ConvertEuroToLire(price)),
        code);
    RecalcRowFormulas(grid, r);
  }
  core::ReportNumericErrors(error, QStringLiteral("Importo"));
}

}  // namespace entry
