// The current row's information, its marker and the photo frame of the line editor.
#include "entry/row_info_display.h"

#include <cmath>
#include <utility>

#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"
#include "entry/header_editor.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/line_marks.h"
#include "entry/row_information.h"
#include "entry/stock_hooks.h"
#include "masters/customer_price_list.h"
#include "masters/line_article_price.h"
#include "masters/record_notes.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace row_info_display {

// Builds the shared RowInfoView for the cursor's row and keeps the marker cell in step with it.
// ShowCurrentRowInfo drives the work: it resets the view, computes or carries over the totals,
// finds the article, then fills prices, stock, remaining stock and VAT figures in that order,
// because later steps use what earlier ones stored. Besides reading, it may write to the grid:
// codes, row numbers, packages, quantities and markers. RowInfoDocument remembers what was already
// warned about or computed, so repeated refreshes stay quiet. The small functions on plain values
// hold the arithmetic and touch no shared state.
constexpr int kArtMinimumStock = 12;
constexpr int kInfoMarkup = 15;
constexpr int kArtSuppliers = 23;
constexpr int kArtComposite = 59;
constexpr int kArtAveragePrice = 36;
constexpr int kArtAverageCost = 31;
constexpr int kArtInfo = 45;
constexpr int kArtCurrentAverageCost = 52;
constexpr int kArtMinimumPrice = 80;
constexpr int kArtMaximumDiscount = 81;
constexpr int kOrdinaryMovement = 11;  // TipoDocForn2 of a document that moves the stock itself
// Differences of binary fractions can leave a tiny negative remainder where the true result is
// zero. A remainder of -0.000001 is therefore no shortage, while -0.01 is one.
constexpr double kStockTolerance = 0.000005;

QString ArticleText(storage::PuntElem e, int predefined) {
  return storage::GetElementPredefinedField(storage::ArticlesArchive(), e, predefined).trimmed();
}

// Articles flagged "S", in either case, are exempt from the stock markers in RowMarker. With
// production disabled the flag is ignored and they are checked like the others.
bool Composite(storage::PuntElem e) {
  return core::IsProductionEnabled() && ArticleText(e, kArtComposite).toUpper() == QStringLiteral("S");
}

// The digits of the article's background-colour field (the archive's own, as its search and its
// form paint it), while "Colori" is ticked and shown.
QString ColourDigits(storage::PuntElem e) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  if (!IsControlChecked(QStringLiteral("CheckBox_Colori")) || !IsControlVisible(QStringLiteral("CheckBox_Colori")) ||
      !storage::IsFieldNumberValid(articles->DAT.iNcColSfo, articles->Arita))
    return {};
  QString digits;
  // Characters other than digits are dropped, so "1-20" reads as "120". The field number was
  // checked against the archive above, before this read.
  for (QChar c : storage::GetElementRawField(articles, e, articles->DAT.iNcColSfo))
    if (c.isDigit()) digits += c;
  return digits;
}

// The result is signed by OutgoingQuantity, so positive means goods leaving the stock. A cell that
// cannot be read as a number is not reported here.
double RowQuantity(const LineEditorGrid& grid, int row) {
  bool error = false;
  const double q = core::TextToFloatFlag(grid.field(kFieldQuantity, row), core::SystemData().QuantityFormat, error);
  return OutgoingQuantity(q, !documents::IsSalesSideKind(), documents::DocHeader().NotaCreditoOk);
}

// Bit 0 says that the stock already reflects this document; the other bits of the number are
// masked out.
bool Posted() { return (documents::DocHeader().ScaricatoMag & 1) != 0; }

RowMarkerInput MarkerInput(const LineEditorGrid& grid, int row, storage::PuntElem e) {
  RowMarkerInput in;
  in.hasCode = !grid.field(kFieldCode, row).trimmed().isEmpty();
  in.found = e != nullptr;
  // Without an article the stock figures keep their defaults. RowMarker does not reach them, since
  // it has answered by then with an empty text or "3".
  if (e == nullptr) return in;
  in.checkStock = documents::IsSalesSideKind() && IsControlChecked(QStringLiteral("CheckBox_ss"));
  in.composite = Composite(e);
  in.posted = Posted();
  in.stock = documents::GetArticleNumericField(e, documents::kArtCurrentQuantity);
  in.minimum = documents::GetArticleNumericField(e, kArtMinimumStock);
  in.quantity = RowQuantity(grid, row);
  in.colourDigits = ColourDigits(e);
  return in;
}

