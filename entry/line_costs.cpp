// Costs of the line editor's rows, the gift mark and the assign-total adjustment.
#include "entry/line_costs.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_lines.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace {

// Fills the cost column, warns about raised purchase costs, toggles a row's gift mark and shifts
// row amounts until the document total meets a chosen figure. The grid holds the edited texts
// while the totals sit in the document header, so cell changes count only after the document is
// rebuilt from the grid and recalculated. Commercial costs and the assigned total both start from
// a proportional spread over the rows. The assigned total then goes on with repeated corrections
// of single rows, measuring the remaining difference after each.
const QString kGiftMark = QStringLiteral("Omaggio - ");
// Below half a cent the total counts as reached.
constexpr double kTotalTolerance = 0.005;

double CellNumber(const LineEditorGrid& grid, int field, int row, int code, bool& error) {
  return core::TextToFloatFlag(grid.field(field, row), code, error);
}

bool RowHasCode(const LineEditorGrid& grid, int row) { return !grid.field(kFieldCode, row).trimmed().isEmpty(); }

// Costs below 0.0000009, negative ones included, are written as an empty text. The text goes
// through CostCellText together with the right to see costs, so other code should not fill this
// cell directly.
void WriteCost(LineEditorGrid& grid, int row, double cost) {
  const QString text =
      cost >= 0.0000009 ? core::FormatNumber(core::SystemData().PurchaseCostFormat, true, cost) : QString();
  grid.setField(kFieldCost, row, CostCellText(text, EditorColumns().MayShowCosts));
}

// The order matters: the rebuild carries the grid's cells into the document, the recalculation
// works on that document, and only then is the header total current.
double RecomputeDocumentTotal() {
  RebuildDocumentFromGrid();
  documents::RecalculateDocumentTotals();
  return documents::DocHeader().TOT_FATTURA;
}

}  // namespace

double GetRowNetAmount(const LineEditorGrid& grid, int row) {
  bool error = false;
  const double amount = CellNumber(grid, kFieldAmount, row, documents::GetAmountFormatCode(), error);
  const double vat = CellNumber(grid, kFieldVat, row, core::Tables().VatRateFormat, error);
  return core::RemoveVatIf(documents::ArePricesVatInclusive(), amount, vat);
}

double GetRowQuantity(const LineEditorGrid& grid, int row) {
  bool error = false;
  return CellNumber(grid, kFieldQuantity, row, core::SystemData().QuantityFormat, error);
}

bool IsCommercialCostMode() {
  return !documents::IsSalesSideKind() && documents::ArticlesHaveField(storage::kArtCommercialCost);
}

// Multiplies each coded row's net amount by target / sum and divides by its quantity. With a
// target of 110 and coded rows summing to 100, the factor is 1.1, and a row of 40 net with
// quantity 4 costs 40 x 1.1 / 4 = 11. Rows without a code are left out of the sum, so what they
// add to the target is carried by the coded rows.
int DistributeCommercialCost() {
  if (!IsCommercialCostMode()) return 0;
  LineEditorGrid& grid = EditorLines();
  RecomputeDocumentTotal();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const double target = h.TOT_IMPONIBILE + h.TOT_NON_SOGG;
  // A zero taxable total leaves before the cells are cleared, so the existing costs survive.
  if (!core::IsNonZero(target)) return 0;
  const int last = grid.lastFilledRow();
  // Rows without a code are cleared too and get no new cost below.
  for (int r = 1; r <= last; ++r) grid.setField(kFieldCost, r, QString());

  double sum = 0;
  for (int r = 1; r <= last; ++r)
    if (RowHasCode(grid, r)) sum += GetRowNetAmount(grid, r);

  // Rows of equal code share one unit cost: the group's amount over its quantity.
  std::vector<double> base(std::size_t(last + 1), 0);
  std::vector<bool> grouped(std::size_t(last + 1), false);
  for (int r = 1; r <= last; ++r) {
    if (grouped[std::size_t(r)] || !RowHasCode(grid, r)) continue;
    std::vector<int> members{r};
    for (int s = r + 1; s <= last; ++s)
      if (!grouped[std::size_t(s)] && grid.field(kFieldCode, s) == grid.field(kFieldCode, r)) members.push_back(s);
    // A code found on one row only needs no averaging; the row keeps its own net amount as base.
    if (members.size() < 2) continue;
    double amount = 0, quantity = 0;
    for (int m : members) {
      grouped[std::size_t(m)] = true;
      amount += GetRowNetAmount(grid, m);
      quantity += GetRowQuantity(grid, m);
    }
    // Two rows of one code, 10 pieces for 100 and 5 for 80, give a unit of 180 / 15 = 12 and bases
    // of 120 and 60. The group's amount stays 180, so the sum behind the factor still holds.
    const double unit = quantity != 0 ? amount / quantity : 0;
    for (int m : members) base[std::size_t(m)] = unit >= 0.0000009 ? GetRowQuantity(grid, m) * unit : 0;
  }

  const double factor = sum != 0 ? target / sum : 0;
  int written = 0;
  for (int r = 1; r <= last; ++r) {
    if (!RowHasCode(grid, r)) continue;
    // A grouped row whose base came out as zero, for instance because the group's quantity is
    // zero, falls back to its own net amount.
    const double rowBase =
        grouped[std::size_t(r)] && base[std::size_t(r)] != 0 ? base[std::size_t(r)] : GetRowNetAmount(grid, r);
    const double quantity = GetRowQuantity(grid, r);
    WriteCost(grid, r, quantity != 0 ? rowBase * factor / quantity : 0);
    ++written;
  }
  return written;
}

