// The current row's information, its marker and the photo frame of the line editor.
#include "entry/row_info_display.h"

#include <cmath>

#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/custom_parameters_state.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/row_information.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace entry {

namespace row_info_display {

constexpr int kArtMinimumStock = 12;
constexpr int kInfoMarkup = 15;
constexpr int kArtSuppliers = 23;
constexpr int kArtComposite = 59;
constexpr int kArtAveragePrice = 36;
constexpr int kArtSalesDiscount = 11;
constexpr int kArtPurchaseDiscount = 61;
constexpr int kArtBackgroundColour = 71;
constexpr double kStockTolerance = 0.000005;

QString ArticleText(storage::PuntElem e, int predefined) {
  return storage::GetElementPredefinedField(storage::ArticlesArchive(), e, predefined).trimmed();
}

bool Composite(storage::PuntElem e) {
  return core::IsProductionEnabled() && ArticleText(e, kArtComposite).toUpper() == QStringLiteral("S");
}

QString ColourDigits(storage::PuntElem e) {
  if (!IsControlChecked(QStringLiteral("CheckBox_Colori")) || !documents::ArticlesHaveField(kArtBackgroundColour)) return {};
  QString digits;
  for (QChar c : storage::GetElementRawPredefinedField(storage::ArticlesArchive(), e, kArtBackgroundColour))
    if (c.isDigit()) digits += c;
  return digits;
}

double RowQuantity(const LineEditorGrid& grid, int row) {
  bool error = false;
  const double q = core::TextToFloatFlag(grid.field(kFieldQuantity, row), core::SystemData().QuantityFormat, error);
  return OutgoingQuantity(q, !documents::IsSalesSideKind(), documents::DocHeader().NotaCreditoOk);
}

bool Posted() { return (documents::DocHeader().ScaricatoMag & 1) != 0; }

RowMarkerInput MarkerInput(const LineEditorGrid& grid, int row, storage::PuntElem e) {
  RowMarkerInput in;
  in.hasCode = !grid.field(kFieldCode, row).trimmed().isEmpty();
  in.found = e != nullptr;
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
  RowInfoDocument().CostCheckedRow = row;
  core::SystemDataState& sys = core::SystemData();
  bool error = false;
  const double price = core::TextToFloatFlag(grid.field(kFieldPrice, row), documents::GetPriceFormatCode(), error);
  const double effective = documents::GetDiscountTextFactor(QString(), grid.field(kFieldDiscount, row)) * price;
  const std::optional<double> increase =
      CostIncreaseBeyond(effective, documents::GetArticleNumericField(e, 28), sys.PurchaseCostIncreasePercent);
  if (!increase) return;
  const int f = sys.PercentPlusFormat;
  bool showAgain = true;
  core::ShowDismissableWarningParts(
      storage::GetElementNameWithArticle(storage::ArticlesArchive()) + QLatin1Char(' '),
      QLatin1Char('"') + grid.field(kFieldDescription, row).trimmed() + QLatin1Char('"'),
      QStringLiteral("ha subito un aumento del Costo di Acquisto maggiore del ") +
          core::FormatNumber(f, false, sys.PurchaseCostIncreasePercent) + QStringLiteral("% precisamente il ") +
          core::FormatNumber(f, false, *increase) + QLatin1Char('%'),
      showAgain);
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
  if (!p.negative || !sys.WarnCreditLimit || in.creditLimit == 0 || RowInfoDocument().CreditWarningGiven) return;
  RowInfoDocument().CreditWarningGiven = true;
  bool showAgain = true;
  core::ShowDismissableWarningWithDetail(QStringLiteral("Si è andati oltre il Fido concesso"), QLatin1Char('\n') + p.text,
                                         showAgain);
  if (!showAgain) {
    sys.WarnCreditLimit = false;
    core::SaveSystemData();
  }
}

void ShowTotals() {
  const bool full = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  double taxable = 0, tax = 0, total = 0;
  if (full) {
    if (HeaderEditor().DocumentEditable) RebuildDocumentFromGrid();
    documents::RecalculateDocumentTotals();
    taxable = h.TOT_IMPONIBILE;
    tax = h.TOT_IMPOSTA;
    total = h.TOT_FATTURA;
  } else {
    ComputeGridTotals();
    const GridTotalsState& t = GridTotals();
    taxable = t.GridTaxable;
    tax = h.SplitPaymentOk ? 0 : t.GridVat;
    total = t.GridTaxable + t.GridExempt - t.GridWithholding + tax;
  }
  GridTotals().GridDocumentTotal = total;
  const int format = core::SystemData().TotalsFormat;
  QStringList parts;
  if (core::IsNonZero(taxable)) parts << core::FormatNumber(format, true, taxable);
  if (core::IsNonZero(tax)) parts << core::FormatNumber(format, true, tax);
  QString line = parts.join(QStringLiteral(" + "));
  if (!line.isEmpty()) line += QStringLiteral(" = ");
  ShownRowInfo().totalLine = line + core::FormatNumber(format, false, total);
  ShownRowInfo().controls[QStringLiteral("Edit7_tot")].caption = core::FormatNumber(format, false, total);
}

}  // namespace row_info_display