// Step of the row display: in supplier documents, once per row, the warning of a purchase price
// risen beyond the threshold of the system data.
void CheckRowCostIncrease(const LineEditorGrid& grid, int row, storage::PuntElem e) {
  if (documents::IsSalesSideKind() || e == nullptr || RowInfoDocument().CostCheckedRow == row) return;
  // Recorded before the comparison, so refreshing the same row does not warn again. One row number
  // is kept: checking another row and coming back runs the check anew.
  RowInfoDocument().CostCheckedRow = row;
  core::SystemDataState& sys = core::SystemData();
  bool error = false;
  const double price = core::TextToFloatFlag(grid.field(kFieldPrice, row), documents::GetPriceFormatCode(), error);
  // The price is compared net of the row's discount: a price of 10 with a discount factor of 0.9
  // is compared as 9 against the last cost.
  const double effective = documents::GetDiscountTextFactor(QString(), grid.field(kFieldDiscount, row)) * price;
  const std::optional<double> increase = CostIncreaseBeyond(
      effective, documents::GetArticleNumericField(e, storage::kArtLastCost), sys.PurchaseCostIncreasePercent);
  if (!increase) return;
  const int f = sys.PercentPlusFormat;
  bool showAgain = true;
  core::ShowDismissableWarningParts(storage::GetElementNameWithArticle(storage::ArticlesArchive()) + QLatin1Char(' '),
                                    QLatin1Char('"') + grid.field(kFieldDescription, row).trimmed() + QLatin1Char('"'),
                                    QStringLiteral("ha subito un aumento del Costo di Acquisto maggiore del ") +
                                        core::FormatNumber(f, false, sys.PurchaseCostIncreasePercent) +
                                        QStringLiteral("% precisamente il ") + core::FormatNumber(f, false, *increase) +
                                        QLatin1Char('%'),
                                    showAgain);
  // A threshold of 0 is what CostIncreaseBeyond reads as "off", so declining further warnings
  // clears the saved percentage itself, for other documents too.
  if (!showAgain) {
    sys.PurchaseCostIncreasePercent = 0;
    core::SaveSystemData();
  }
}

// Step of the row display: the party's credit position with this document.
void ShowCreditPosition(RowInfoView& v) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  core::SystemDataState& sys = core::SystemData();
  CreditPositionInput in;
  in.creditLimit = HeaderEditor().PartyCreditLimit;
  in.balance = HeaderEditor().PartyBalance;
  in.documentTotal = h.TOT_FATTURA;
  in.creditNote = h.NotaCreditoOk;
  const int kind = documents::Doc().CurrentDocKind;
  in.invoiceKind = kind == 1 || kind == 5;
  in.warehousePosted = (h.ScaricatoMag & 1) != 0;
  in.creditMinusDebit = sys.StatementBalanceCreditMinusDebit;
  in.purchase = !documents::IsSalesSideKind();
  in.totalsFormat = sys.TotalsFormat;
  const CreditPosition p = ComputeCreditPosition(in);
  v.creditText = p.text;
  v.creditNegative = p.negative;
  // The text is filled in whatever happens here; the remaining conditions concern the dialog
  // alone. A limit of 0 counts as no limit set, and the flag keeps the warning to one for the
  // document.
  if (!p.negative || !sys.WarnCreditLimit || in.creditLimit == 0 || RowInfoDocument().CreditWarningGiven) return;
  RowInfoDocument().CreditWarningGiven = true;
  bool showAgain = true;
  core::ShowDismissableWarningWithDetail(QStringLiteral("Si è andati oltre il Fido concesso"),
                                         QLatin1Char('\n') + p.text, showAgain);
  if (!showAgain) {
    // This switches off a saved system setting, so the choice outlives the current document.
    sys.WarnCreditLimit = false;
    core::SaveSystemData();
  }
}