void UpdateCostColumn() {
  int count = 0;
  if (IsCommercialCostMode()) {
    count = DistributeCommercialCost();
  } else {
    LineEditorGrid& grid = EditorLines();
    const int last = grid.lastFilledRow();
    for (int r = 1; r <= last; ++r) {
      const storage::PuntElem article =
          RowHasCode(grid, r) ? documents::FindArticle(grid.field(kFieldCode, r).trimmed(), 1) : nullptr;
      // Rows without a code or a matching article keep the cost they show and are not counted.
      if (article == nullptr) continue;
      WriteCost(grid, r, documents::GetArticleNumericField(article, storage::kArtLastCost));
      ++count;
    }
  }
  if (count == 0) {
    core::ShowTranslatedMessage(QStringLiteral("Nessun prodotto aggiornato"));
    return;
  }
  core::ShowTranslatedMessageParts(QStringLiteral("Aggiornati: "), QString::number(count), QStringLiteral(" prodotti"));
  MarkHeaderModified();
}

// Compares each line's discounted price with its article's last cost. With a threshold of 5 the
// factor is 1.05: a last cost of 10 and a net price of 10.60 give 1.06, so the line is reported
// with an increase of 6 %.
void CheckPurchaseCostIncreases() {
  const double threshold = core::SystemData().PurchaseCostIncreasePercent;
  const int percentFormat = core::SystemData().PercentPlusFormat;
  // A zero threshold still leaves a margin of 0.1 %, which keeps tiny rounding differences from
  // raising a warning.
  const double factor = threshold == 0 ? 1.001 : 1 + threshold / 100;
  const QString connector = threshold == 0 ? QStringLiteral(" pari al ")
                                           : QStringLiteral(" maggiore del ") +
                                                 core::FormatNumber(percentFormat, false, threshold) +
                                                 QStringLiteral("%; precisamente il ");
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) {
    const documents::Rec_DettFatt2v& l = node->REC;
    // A gift line counts as costing nothing, so its list price raises no warning.
    const double net =
        documents::IsGiftLine(l.DSCR) ? 0 : documents::ComputeDiscountFactor(l.SC1, l.SC2, l.SC_3) * l.PRZ;
    const double lastCost = documents::GetArticleNumericField(documents::GetLineArticle(node), storage::kArtLastCost);
    // Without a last cost the ratio is 0, so for a threshold of zero or more the line is skipped
    // before the message divides by that cost.
    if ((lastCost != 0 ? net / lastCost : 0) <= factor) continue;
    bool showAgain = true;
    core::ShowDismissableWarningParts(storage::GetElementNameWithArticle(storage::ArticlesArchive()) + QLatin1Char(' '),
                                      QLatin1Char('"') + l.DSCR + QLatin1Char('"'),
                                      QStringLiteral("ha subito un aumento del Costo di Acquisto") + connector +
                                          core::FormatNumber(percentFormat, false, net * 100 / lastCost - 100) +
                                          QLatin1Char('%'),
                                      showAgain);
    // Declining further warnings ends the whole check, not just the warning for this article.
    if (!showAgain) return;
  }
}