using namespace row_info_display;

RowInfoDocumentState& RowInfoDocument() {
  static RowInfoDocumentState state;
  return state;
}

std::optional<double> CostIncreaseBeyond(double effectivePrice, double lastCost, double threshold) {
  if (threshold == 0 || lastCost == 0) return std::nullopt;
  // Compared in hundredths of a percent, so that a price at the threshold exactly never warns.
  const double increase = effectivePrice * 100 / lastCost - 100;
  if (std::round(increase * 10000) <= std::round(threshold * 10000)) return std::nullopt;
  return increase;
}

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

double RemainingStock(double stock, double quantity, bool posted) { return posted ? stock : stock - quantity; }

double OutgoingQuantity(double quantity, bool purchase, bool creditNote) {
  return purchase != creditNote ? -quantity : quantity;
}

void UpdateRowStockMarker(LineEditorGrid& grid, int row) {
  const QString code = grid.field(kFieldCode, row).trimmed();
  const storage::PuntElem e = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  const QString marker = RowMarker(MarkerInput(grid, row, e));
  if (grid.cell(kRowStateColumn, row) != marker) grid.setCell(kRowStateColumn, row, marker);
}

void UpdateAllRowStockMarkers(LineEditorGrid& grid) {
  const int last = grid.lastFilledRow();
  for (int r = 1; r <= last; ++r) UpdateRowStockMarker(grid, r);
}

QString PriceListCaption(int priceList, int lineDiscountMode) {
  if (lineDiscountMode == 3) return QStringLiteral("Prezzo di Vendita");
  if (priceList >= 2 && priceList <= 5) return QStringLiteral("Prezzo di Vend.%1").arg(priceList);
  if (priceList == 6) return {};
  if (priceList == 7) return QStringLiteral("Costo Ultimo");
  return QStringLiteral("Prezzo di Vendita");
}

RowInfoView& ShownRowInfo() {
  static RowInfoView view;
  return view;
}

const RowInfoView& ShowCurrentRowInfo(RowInfoRequest request) {
  LineEditorGrid& grid = EditorLines();
  LineGridEditState& edit = LineGridEdit();
  int r = edit.CursorRow;
  if (r < 1 || r >= grid.programRowCount()) return ShownRowInfo();
  RowInfoView& v = ShownRowInfo();
  v = RowInfoView{};
  const bool totals = request == RowInfoRequest::kWithTotals ||
                      (request == RowInfoRequest::kTotalsWhenNeeded && edit.RowNeedsRefresh);
  if (totals) {
    edit.RowNeedsRefresh = false;
    ShowTotals();
  }
  const bool upper = core::Customisation().DocLinesUpperCaseTyped;
  if (upper) {
    grid.setField(kFieldCode, r, grid.field(kFieldCode, r).toUpper());
    grid.setField(kFieldDescription, r, grid.field(kFieldDescription, r).toUpper());
  }
  const QString rowCode = grid.field(kFieldCode, r).trimmed();
  v.createCaption = QStringLiteral("Crea \"") + rowCode + QLatin1Char('"');
  v.createEnabled = !rowCode.isEmpty() || !grid.field(kFieldDescription, r).trimmed().isEmpty();
  ControlState& create = v.controls[QStringLiteral("CreaconDatiriga1")];
  create.enabled = v.createEnabled;
  create.caption = v.createCaption;
  // An empty row under the code column shows the row above.
  if (r > 1 && edit.CursorColumn == EditorColumnOf(kFieldCode) && rowCode.isEmpty() &&
      grid.field(kFieldDescription, r).trimmed().isEmpty())
    --r;
  v.row = r;
  v.code = grid.field(kFieldCode, r).trimmed();
  v.description = grid.field(kFieldDescription, r).trimmed();
  v.hidden = IsControlChecked(QStringLiteral("CheckBox_Nasc"));
  storage::PuntElem e = nullptr;
  if (!v.hidden && !v.code.isEmpty()) {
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
  const documents::DocumentParameters& p = documents::DocParams();
  v.priceCaption = PriceListCaption(documents::DocHeader().Listino, p.DocLineDiscountMode);
  v.effectiveDiscount = grid.field(kFieldDiscount, r);
  if (!v.effectiveDiscount.trimmed().isEmpty()) {
    bool error = false;
    const double price = core::TextToFloatFlag(grid.field(kFieldPrice, r), documents::GetPriceFormatCode(), error);
    v.effectivePrice = core::FormatNumber(documents::GetAmountFormatCode(), false,
                                          documents::GetDiscountTextFactor(QString(), v.effectiveDiscount) * price);
  }
  if (e != nullptr) {
    for (int f = 6; f <= 10; ++f) v.listPrices << ArticleText(e, f);
    v.suggestedDiscount = ArticleText(e, documents::IsSalesSideKind() ? kArtSalesDiscount : kArtPurchaseDiscount);
    v.averagePrice = ArticleText(e, kArtAveragePrice);
    v.markup = ArticleText(e, kInfoMarkup);
    v.suppliers = ArticleText(e, kArtSuppliers);
    v.showCosts = EditorColumns().MayShowCosts && documents::ArticlesHaveField(28);
    if (v.showCosts) {
      for (int f = 28; f <= 30; ++f) v.lastCosts << ArticleText(e, f);
      for (int f = 24; f <= 26; ++f) v.costDates << ArticleText(e, f);
    }
    if (documents::ArticlesHaveField(documents::kArtCurrentQuantity)) {
      const QString stock = ArticleText(e, documents::kArtCurrentQuantity);
      v.stock = stock.isEmpty() ? QStringLiteral("0") : stock;
      v.minimumStock = ArticleText(e, kArtMinimumStock);
      const RowMarkerInput in = MarkerInput(grid, r, e);
      if (documents::IsSalesSideKind() && in.quantity != 0) {
        const double remaining = RemainingStock(in.stock, in.quantity, in.posted);
        v.remaining = core::FormatNumber(core::SystemData().QuantityFormat, false, remaining);
        v.remainingShort = remaining < -kStockTolerance;
        if (v.remainingShort) v.remaining += QStringLiteral(" <<< ");
        v.underMinimum = in.minimum != 0 && in.minimum > in.stock - in.quantity;
      }
    }
  }
  CheckRowCostIncrease(grid, r, e);
  ShowCreditPosition(v);
  v.marker = RowMarker(MarkerInput(grid, r, e));
  if (grid.cell(kRowStateColumn, r) != v.marker) grid.setCell(kRowStateColumn, r, v.marker);
  const bool purchase = !documents::IsSalesSideKind();
  ControlState& associate = v.controls[QStringLiteral("AssociaNuovoArticolo1")];
  associate.visible = purchase;
  associate.enabled = purchase && v.createEnabled && HeaderEditor().DocumentEditable;
  v.controls[QStringLiteral("Button_VisArt")].visible = v.found && !LineEditorSetup().MasterEntryShowing;
  return v;
}

void RecalculateAllRows(LineEditorGrid& grid) {
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) RecalcRowFormulas(grid, r);
  ShowCurrentRowInfo(RowInfoRequest::kTotalsWhenNeeded);
}