// Step 1 of the row display: the totals, full (the document model) or quick (the grid).
void ShowTotals() {
  const bool full = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int format = core::SystemData().TotalsFormat;
  double taxable = 0, tax = 0, exempt = 0, discount = 0, withholding = 0, contributions = 0, total = 0;
  RowInfoTotals& t = ShownRowInfo().totals;
  // The shared totals start from defaults, so that lock figures or a status line from an earlier
  // full calculation do not survive a switch to the quick one.
  t = RowInfoTotals{};
  t.shown = true;
  if (full) {
    // An editable document is first rebuilt from the grid, otherwise the totals would miss the
    // latest edits. A protected one is totalled as it stands.
    if (HeaderEditor().DocumentEditable) RebuildDocumentFromGrid();
    documents::RecalculateDocumentTotals();
    taxable = h.TOT_IMPONIBILE;
    tax = h.TOT_IMPOSTA;
    exempt = h.TOT_NON_SOGG;
    discount = h.TOT_SCONTOF;
    withholding = h.TotaleRitAcc;
    contributions = h.TotaleContrb;
    total = h.TOT_FATTURA;
    QString status;
    if (h.TotalePeso != 0 && documents::ArticlesHaveField(documents::kArtUnitWeight))
      status = QStringLiteral("Peso ") +
               core::FormatNumber(documents::Pricing().WeightFormatCode, false, h.TotalePeso) + QStringLiteral("   ");
    if (const double q = documents::SumLineQuantities(); q != 0)
      status += QStringLiteral("Tot.Qtà ") + core::FormatNumber(core::SystemData().QuantityFormat, false, q);
    t.statusLine = status;
    // The subtotal rows follow the lines the full totals were computed from.
    bool subtotalError = false;
    ComputeSubtotalLines(EditorLines(), CurrentGridTotalsSettings().formulas.amountFormat, subtotalError);
    core::ReportNumericErrors(subtotalError, QStringLiteral("Quantità / Prezzo / IVA"));
    // While the totals are locked, the lock edits are not refilled, so the figures held there are
    // not overwritten by computed ones.
    if (!IsControlChecked(QStringLiteral("CheckBox_BloccaTot"))) {
      t.lockEditsSet = true;
      const double base = h.TOT_IMPONIBILE + (core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0);
      t.lockBase = core::FormatNumber(format, false, base);
      t.lockTax = core::FormatNumber(format, false, h.TOT_IMPOSTA);
      t.lockTotal = core::FormatNumber(format, false, h.TOT_FATTURA);
    }
  } else {
    // The quick path leaves the contributions at 0, so their text is not added to the withholding,
    // although their deduction does enter the total. With taxable 100, exempt 10, withholding 20,
    // no deduction and VAT 22 the total is 112, or 90 under split payment.
    ComputeGridTotals();
    const GridTotalsState& g = GridTotals();
    taxable = g.GridTaxable;
    tax = g.GridVat;
    exempt = g.GridExempt;
    discount = g.GridDiscount;
    withholding = g.GridWithholding;
    // Under split payment the customer pays the VAT to the State, not with the document.
    total = g.GridTaxable + g.GridExempt - g.GridWithholding - documents::GetContributionDeductedFromTotal() +
            (h.SplitPaymentOk ? 0 : g.GridVat);
  }
  // Stored for both ways of calculating, so a reader of GridTotals finds the total that is on
  // display.
  GridTotals().GridDocumentTotal = total;
  t.taxable = core::FormatNumber(format, true, taxable);
  t.tax = core::FormatNumber(format, true, tax);
  t.exempt = core::FormatNumber(format, true, exempt);
  t.exemptShown = exempt != 0;
  t.discount = core::FormatNumber(format, true, discount);
  t.discountShown = discount != 0;
  t.withholdingShown = documents::DocParams().DocManageWithholding;
  t.withholding = QStringLiteral("Rit.Acc. ") + core::FormatNumber(format, false, withholding);
  if (contributions != 0)
    t.withholding += QStringLiteral(" Contr. ") + core::FormatNumber(format, false, contributions);
  t.total = core::FormatNumber(format, false, total);
  QStringList parts;
  // A zero part is left out of the line. Taxable 100 and tax 22 read as "100 + 22 = 122" in the
  // chosen format; with both at zero the total stands alone, without an equals sign.
  if (core::IsNonZero(taxable)) parts << t.taxable;
  if (core::IsNonZero(tax)) parts << t.tax;
  QString line = parts.join(QStringLiteral(" + "));
  if (!line.isEmpty()) line += QStringLiteral(" = ");
  ShownRowInfo().totalLine = line + t.total;
  ShownRowInfo().controls[QStringLiteral("Edit7_tot")].caption = t.total;
  RowInfoDocumentState& document = RowInfoDocument();
  // Instalments are recomputed when the total changes: 122 followed by 122 leaves them alone, 122
  // followed by 150 does not. The first time there is no earlier total, and a document with stored
  // deadlines keeps them.
  const bool madeForTotal = document.LastShownTotal ? *document.LastShownTotal == total : document.DeadlinesStored;
  if (!madeForTotal) ComputeInstalments(true, false);
  document.LastShownTotal = total;
}

// Step 6 of the row display: the article's note, once for its code, when it applies to the kind.
void AlertArticleNote(storage::PuntElem e, const QString& code) {
  storage::PArchivio a = storage::ArticlesArchive();
  const int notesField = a->DAT.NcNote;
  // An archive without a notes field has a number of 0 or less, or lacks the field, and then no
  // alert is possible.
  if (notesField <= 0 || !storage::HasPredefinedField(a, notesField)) return;
  const QString notes = ArticleText(e, notesField);
  QString& last = RowInfoDocument().LastNoteAlertCode;
  if (!ArticleNoteAlertDue(code, notes, QString(documents::GetDocumentTypeLetter()), last)) return;
  // Set before the notes are shown, so a refresh while they are open would not show them again.
  // Just the latest code is kept, and a note can return after another article's note was shown.
  last = code;
  masters::NotesCall call;
  call.title = ArticleText(e, documents::kArtDescription);
  call.currentSummary = notes;
  call.warningMode = true;
  call.code = e->CodiceInt;
  call.archive = a;
  masters::ShowRecordNotes(call);
}

