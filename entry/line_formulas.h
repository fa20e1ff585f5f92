#pragma once
// The line formulas of a document kind: a line's price, quantity and additional columns
// computed from the other cells of its row in the line editor's grid, and the row's amount
// computed again after them.
#include <QString>
#include <array>

namespace entry {

class LineEditorGrid;

// The formulas and switches of the kind, and what else a row's recalculation depends on.
struct LineFormulaSettings {
  bool usePriceFormula = false;
  QString priceFormula;
  bool useQuantityFormula = false;
  QString quantityFormula;
  bool useUnitFormula = false;
  QString unitFormula;
  QString unitFormulaUnit;
  bool computeExtraColumns = false;
  std::array<QString, 6> extraFormulas;  // "Inizializza con ..." of the additional columns
  std::array<int, 6> extraFormatCodes{1, 1, 1, 1, 1, 1};
  int quantityFormat = 14;
  int priceFormat = 3;
  int amountFormat = 2;
  int purchaseCostFormat = 24;
  bool editable = true;  // DocumentEditable
  bool purchaseSide = false;
  bool commercialCostMapped = false;    // the articles keep their own commercial cost
  bool packagesFollowQuantity = false;  // an article is current, packages derived from the quantity
};
// The settings of the current kind and side.
LineFormulaSettings CurrentLineFormulaSettings();

// The formula's value on a grid row, formatted with the code; empty for "0" and "0/0". A text
// that cannot be evaluated gives 0 and sets error.
QString EvaluateLineFormula(const QString& formula, int code, bool withQuantity, bool withPrice,
                            const LineEditorGrid& grid, int row, bool& error);
// A column's text when its formula text holds line variables, else the cell as it is.
QString EvaluateColumnFormula(const QString& cell, const QString& formula, int code, const LineEditorGrid& grid,
                              int row, bool& error);
void ApplyQuantityFormula(const QString& formula, const LineFormulaSettings& settings, LineEditorGrid& grid, int row,
                          bool& error);
// The formulas that apply to the row, then its amount (and the purchase cost); false when the
// document is not editable. Numbers that could not be read are left in error for the caller to
// report once.
bool RecalcRowFormulas(const LineFormulaSettings& settings, LineEditorGrid& grid, int row, bool& error);
// The same with the current settings, reporting bad numbers.
void RecalcRowFormulas(LineEditorGrid& grid, int row);

struct LineFormulasState {
  bool RowRecalculated = false;  // read by the editing loop
};
LineFormulasState& LineFormulas();

}  // namespace entry