// The check walks the document's line list rather than the grid, so the grid is written into the
// document first and the lines are shown again afterwards.
void RunCostIncreaseCheck() {
  if (documents::IsSalesSideKind()) return;
  RebuildDocumentFromGrid();
  CheckPurchaseCostIncreases();
  ShowDocumentLinesInGrid();
}

// The description decides the direction: a mark found anywhere in it, as written or in capitals,
// is removed, otherwise one is put in front. "Vite" with VAT 22 becomes "Omaggio - Vite" with 122,
// and a second call restores both. A zero rate is not raised, and a rate of exactly 100 is not
// lowered.
GiftMarkTexts ToggleGiftMarkTexts(const GiftMarkTexts& texts, int vatFormat) {
  GiftMarkTexts out = texts;
  bool marking = false;
  if (out.description.contains(kGiftMark))
    out.description.remove(kGiftMark);
  else if (out.description.contains(kGiftMark.toUpper()))
    out.description.remove(kGiftMark.toUpper());
  else {
    out.description.prepend(kGiftMark);
    marking = true;
  }
  bool error = false;
  const double rate = core::TextToFloatFlag(out.vat, vatFormat, error);
  // An unreadable VAT text is returned as typed, but the description has already been toggled.
  if (error) return out;
  // A VAT of 100 or more is the gift code of the rate in its last two digits.
  if (marking && rate > 0.1 && rate < 100)
    out.vat = core::FormatNumber(vatFormat, false, rate + 100);
  else if (!marking && rate > 100)
    out.vat = core::FormatNumber(vatFormat, false, rate - 100);
  return out;
}

void ToggleGiftMark(LineEditorGrid& grid, int row) {
  if (row < 1) return;
  const GiftMarkTexts t = ToggleGiftMarkTexts({grid.field(kFieldDescription, row), grid.field(kFieldVat, row)},
                                              core::Tables().VatRateFormat);
  grid.setField(kFieldDescription, row, t.description);
  grid.setField(kFieldVat, row, t.vat);
  // Both cells have to be in place before the row's formulas run, and the grid totals come last
  // because they depend on the row.
  RecalcRowFormulas(grid, row);
  ComputeGridTotals();
}

// A row qualifies when it has a quantity, is not a gift and is not discounted to nothing; a blank
// discount qualifies.
bool IsRowAdjustable(const LineEditorGrid& grid, int row) {
  if (row < 1 || grid.field(kFieldQuantity, row).trimmed().isEmpty()) return false;
  if (documents::IsGiftLine(grid.field(kFieldDescription, row))) return false;
  const QString discount = grid.field(kFieldDiscount, row).trimmed();
  // A discount below 100% leaves a factor above zero.
  return discount.isEmpty() || documents::GetDiscountTextFactor(grid.field(kFieldDescription, row), discount) > 0;
}

// An amount of 30 in a total of 120 takes a quarter of the difference, so 2 of a difference of 8.
double RowShareOfDifference(double amount, double documentTotal, double difference) {
  return documentTotal != 0 ? amount / documentTotal * difference : 0;
}

namespace {

// Carries one run's target and edit mode. The difference is read from the header each time, so it
// stays stale after an amount changes until the document total is recomputed.
struct Adjustment {
  LineEditorGrid& grid;
  double target = 0;
  AmountEditMode mode = AmountEditMode::None;
  double difference() const { return target - documents::DocHeader().TOT_FATTURA; }
  bool reached() const { return std::abs(difference()) < kTotalTolerance; }
  // Writes the new amount, then lets ApplyEditedAmount carry it into the price or the discount
  // according to the mode. The document total is not recomputed here, so several rows can be
  // changed before one recalculation.
  void addToAmount(int row, double delta) {
    bool error = false;
    const int code = documents::GetAmountFormatCode();
    const double amount = CellNumber(grid, kFieldAmount, row, code, error);
    grid.setField(kFieldAmount, row, core::FormatNumber(code, true, amount + delta));
    ApplyEditedAmount(grid, row, mode);
  }
  // AdjustRowTowardsTarget: up to tries times the difference is put into the row's amount.
  void towardsTarget(int row, int tries) {
    if (!IsRowAdjustable(grid, row)) return;
    // One pass may miss, since VAT and rounding alter the effect. With VAT of 22 % on top of the
    // prices, adding 10 to a row moves the total by 12.20, and the next pass corrects by -2.20.
    for (int i = 0; i < tries && !reached(); ++i) {
      addToAmount(row, difference());
      RecomputeDocumentTotal();
    }
  }
};

// With the option unticked the header's setting is left untouched, whatever the second argument
// says.
void SetVatCentAdjustment(bool ticked, bool on) {
  if (ticked)
    documents::DocHeader().TpBloccaTot = on ? documents::kTotalCentAdded : documents::kTotalCentWhenNinetyNine;
}

}  // namespace

