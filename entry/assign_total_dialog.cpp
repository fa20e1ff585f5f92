// "Assegna Totale": the set-up, the rounding buttons, the calculator and the answer.
#include "entry/assign_total_dialog.h"

#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "entry/amount_edit_mode.h"

namespace entry {

namespace {

// Collects the total a document or line should reach; no price changes here. PrepareAssignTotal
// fills a view from the caller's total, the options and the custom parameters, the installed
// window edits that view, and AssignTotalDialog copies it into the answer on confirmation. Without
// a window the dialog counts as cancelled.
AssignTotalWindow* g_assignTotalWindow = nullptr;

int TotalsFormat() { return core::SystemData().TotalsFormat; }

}  // namespace

void InstallAssignTotalWindow(AssignTotalWindow* window) { g_assignTotalWindow = window; }

QString TotalRoundingText(TotalRounding rounding, double currentTotal) {
  // Decimals go before units or tens are cut: 1239.95 - 4.9 is 1235.05, nearest to 1240, while
  // 1239 - 4.9 is 1234.1, nearest to 1230.
  const double whole = std::trunc(currentTotal);
  switch (rounding) {
    case TotalRounding::CutDecimals: return core::FormatNumber(1, true, whole);
    // The cuts share formats 2 and 3 with the rounding cases, so the value is first lowered by
    // just under half a step: 1237 gives 1232.1 and 1230 gives 1225.1, both nearest to 1230.
    case TotalRounding::CutUnits: return core::FormatNumber(2, true, whole - 4.9);
    case TotalRounding::CutTens: return core::FormatNumber(3, true, whole - 49.9);
    case TotalRounding::RoundDecimals: return core::FormatNumber(1, true, currentTotal);
    case TotalRounding::RoundUnits: return core::FormatNumber(2, true, currentTotal);
    case TotalRounding::RoundTens: return core::FormatNumber(3, true, currentTotal);
  }
  return {};
}

QString AssignedTotalText(double total) { return core::FormatNumber(TotalsFormat(), true, total); }

bool RewriteAssignedTotalText(QString& text) {
  double value = 0;
  if (!core::ParseNumber(text, value, TotalsFormat())) {
    core::ShowError(QStringLiteral("dati numerici errati"));
    return false;
  }
  text = AssignedTotalText(value);
  return true;
}

void RestoreInitialTotal(AssignTotalView& view) {
  view.currentTotal = view.initialTotal;
  view.totalText = AssignedTotalText(view.initialTotal);
}

void TakeCalculatorResult(AssignTotalView& view, const QString& result) {
  view.totalText = result;
  RewriteAssignedTotalText(view.totalText);
  double value = 0;
  // Parsed from the rewritten box, so the rounding buttons start from the number shown, not from
  // digits the totals format dropped.
  view.currentTotal = core::ParseNumber(view.totalText, value, TotalsFormat()) ? value : 0;
}

AssignTotalView PrepareAssignTotal(const QString& caption, const QString& label, double total,
                                   const AssignTotalOptions& options) {
  AssignTotalView v;
  v.caption = caption;
  v.label = label;
  v.initialTotal = v.currentTotal = total;
  v.totalText = AssignedTotalText(total);
  v.scopeVisible = options.showScope;
  v.scopeEnabled = options.scopeEnabled;
  v.allRows = !options.scopeEnabled || core::Customisation().AssignTotalAllRows;
  const auto mode = static_cast<AmountEditMode>(core::Customisation().AmountEditRecalcMode);
  v.byPrice = !(mode == AmountEditMode::ChainedDiscounts || mode == AmountEditMode::SingleDiscount);
  v.integerDiscounts = mode == AmountEditMode::ChainedDiscounts;
  v.vatNoteVisible = options.showVatNote;
  return v;
}

bool AssignTotalDialog(const QString& caption, const QString& label, AssignTotalAnswer& answer,
                       const AssignTotalOptions& options) {
  AssignTotalView view = PrepareAssignTotal(caption, label, answer.total, options);
  const bool confirmed = g_assignTotalWindow && g_assignTotalWindow->run(view);
  if (confirmed) {
    answer.total = core::TextToFloatOrWarn(view.totalText, TotalsFormat());
    // With the scope hidden there is no choice to read: a current row that holds a line is then
    // taken alone.
    answer.currentRowOnly = view.scopeVisible ? (view.scopeEnabled && !view.allRows) : options.scopeEnabled;
    answer.byPrice = view.byPrice;
    answer.integerDiscounts = view.integerDiscounts;
  }
  // Skipped unless the user could choose: a disabled scope forces allRows to true, which would
  // overwrite the remembered choice.
  if (view.scopeVisible && view.scopeEnabled) core::Customisation().AssignTotalAllRows = view.allRows;
  return confirmed;
}

}  // namespace entry