// Step 7: the prices, the price list, the costs and the markups.
void ShowArticlePrices(RowInfoView& v, LineEditorGrid& grid, int r, storage::PuntElem e) {
  // SetLinePriceFromArticle and ArticleFieldWithTitle are not handed the element, so the current
  // article has to be this one before they run.
  masters::SetCurrentArticle(e);
  masters::LineArticlePriceState& price = masters::LineArticlePrice();
  price.PriceFromTable = false;
  QString listPrice;
  masters::SetLinePriceFromArticle(v.code, grid.field(kFieldQuantity, r), grid.field(kFieldCategory6, r), {},
                                   listPrice);
  // The flag is a second result of the pricing call, passed through shared state. It was cleared
  // before the call, and it is read and cleared here in one step, so the next user of that state
  // does not inherit it.
  const bool fromTable = std::exchange(price.PriceFromTable, false);
  v.listPrice = fromTable ? listPrice + QStringLiteral(" (Tab)") : listPrice;
  // Fields 6 to 10 are the numbers PriceFieldOfList gives for lists 1 to 5, so entry 0 belongs to
  // list 1.
  for (int f = 6; f <= 10; ++f) v.listPrices << ArticleText(e, f);
  if (fromTable && v.listPrices[0].isEmpty()) v.listPrices[0] = QStringLiteral("Tab x Q.tà");
  v.suggestedDiscount = ArticleText(e, masters::SideDiscountField());
  v.averagePrice = ArticleText(e, kArtAveragePrice);
  v.markup = ArticleText(e, kInfoMarkup);
  v.suppliers = ArticleText(e, kArtSuppliers);
  v.infoField = masters::ArticleFieldWithTitle(kArtInfo);
  // Where costs may not be shown, the cost lists stay empty and the effective markup is not
  // computed. Code that indexes lastCosts must test showCosts first.
  if (!v.showCosts) return;
  for (int f = 28; f <= 30; ++f) v.lastCosts << ArticleText(e, f);
  for (int f = 24; f <= 26; ++f) v.costDates << ArticleText(e, f);
  v.averageCosts =
      ArticleText(e, kArtAverageCost) + QString(6, QLatin1Char(' ')) + ArticleText(e, kArtCurrentAverageCost);
  bool error = false;
  const double cell = core::TextToFloatFlag(grid.field(kFieldPrice, r), documents::GetPriceFormatCode(), error);
  const QString discount = grid.field(kFieldDiscount, r);
  const QString effective = core::FormatNumber(documents::GetPriceFormatCode(), true,
                                               documents::GetDiscountTextFactor(QString(), discount) * cell);
  // The markup is taken on the discounted price built above, while the discount text is passed
  // separately for the check against the article's minimum price and maximum discount. The loop
  // over fields 28 to 30 guarantees that lastCosts[0] exists.
  v.effectiveMarkup = documents::ComputeMarkupAndCheckPrice(v.description, effective, v.lastCosts[0],
                                                            grid.field(kFieldVat, r), ArticleText(e, kArtMinimumPrice),
                                                            discount, ArticleText(e, kArtMaximumDiscount), true);
}

// Steps 9, 13 and 14: stock with its availability note, packages, warehouses.
void ShowArticleStock(RowInfoView& v, LineEditorGrid& grid, int r, storage::PuntElem e) {
  const bool committed = documents::ManagesCommittedQuantity();
  v.showStock = documents::ArticlesHaveField(documents::kArtCurrentQuantity);
  if (v.showStock) {
    const QString stock = ArticleText(e, documents::kArtCurrentQuantity);
    // An empty stock field is shown as 0, so the availability note that may follow has a figure to
    // refer to.
    v.stock = (stock.isEmpty() ? QStringLiteral("0") : stock) + (committed ? AvailableQuantityNote(e) : QString());
    v.stockHint = committed ? QStringLiteral("Quantità in magazzino (+ in arrivo - impegnata = disponibile)")
                            : QStringLiteral("Indica la quantità attuale esistente in Magazzino");
    v.minimumStock = ArticleText(e, kArtMinimumStock);
  }
  if (!documents::IsDeliveredQuantityTracked()) {
    const documents::DocumentParameters& p = documents::DocParams();
    const QString pieces = ArticleText(e, documents::kArtPiecesPerPackage);
    // Modes 1 to 3 derive the packages from the quantity, and mode 4 the quantity from the
    // packages. In both directions just an empty cell is filled, so a typed figure is kept.
    if (p.DocPackagesMode >= 1 && p.DocPackagesMode <= 3 && grid.field(kFieldPackages, r).trimmed().isEmpty()) {
      const QString packages = documents::GetParcelsText(grid.field(kFieldQuantity, r), pieces);
      if (!packages.trimmed().isEmpty()) grid.setField(kFieldPackages, r, packages);
    } else if (p.DocPackagesMode == 4 && grid.field(kFieldQuantity, r).trimmed().isEmpty() &&
               !grid.field(kFieldPackages, r).trimmed().isEmpty()) {
      grid.setField(kFieldQuantity, r,
                    documents::ComputeQuantityFromPackages(grid.field(kFieldPackages, r), pieces, QString()));
      // The quantity has just changed, so the amounts that depend on it must be recomputed before
      // they are displayed.
      RecalcRowFormulas(grid, r);
    }
    bool error = false;
    const core::SystemDataState& sys = core::SystemData();
    const QString total = PackagesTotalText(grid, EditorColumns().PackagesFormatCode, sys.QuantityFormat, error);
    const bool delivered = documents::IsDeliveredQuantityTracked();
    // A cell of the column that is no number is said, by the column's heading.
    core::ReportNumericErrors(
        error, QStringLiteral("Numero ") + (delivered ? QStringLiteral("Consegnato") : QStringLiteral("Colli")));
    v.packagesText = PackagesLabelText(
        delivered, total, storage::GetPredefinedFieldName(storage::ArticlesArchive(), documents::kArtPiecesPerPackage),
        pieces);
  }
  if (core::IsMultiWarehouseEnabled()) v.warehouseQuantities = masters::WarehouseQuantitiesText();
}

