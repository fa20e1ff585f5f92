// Line formulas on the rows of the line editor's grid.
#include "entry/line_formulas.h"

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/line_formula_variables.h"
#include "documents/line_pricing.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "masters/analysis_categories.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace {

// The text a cell gives a formula: "0" for a blank cell, else its number in plain digits.
QString VariableText(const QString& cell) {
  // A blank cell must become a digit, or the formula would be left with an operator and no
  // operand.
  return cell.trimmed().isEmpty() ? QStringLiteral("0") : core::NormalizeDecimalPoint(cell.trimmed());
}

// The variables in the order they are substituted, with the field each stands for.
struct FormulaVariable {
  const char* name;
  int field;
};
// $SC, $PR and $QT are missing because EvaluateLineFormula handles them itself: the discount has
// to be converted first, and price and quantity are optional. Each name is a dollar sign and two
// characters, so none is the beginning of another.
constexpr FormulaVariable kPlainVariables[] = {
    {"$IM", kFieldAmount},     {"$IV", kFieldVat},        {"$CS", kFieldCost},       {"$CM", kFieldCategory6},
    {"$CA", kFieldCategory3},  {"$CB", kFieldCategory4},  {"$CC", kFieldCategory5},  {"$NC", kFieldPackages},
    {"$C1", kFieldExtra1},     {"$C2", kFieldExtra1 + 1}, {"$C3", kFieldExtra1 + 2}, {"$C4", kFieldExtra1 + 3},
    {"$C5", kFieldExtra1 + 4}, {"$C6", kFieldExtra6},
};

QString ValueOfVariable(const FormulaVariable& v, const LineEditorGrid& grid, int row) {
  const QString cell = grid.field(v.field, row);
  if (v.field == kFieldVat && cell.contains(QLatin1Char('-'))) return QStringLiteral("0");
  // This range test relies on the category fields being numbered in one run that starts with
  // kFieldCategory6 and ends with kFieldCategory5. Just the digits at the start of the cell enter
  // the formula.
  if (v.field >= kFieldCategory6 && v.field <= kFieldCategory5) return VariableText(masters::GetLeadingDigits(cell));
  // The cost goes through CostCellText here as it does when RecalcRowFormulas writes it, so the
  // cell's raw text is not used.
  if (v.field == kFieldCost) return VariableText(CostCellText(cell, EditorColumns().MayShowCosts));
  return VariableText(cell);
}

}  // namespace

LineFormulasState& LineFormulas() { return core::StateOf<LineFormulasState>(); }

// The editable flag is not filled in here; callers set it from the header editor before they
// recalculate.
LineFormulaSettings CurrentLineFormulaSettings() {
  const documents::DocumentParameters& p = documents::DocParams();
  LineFormulaSettings s;
  s.usePriceFormula = p.DocUsePriceFormula;
  s.priceFormula = p.DocPriceFormula;
  s.useQuantityFormula = p.DocUseQuantityFormula;
  s.quantityFormula = p.DocQuantityFormula;
  s.useUnitFormula = p.DocUseUnitQuantityFormula;
  s.unitFormula = p.DocUnitQuantityFormula;
  s.unitFormulaUnit = p.DocUnitQuantityUnit;
  s.computeExtraColumns = p.DocComputeExtraColumns;
  for (int i = 0; i < 6; ++i) {
    // The parameters number the extra columns from 1, the settings from 0. A rounding code that is
    // not positive is replaced by 1.
    s.extraFormulas[i] = p.ExtraColumnFormulas[i + 1];
    s.extraFormatCodes[i] = p.ExtraColumnRounding[i + 1] > 0 ? p.ExtraColumnRounding[i + 1] : 1;
  }
  s.quantityFormat = core::SystemData().QuantityFormat;
  s.priceFormat = documents::GetPriceFormatCode();
  s.amountFormat = documents::GetAmountFormatCode();
  s.purchaseCostFormat = core::SystemData().PurchaseCostFormat;
  s.purchaseSide = !documents::IsSalesSideKind();
  s.commercialCostMapped = storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), storage::kArtCommercialCost);
  s.packagesFollowQuantity = storage::ArticlesArchive()->PElemtr != nullptr && !documents::ManageDeliveredQuantity() &&
                             (p.DocPackagesMode == 1 || p.DocPackagesMode == 2);
  return s;
}

// Variables are replaced as text and the resulting expression is then worked out: "$NC*12" on a
// row with 3 packages becomes "3*12" and gives 36. With withQuantity or withPrice false that
// variable stays unreplaced, so a formula cannot feed on the value it is about to set.
QString EvaluateLineFormula(const QString& formula, int code, bool withQuantity, bool withPrice,
                            const LineEditorGrid& grid, int row, bool& error) {
  QString t = formula;
  const QString description = grid.field(kFieldDescription, row);
  t.replace(QLatin1String("$SC"),
            VariableText(documents::FormatDiscountTextAsPercent(description, grid.field(kFieldDiscount, row))));
  if (withPrice) t.replace(QLatin1String("$PR"), VariableText(grid.field(kFieldPrice, row)));
  for (const FormulaVariable& v : kPlainVariables) t.replace(QLatin1String(v.name), ValueOfVariable(v, grid, row));
  if (withQuantity) t.replace(QLatin1String("$QT"), VariableText(grid.field(kFieldQuantity, row)));
  // An empty row turns a formula such as "$IM/$QT" into "0/0". The result is then a blank cell,
  // with no division tried and no error raised.
  if (t == QLatin1String("0/0") || t == QLatin1String("0")) return {};
  return core::FormatNumber(code, true, core::TextToFloatFlag(t, code, error));
}