// Works in widening steps: a proportional spread when all rows take part, then corrections on one
// row, then on random rows, and last the VAT cent option. Each step stops once the total is within
// half a cent of the target.
bool AssignDocumentTotal(int currentRow, const TotalAdjustmentOptions& options, const AskAssignTotal& ask) {
  LineEditorGrid& grid = EditorLines();
  const int rows = grid.lastFilledRow();
  for (int r = 1; r <= rows; ++r) RecalcRowFormulas(grid, r);
  if (rows == 0) return false;
  // The cent adjustment is switched off before the total is measured, so the proposed figure does
  // not contain it.
  SetVatCentAdjustment(options.vatCentTicked, false);
  AssignTotalQuestion question;
  question.target = RecomputeDocumentTotal();
  question.vatCentNote = options.vatCentTicked;
  question.severalRows = rows > 1;
  question.rowAdjustable = IsRowAdjustable(grid, currentRow);
  AssignTotalChoice choice;
  choice.target = question.target;
  // Cancelling returns false, as does a missing dialog function; the row formulas have been
  // recalculated by then.
  if (!ask || !ask(question, choice)) return false;

  // A price change takes precedence over chained discounts if both are set.
  Adjustment a{grid, choice.target,
               choice.changePrice        ? AmountEditMode::Price
               : choice.chainedDiscounts ? AmountEditMode::ChainedDiscounts
                                         : AmountEditMode::SingleDiscount};
  // Confirming the current total leaves before the header is marked as modified.
  if (a.reached()) return false;
  MarkHeaderModified();
  int start = currentRow;
  // A document with a single row takes the all-rows path whatever scope was chosen.
  const bool allRows = !choice.currentRowOnly || !question.severalRows;
  if (allRows) {
    start = 1;
    double highest = 0;
    for (int r = 1; r <= rows; ++r) {
      if (!IsRowAdjustable(grid, r)) continue;
      bool error = false;
      const double price = CellNumber(grid, kFieldPrice, r, documents::GetPriceFormatCode(), error);
      // The adjustable row with the highest price takes the corrections that follow the spread;
      // without a price above zero, row 1 stays the start.
      if (price > highest) {
        highest = price;
        start = r;
      }
    }
    // Total and difference are fixed before the loop, so every share is worked out from the same
    // figures.
    const double total = documents::DocHeader().TOT_FATTURA;
    const double difference = a.difference();
    for (int r = 1; r <= rows; ++r) {
      if (!IsRowAdjustable(grid, r)) continue;
      bool error = false;
      const double amount = CellNumber(grid, kFieldAmount, r, documents::GetAmountFormatCode(), error);
      a.addToAmount(r, RowShareOfDifference(amount, total, difference));
    }
    RecomputeDocumentTotal();
  }
  // If the current row alone was chosen and is not adjustable, this call changes nothing.
  a.towardsTarget(start, 9);
  if (allRows && rows > 1) {
    // Two rows still get 3 picks and forty get 15. A pick that lands on a row that cannot be
    // adjusted is used up without effect.
    const int picks = std::clamp(rows, 3, 15);
    for (int i = 0; i < picks && !a.reached(); ++i) a.towardsTarget(QRandomGenerator::global()->bounded(rows) + 1, 3);
  }
  // The cent option is tried only when amounts alone did not reach the target; the total is
  // recomputed before the start row is corrected again.
  if (options.vatCentTicked && !a.reached()) {
    SetVatCentAdjustment(true, true);
    RecomputeDocumentTotal();
    a.towardsTarget(start, 3);
    // If the target is still missed, the option is withdrawn and the total recomputed, so the
    // header does not keep a cent that did not help. The adjusted amounts remain.
    if (!a.reached()) {
      SetVatCentAdjustment(true, false);
      RecomputeDocumentTotal();
    }
  }
  ComputeGridTotals();
  return true;
}

}  // namespace entry