// Step 10: the stock left after the line, with its warnings and colours.
void ShowRemainingStock(RowInfoView& v, const LineEditorGrid& grid, int r, storage::PuntElem e) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Needs showStock from ShowArticleStock, which must therefore run first; it also fills the stock
  // texts that the arrows below are appended to. Purchases and documents that do not move the
  // stock themselves show no remainder.
  if (!v.showStock || !documents::IsSalesSideKind() || h.TipoDocForn2 != kOrdinaryMovement) return;
  RowMarkerInput in = MarkerInput(grid, r, e);
  if (in.quantity == 0) return;
  // The available quantity replaces the stock in this local copy alone. The row marker builds its
  // own input and goes on using the current quantity.
  if (documents::ManagesCommittedQuantity() && !ArticleText(e, documents::kArtAvailableQuantity).isEmpty())
    in.stock = documents::GetArticleNumericField(e, documents::kArtAvailableQuantity);
  const double remaining = RemainingStock(in.stock, in.quantity, in.posted);
  v.remaining = core::FormatNumber(core::SystemData().QuantityFormat, false, remaining);
  v.remainingShort = remaining < -kStockTolerance;
  if (v.remainingShort) {
    // A posted document has already drawn its goods, so a negative stock is marked in the view but
    // raises no warning.
    if (!in.posted) documents::WarnQuantityNotAvailable(v.code + QLatin1Char(' ') + v.description);
    v.remaining += QStringLiteral(" <<< ");
    v.stock += QStringLiteral(" <<< ");
  }
  v.underMinimum = in.minimum != 0 && in.minimum > in.stock - in.quantity;
  if (v.underMinimum) v.minimumStock += QStringLiteral(" <<< ");
}

// Step 12: VAT labels, the figures on the other side of VAT, the personal price, the suppliers.
void ShowVatSide(RowInfoView& v, const LineEditorGrid& grid, int r) {
  const core::SystemDataState& sys = core::SystemData();
  v.salePricesVat = sys.SalePricesIncludeVat ? QStringLiteral("compresa") : QStringLiteral("esclusa");
  v.purchaseCostsVat =
      sys.PurchaseCostsIncludeVat ? QStringLiteral("Costi IVA compresa") : QStringLiteral("Costi IVA esclusa");
  // The factor multiplies a net figure into a gross one: a rate of 22 percent corresponds to 1.22.
  const double vatFactor = core::GetVatFactorOfText(grid.field(kFieldVat, r));
  bool error = false;
  const double amount = core::TextToFloatFlag(grid.field(kFieldAmount, r), documents::GetAmountFormatCode(), error);
  const double quantity = core::TextToFloatFlag(grid.field(kFieldQuantity, r), sys.QuantityFormat, error);
  const VatSideFigures f =
      OtherVatSide(documents::ArePricesVatInclusive(), documents::IsSalesSideKind(), amount, quantity, vatFactor);
  v.vatPriceCaption = f.priceCaption;
  v.vatAmountCaption = f.amountCaption;
  v.vatPrice = core::FormatNumber(documents::GetPriceFormatCode(), true, f.price);
  v.vatAmount = core::FormatNumber(documents::GetAmountFormatCode(), true, f.amount);
  if (v.showCosts) {
    // The last cost with VAT is offered in the one case where it helps comparison: sale prices
    // that include the tax beside costs that do not.
    v.showLastCostWithVat = sys.SalePricesIncludeVat && !sys.PurchaseCostsIncludeVat;
    const double cost = core::TextToFloatFlag(v.lastCosts.value(0), sys.PurchaseCostFormat, error);
    v.lastCostWithVat = core::FormatNumber(sys.PurchaseCostFormat, true, cost * vatFactor);
  }
  if (documents::DocParams().DocCustomPriceListMode != 0) v.personalPrice = masters::GetCustomerPriceSummary(v.code);
}

}  // namespace row_info_display

using namespace row_info_display;

// Returns a reference to shared state, which is how one refresh learns what an earlier one has
// already warned about or totalled.
RowInfoDocumentState& RowInfoDocument() { return core::StateOf<RowInfoDocumentState>(); }

std::optional<double> CostIncreaseBeyond(double effectivePrice, double lastCost, double threshold) {
  // A zero threshold means that the check is off, and a zero last cost would make the division
  // below meaningless.
  if (threshold == 0 || lastCost == 0) return std::nullopt;
  // Compared in hundredths of a percent, so that a price at the threshold exactly never warns.
  const double increase = effectivePrice * 100 / lastCost - 100;
  // Both sides are rounded to four decimals of a percent. With last cost 10 and threshold 10, a
  // price of 11 is an increase of 10 and gives nothing, while 11.01 gives 10.1.
  if (std::round(increase * 10000) <= std::round(threshold * 10000)) return std::nullopt;
  return increase;
}