RoundingGrid RefreshEditorDisplay(const RoundingGrid& shown) {
  ReadRoundingGrid(shown, documents::DocHeader());
  ShowCurrentRowInfo(RowInfoRequest::kWithTotals);
  return FillRoundingGrid(documents::DocHeader());
}

bool AnalysisBoxVisible(bool photo, int formWidth, bool purchase, bool severalWarehouses, bool cashBookWithCategory) {
  if (photo && formWidth <= 890) return false;
  return !(purchase && !severalWarehouses && !cashBookWithCategory);
}

PhotoFrameState TogglePhotoFrame(bool refresh, int formWidth) {
  PhotoFrameState s;
  const bool photo = IsControlChecked(QStringLiteral("CheckBox_Foto"));
  // FindFieldByName answers past the last field when there is none.
  const storage::PArchivio suppliers = storage::SuppliersArchive();
  const bool cashBookWithCategory =
      core::Tables().CashBookModuleEnabled && suppliers != nullptr &&
      storage::FindFieldByName(suppliers, QStringLiteral("Categoria A")) <= suppliers->Arita;
  s.analysisVisible = AnalysisBoxVisible(photo, formWidth, !documents::IsSalesSideKind(), core::IsMultiWarehouseEnabled(),
                                         cashBookWithCategory);
  s.photoVisible = photo;
  ControlStates& c = LineEditorSetup().Controls;
  c[QStringLiteral("GroupBox_Analisi")].visible = s.analysisVisible;
  c[QStringLiteral("Panel_Foto")].visible = photo;
  if (refresh && photo) ShowCurrentRowInfo(RowInfoRequest::kWithoutTotals);
  return s;
}

ControlStates UnlockProtectedDocument() {
  HeaderEditor().UnlockTicked = true;
  HeaderEditor().DocumentEditable = true;
  ApplyEditability();
  TotalsLockInput in;
  in.locked = documents::DocHeader().TpBloccaTot == 1;
  in.editable = true;
  in.fullTotals = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  const ControlStates states = ShowTotalsLockState(in);
  for (auto it = states.begin(); it != states.end(); ++it) LineEditorSetup().Controls[it.key()] = it.value();
  ShowCurrentRowInfo(RowInfoRequest::kWithTotals);
  return states;
}

}  // namespace entry