QString EvaluateColumnFormula(const QString& cell, const QString& formula, int code, const LineEditorGrid& grid,
                              int row, bool& error) {
  // The replacement is case-sensitive, so a formula typed in small letters is raised to capitals
  // first.
  const QString g = formula.trimmed().toUpper();
  // Without variables there is nothing to compute, and what was typed in the cell is kept.
  if (!documents::HasLineFormulaVariables(g)) return cell;
  return EvaluateLineFormula(g, code, true, true, grid, row, error);
}

void ApplyQuantityFormula(const QString& formula, const LineFormulaSettings& settings, LineEditorGrid& grid, int row,
                          bool& error) {
  grid.setField(kFieldQuantity, row,
                EvaluateLineFormula(formula, settings.quantityFormat, false, true, grid, row, error));
  // Packages entered for the old quantity would no longer match the computed one, so the cell is
  // emptied.
  if (settings.packagesFollowQuantity) grid.setField(kFieldPackages, row, QString());
}

// The steps depend on their order: extra columns, quantity, price, then amount and cost. It
// returns false only when the document is not editable, and the row is then untouched.
bool RecalcRowFormulas(const LineFormulaSettings& s, LineEditorGrid& grid, int row, bool& error) {
  if (!s.editable) return false;
  LineFormulas().RowRecalculated = true;
  const QString description = grid.field(kFieldDescription, row);
  // A gift shows no amount and runs no formulas, but its quantity and price stay, since
  // ComputeGridTotals needs them for the VAT.
  if (documents::IsGiftLine(description)) {
    grid.setField(kFieldAmount, row, QString());
    return true;
  }
  if (s.computeExtraColumns) {
    // The extra columns see the quantity, price and amount from before this pass. A later column
    // sees the new value of an earlier one. The six fields must be numbered consecutively.
    for (int i = 0; i < 6; ++i) {
      const int field = kFieldExtra1 + i;
      grid.setField(
          field, row,
          EvaluateColumnFormula(grid.field(field, row), s.extraFormulas[i], s.extraFormatCodes[i], grid, row, error));
    }
  }
  // The formula tied to a unit of measure wins over the general quantity formula. Units are
  // compared without regard to case or outer spaces.
  const bool unitApplies = s.useUnitFormula && documents::HasLineFormulaVariables(s.unitFormula) &&
                           grid.field(kFieldUnit, row).trimmed().toUpper() == s.unitFormulaUnit.trimmed().toUpper();
  if (unitApplies) {
    ApplyQuantityFormula(s.unitFormula, s, grid, row, error);
  } else if (s.useQuantityFormula && documents::HasLineFormulaVariables(s.quantityFormula)) {
    ApplyQuantityFormula(s.quantityFormula, s, grid, row, error);
  }
  if (s.usePriceFormula && documents::HasLineFormulaVariables(s.priceFormula)) {
    // The price formula runs after the quantity one, so $QT already has its new value here.
    grid.setRowPriceText(row, EvaluateLineFormula(s.priceFormula, s.priceFormat, true, false, grid, row, error),
                         s.priceFormat);
  }
  // Quantity and price are read back from the grid, so they carry the rounding of their display
  // formats.
  const double q = core::TextToFloatFlag(grid.field(kFieldQuantity, row), s.quantityFormat, error);
  const double p = RowLinePrice(grid, row, s.priceFormat, error);
  // The net unit price: 10 with a discount factor of 0.9 gives 9, and with quantity 3 the amount
  // is 27.
  const double net = documents::GetDiscountTextFactor(description, grid.field(kFieldDiscount, row)) * p;
  const double amount = net * q;
  core::WarnIfHugeValues(q, amount);
  grid.setField(kFieldAmount, row, core::FormatNumber(s.amountFormat, true, amount));
  // On the purchase side the net unit price, 9 in that example, becomes the cost of the row,
  // replacing what the cell held. This is skipped when the archive has a commercial cost field
  // mapped.
  if (s.purchaseSide && !s.commercialCostMapped) {
    grid.setField(kFieldCost, row,
                  CostCellText(core::FormatNumber(s.purchaseCostFormat, true, net), EditorColumns().MayShowCosts));
  }
  return true;
}

// For a single row, with the current settings. Bad numbers are reported at once, while the other
// form leaves them in error so that ComputeGridTotals can report once for the whole grid.
void RecalcRowFormulas(LineEditorGrid& grid, int row) {
  LineFormulaSettings s = CurrentLineFormulaSettings();
  s.editable = HeaderEditor().DocumentEditable;
  bool error = false;
  RecalcRowFormulas(s, grid, row, error);
  core::ReportNumericErrors(error, QString());
}

}  // namespace entry