// The first matching case wins, from the gravest down. With stock 10, minimum 5 and an unposted
// document, quantity 12 leaves -2 and gives "2", quantity 7 leaves 3 and gives "1", and quantity 4
// leaves 6 and gives the colour digits.
QString RowMarker(const RowMarkerInput& in) {
  if (!in.hasCode) return {};
  if (!in.found) return QStringLiteral("3");
  if (in.checkStock && !in.composite) {
    const double available = RemainingStock(in.stock, in.quantity, in.posted);
    if (available < -kStockTolerance) return QStringLiteral("2");
    if (in.minimum != 0 && available < in.minimum) return QStringLiteral("1");
  }
  return in.colourDigits;
}

// Once posted, the line is already contained in the stock and must not be subtracted twice: stock
// 10 and quantity 3 leave 7 before posting, but a stock of 10 read after posting stays 10.
double RemainingStock(double stock, double quantity, bool posted) { return posted ? stock : stock - quantity; }

// A credit note reverses the direction of its side. A quantity of 5 counts as 5 on a sale or a
// purchase credit note, and as -5 on a purchase or a sales credit note, where subtracting it
// raises the stock.
double OutgoingQuantity(double quantity, bool purchase, bool creditNote) {
  return purchase != creditNote ? -quantity : quantity;
}

void UpdateRowStockMarker(LineEditorGrid& grid, int row) {
  const QString code = grid.field(kFieldCode, row).trimmed();
  const storage::PuntElem e = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  const QString marker = RowMarker(MarkerInput(grid, row, e));
  // The cell is written when the marker differs, which spares the grid needless changes when all
  // rows are gone through.
  if (grid.cell(kRowStateColumn, row) != marker) grid.setCell(kRowStateColumn, row, marker);
}

void UpdateAllRowStockMarkers(LineEditorGrid& grid) {
  const int last = grid.lastFilledRow();
  for (int r = 1; r <= last; ++r) UpdateRowStockMarker(grid, r);
}

// Must stay in step with PriceFieldOfList, which picks the field for the same list: list 4 is
// captioned "Prezzo di Vend.4" and reads field 9. List 6 has no caption.
QString PriceListCaption(int priceList, int lineDiscountMode) {
  if (lineDiscountMode == 3) return QStringLiteral("Prezzo di Vendita");
  if (priceList >= 2 && priceList <= 5) return QStringLiteral("Prezzo di Vend.%1").arg(priceList);
  if (priceList == 6) return {};
  if (priceList == 7) return QStringLiteral("Costo Ultimo");
  return QStringLiteral("Prezzo di Vendita");
}

RowInfoView& ShownRowInfo() { return core::StateOf<RowInfoView>(); }

QString DeleteRowsWithCaption(const QString& cellText) {
  return QStringLiteral("Cancella le righe con \"") + core::ShortenWithEllipsis(cellText, 30) + QLatin1Char('"');
}

