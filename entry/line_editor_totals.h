#pragma once
// The running totals of the line editor, computed from the rows of its grid while lines are
// typed (taxable, VAT, exempt, discounts, withholding), the subtotal rows, the packages total,
// the signed text of a total, and the rounding grid of the "Vari" page that adds a rounding
// amount to each VAT bucket and to the document total.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"
#include "entry/line_formulas.h"

namespace documents {
struct Rec_TestFatt2v;
}

namespace entry {

class LineEditorGrid;

struct GridTotalsState {
  double GridTaxable = 0;
  double GridVat = 0;
  double GridExempt = 0;
  double GridDiscount = 0;
  double GridWithholding = 0;
  double GridDocumentTotal = 0;  // set by the totals display; the instalments start from it
};
GridTotalsState& GridTotals();

// What the totals depend on besides the grid and the header.
struct GridTotalsSettings {
  LineFormulaSettings formulas;
  bool pricesVatInclusive = false;
  int vatFormat = 14;
  int totalsFormat = 12;
  double defaultContributionVat = 22;
};
GridTotalsSettings CurrentGridTotalsSettings();

void AddToVatTotals(GridTotalsState& totals, double vatValue, double amount);
// Every filled row (formulas first), transport, stamp duty, expenses, withholding and
// contribution (written into the header); bad numbers left in error.
void ComputeGridTotals(const GridTotalsSettings& settings, LineEditorGrid& grid, documents::Rec_TestFatt2v& header,
                       GridTotalsState& totals, bool& error);
// The same on the editor's grid, the current header and GridTotals(), reporting bad numbers.
void ComputeGridTotals();
// Subtotal rows (code beginning with the prefix) get the quantities and amounts of the rows
// above them since the previous subtotal.
void ComputeSubtotalLines(LineEditorGrid& grid, int amountFormat, bool& error);
// The packages column's total.
QString PackagesTotalText(const LineEditorGrid& grid, int packagesFormat, int quantityFormat, bool& error);
QString SignedTotalText(bool blankIfZero, double value);

// The rounding grid: column 0 the titles, columns 1 to 4 the VAT buckets; rows "IVA %",
// "Imponibile", "Arrotond.".
struct RoundingGrid {
  std::array<QStringList, 3> rows{QStringList(5), QStringList(5), QStringList(5)};
  QString totalRounding;  // "sul totale documento"
};
RoundingGrid FillRoundingGrid(const documents::Rec_TestFatt2v& header);
// False (and the bad cells as 0) when a number could not be read; reported as "Arrotondamenti".
bool ReadRoundingGrid(const RoundingGrid& grid, documents::Rec_TestFatt2v& header);

}  // namespace entry