const RowInfoView& ShowCurrentRowInfo(RowInfoRequest request) {
  LineEditorGrid& grid = EditorLines();
  LineGridEditState& edit = LineGridEdit();
  int r = edit.CursorRow;
  // With the cursor outside the rows the last view is returned as it was, with no reset and no
  // warnings.
  if (r < 1 || r >= grid.programRowCount()) return ShownRowInfo();
  RowInfoView& v = ShownRowInfo();
  // A move to another row computes no totals: the ones shown stay, the total line with them.
  const RowInfoTotals lastTotals = v.totals;
  const QString lastTotalLine = v.totalLine;
  // The view is reset in place, through the reference to the shared object. ShowTotals writes into
  // that same object, so it has to run after this line, and totals to be kept must be copied
  // before it.
  v = RowInfoView{};
  const bool totals =
      request == RowInfoRequest::kWithTotals || (request == RowInfoRequest::kTotalsWhenNeeded && edit.RowNeedsRefresh);
  if (totals) {
    edit.RowNeedsRefresh = false;
    ShowTotals();
  } else {
    v.totals = lastTotals;
    v.totalLine = lastTotalLine;
  }
  // Done before the row is read, so the captions and the article search below work on the texts as
  // they end up in the grid.
  UppercaseRowTexts(grid, r);
  const QString rowCode = grid.field(kFieldCode, r).trimmed();
  v.createCaption = QStringLiteral("Crea \"") + rowCode + QLatin1Char('"');
  v.createEnabled = !rowCode.isEmpty() || !grid.field(kFieldDescription, r).trimmed().isEmpty();
  ControlState& create = v.controls[QStringLiteral("CreaconDatiRiga1")];
  create.enabled = v.createEnabled;
  create.caption = v.createCaption;
  const QString cellText = edit.CursorColumn >= 0 ? grid.cell(edit.CursorColumn, r) : QString();
  v.deleteWithCaption = DeleteRowsWithCaption(cellText);
  v.controls[QStringLiteral("CancellaRigheCon1")].caption = v.deleteWithCaption;
  // An empty row under the code column shows the row above.
  if (r > 1 && edit.CursorColumn == EditorColumnOf(kFieldCode) && rowCode.isEmpty() &&
      grid.field(kFieldDescription, r).trimmed().isEmpty())
    --r;
  // From here on r may be the row above the cursor. The create and delete captions were set
  // earlier, so they still concern the cursor's own row.
  v.row = r;
  v.lineMarkText = FormatLineMarkText(grid.field(kFieldExtra6, r));
  v.code = grid.field(kFieldCode, r).trimmed();
  v.description = grid.field(kFieldDescription, r).trimmed();
  // While the box is ticked the article is not looked up, so the steps that need an element are
  // skipped and the view holds just the row's own data.
  v.hidden = IsControlChecked(QStringLiteral("CheckBox_Nasc"));
  storage::PuntElem e = nullptr;
  if (!v.hidden && !v.code.isEmpty()) {
    // A row still marked "New" is searched in a different mode from the others. If an article
    // turns up and the document is editable, the row takes that article's own code and its number
    // again, and so stops being new.
    if (grid.cell(kRowNumberColumn, r) == QStringLiteral("New")) {
      e = documents::FindArticle(v.code, 6);
      if (e != nullptr && HeaderEditor().DocumentEditable) {
        v.code = ArticleText(e, documents::kArtCode);
        grid.setField(kFieldCode, r, v.code);
        grid.setCell(kRowNumberColumn, r, QString::number(r));
      }
    } else {
      e = documents::FindArticle(v.code, 1);
    }
  }
  edit.RowInfoShownFor = r;
  v.found = e != nullptr;
  if (!v.found && !v.hidden && IsControlChecked(QStringLiteral("CheckBox_ss")))
    documents::WarnArticleNotInMasterFile(v.code, v.description);
  const documents::DocumentParameters& p = documents::DocParams();
  const bool bands = p.DocLineDiscountMode == 3;
  v.priceCaption = PriceListCaption(documents::DocHeader().Listino, p.DocLineDiscountMode);
  v.priceListLabel = documents::GetPriceListLabel(documents::DocHeader().Listino, false);
  v.priceListCaption = bands ? QStringLiteral("Fascia sconto appl.") : QStringLiteral("Listino applicato");
  v.priceListHint = bands ? QStringLiteral("Scelta della fascia di sconto da applicare")
                          : QStringLiteral("Scelta del listino da applicare");
  v.effectiveDiscount = grid.field(kFieldDiscount, r);
  // The effective price is filled for rows with a discount and stays empty otherwise: price 50
  // with a discount factor of 0.9 shows 45.
  if (!v.effectiveDiscount.trimmed().isEmpty()) {
    bool error = false;
    const double price = core::TextToFloatFlag(grid.field(kFieldPrice, r), documents::GetPriceFormatCode(), error);
    v.effectivePrice = core::FormatNumber(documents::GetAmountFormatCode(), false,
                                          documents::GetDiscountTextFactor(QString(), v.effectiveDiscount) * price);
  }
  if (e != nullptr) {
    AlertArticleNote(e, v.code);
    // Decided before the article steps, because ShowArticlePrices and ShowVatSide both branch on
    // it.
    v.showCosts = EditorColumns().MayShowCosts && documents::ArticlesHaveField(storage::kArtLastCost);
    ShowArticlePrices(v, grid, r, e);
    ShowArticleStock(v, grid, r, e);
    ShowRemainingStock(v, grid, r, e);
    ShowVatSide(v, grid, r);
  }
  // Runs outside the article block because it handles a null element itself, before recording the
  // row as checked.
  CheckRowCostIncrease(grid, r, e);
  ShowCreditPosition(v);
  v.marker = RowMarker(MarkerInput(grid, r, e));
  if (grid.cell(kRowStateColumn, r) != v.marker) grid.setCell(kRowStateColumn, r, v.marker);
  const bool purchase = !documents::IsSalesSideKind();
  ControlState& associate = v.controls[QStringLiteral("AssociaArticolo1")];
  associate.visible = purchase;
  associate.enabled = purchase && v.createEnabled && HeaderEditor().DocumentEditable;
  // The commands that open the article are hidden while the master entry is showing, even when the
  // article was found.
  const bool mayOpen = v.found && !LineEditorSetup().MasterEntryShowing;
  v.controls[QStringLiteral("Button_VisArt")].visible = mayOpen;
  v.controls[QStringLiteral("GroupBox_Note")].visible = mayOpen;
  v.controls[QStringLiteral("QuantitaDisponibile1")].visible = v.found && documents::ManagesCommittedQuantity();
  // The stock captions go with the stock of an article shown: none while "Nascondi dati" is ticked.
  for (const char* caption : {"Label15", "Label16", "Label67"})
    v.controls[QLatin1String(caption)].visible = v.found && v.showStock;
  // The reference points at the shared view, which the next call resets. A caller that needs the
  // values for longer must copy them.
  return v;
}

bool ArticleNoteAlertDue(const QString& code, const QString& notes, const QString& kindLetter,
                         const QString& lastCode) {
  // An empty code gives no alert, and neither does the code that was alerted last. The note must
  // also apply to the kind of document being edited.
  return !code.isEmpty() && code != lastCode && storage::NoteAppliesToDocumentKind(kindLetter, notes);
}

// Total "12", field name "Pezzi" and pieces "6" give "Colli 12   Pezzi: 6".
QString PackagesLabelText(bool delivered, const QString& total, const QString& fieldName, const QString& pieces) {
  return (delivered ? QStringLiteral("Consegnato ") : QStringLiteral("Colli ")) + total + QStringLiteral("   ") +
         fieldName + QStringLiteral(": ") + pieces;
}

VatSideFigures OtherVatSide(bool pricesIncludeVat, bool sales, double amount, double quantity, double vatFactor) {
  const QString word = sales ? QStringLiteral("Prezzo") : QStringLiteral("Costo");
  VatSideFigures f;
  // A zero quantity makes the unit price 0 instead of dividing by zero; the amount is still
  // converted.
  const double perUnit = quantity != 0 ? 1 / quantity : 0;
  if (pricesIncludeVat) {
    f.priceCaption = word + QStringLiteral(" IVA esclusa");
    f.amountCaption = QStringLiteral("Importo IVA esclusa");
    // Amount 122, quantity 2 and factor 1.22 give 100 and a unit price of 50. In the other
    // direction, an amount of 100 becomes 122 and 61.
    f.amount = vatFactor != 0 ? amount / vatFactor : 0;
    f.price = f.amount * perUnit;
  } else {
    f.priceCaption = word + QStringLiteral(" IVA compresa");
    f.amountCaption = QStringLiteral("Importo IVA compresa");
    f.amount = amount * vatFactor;
    f.price = f.amount * perUnit;
  }
  return f;
}

void RecalculateAllRows(LineEditorGrid& grid) {
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) RecalcRowFormulas(grid, r);
  // The refresh comes after the loop, so totals and row information are taken from rows that are
  // already recalculated.
  ShowCurrentRowInfo(RowInfoRequest::kTotalsWhenNeeded);
}

RoundingGrid RefreshEditorDisplay(const RoundingGrid& shown) {
  // The three steps form a round trip: the edited rounding values go into the header, the totals
  // are computed with them, and the grid is refilled from the header. Refilling earlier would
  // return figures from before the calculation.
  ReadRoundingGrid(shown, documents::DocHeader());
  ShowCurrentRowInfo(RowInfoRequest::kWithTotals);
  return FillRoundingGrid(documents::DocHeader());
}

// On the sales side the box gives way just to a photo that leaves no room. A purchase also needs
// several warehouses or the cash book with its category.
bool AnalysisBoxVisible(const AnalysisBoxContext& c) {
  if (c.photo && !c.roomBesidePhoto) return false;
  return !(c.purchase && !c.severalWarehouses && !c.cashBookWithCategory);
}

// Needs an article found for the shown row, whereas the state returned by TogglePhotoFrame follows
// the tick box alone.
bool IsPhotoFrameShown() { return ShownRowInfo().found && IsControlChecked(QStringLiteral("CheckBox_Foto")); }

PhotoFrameState TogglePhotoFrame(bool refresh, bool roomBesidePhoto) {
  PhotoFrameState s;
  const bool photo = IsControlChecked(QStringLiteral("CheckBox_Foto"));
  // FindFieldByName answers past the last field when there is none.
  const storage::PArchivio suppliers = storage::SuppliersArchive();
  const bool cashBookWithCategory =
      core::Tables().CashBookModuleEnabled && suppliers != nullptr &&
      storage::FindFieldByName(suppliers, QStringLiteral("Categoria A")) <= suppliers->Arita;
  s.analysisVisible = AnalysisBoxVisible({.photo = photo,
                                          .roomBesidePhoto = roomBesidePhoto,
                                          .purchase = !documents::IsSalesSideKind(),
                                          .severalWarehouses = core::IsMultiWarehouseEnabled(),
                                          .cashBookWithCategory = cashBookWithCategory});
  s.photoVisible = photo;
  ControlStates& c = LineEditorSetup().Controls;
  c[QStringLiteral("GroupBox_Analisi")].visible = s.analysisVisible;
  // The information is refreshed when the photo is switched on, since the frame needs a current
  // article. Totals do not depend on it and are carried over.
  if (refresh && photo) ShowCurrentRowInfo(RowInfoRequest::kWithoutTotals);
  return s;
}

ControlStates UnlockProtectedDocument() {
  HeaderEditor().UnlockTicked = true;
  // ApplyEditability receives no arguments, so both flags must be set before it. DocumentEditable
  // also lets the refresh at the end rebuild the document from the grid when full totals are
  // ticked.
  HeaderEditor().DocumentEditable = true;
  ApplyEditability();
  TotalsLockInput in;
  // Opening the document for editing does not release frozen totals: the lock is read from the
  // header and passed on as it stands.
  in.locked = documents::DocHeader().TpBloccaTot == documents::kTotalFrozen;
  in.editable = true;
  in.fullTotals = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  const ControlStates states = ShowTotalsLockState(in);
  // The states are merged one by one, so controls that the lock does not mention keep the state
  // they had.
  for (auto it = states.begin(); it != states.end(); ++it) LineEditorSetup().Controls[it.key()] = it.value();
  ShowCurrentRowInfo(RowInfoRequest::kWithTotals);
  return states;
}

}  // namespace entry
