// The line editor's running totals and its rounding grid.
#include "entry/line_editor_totals.h"

#include <cmath>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "entry/header_editor.h"
#include "entry/line_editor_grid.h"

namespace entry {

namespace {

constexpr int kRoundingCode = 30;  // up to eight decimals

}  // namespace

GridTotalsState& GridTotals() { return core::StateOf<GridTotalsState>(); }

// CurrentLineFormulaSettings leaves editable unset, so it is filled in from the header editor
// here. When it is false, RecalcRowFormulas changes nothing and the totals are taken from the
// cells as they stand.
GridTotalsSettings CurrentGridTotalsSettings() {
  GridTotalsSettings s;
  s.formulas = CurrentLineFormulaSettings();
  s.formulas.editable = HeaderEditor().DocumentEditable;
  s.pricesVatInclusive = documents::ArePricesVatInclusive();
  s.vatFormat = core::Tables().VatRateFormat;
  s.totalsFormat = core::SystemData().TotalsFormat;
  s.defaultContributionVat = documents::DocParams().DocContributionVat;
  return s;
}

// The rate is looked up from vatValue, which is a code and not a percentage. With a rate of 22, an
// amount of 200 adds 200 to the taxable and 44 to the VAT. Code 0 means exempt, while another code
// whose rate is 0 still counts as taxable.
void AddToVatTotals(GridTotalsState& t, double vatValue, double amount) {
  if (!core::IsNonZero(amount)) return;
  if (vatValue != 0) {
    t.GridTaxable += amount;
    t.GridVat += amount * core::GetVatRateOfCode(vatValue) / 100;
  } else {
    t.GridExempt += amount;
  }
}

void ComputeGridTotals(const GridTotalsSettings& s, LineEditorGrid& grid, documents::Rec_TestFatt2v& h,
                       GridTotalsState& t, bool& error) {
  documents::ResetInternalNoteLines();
  // The sums restart from zero because each call goes through the whole grid again.
  // GridDocumentTotal is left alone, since the totals display sets it.
  t.GridTaxable = t.GridVat = t.GridExempt = t.GridDiscount = t.GridWithholding = 0;
  const int last = grid.lastFilledRow();
  for (int r = 1; r <= last; ++r) {
    // A note, point-of-sale or reference line is text only: it counts nothing.
    if (documents::IsSpecialLineCode(grid.field(kFieldCode, r).trimmed())) continue;
    // This must run before the cells are read, because the formulas may rewrite the quantity and
    // the price of the row.
    RecalcRowFormulas(s.formulas, grid, r, error);
    const double q = core::TextToFloatFlag(grid.field(kFieldQuantity, r), s.formulas.quantityFormat, error);
    const double p = core::TextToFloatFlag(grid.field(kFieldPrice, r), s.formulas.priceFormat, error);
    // A separate flag is needed because error may already be set by an earlier row or cell, and
    // testing it would drop this row as well.
    bool badVat = false;
    const double v = core::TextToFloatFlag(grid.field(kFieldVat, r), s.vatFormat, badVat);
    if (badVat) {  // reported with the others; a VAT that cannot be read is never counted
      error = true;
      continue;
    }
    // The value of the line before its discount and without VAT. For quantity 2, price 50 without
    // VAT and a discount factor of 0.9, f is 100, 10 goes to the discounts and 90 to the taxable
    // or exempt total.
    const double f = core::RemoveVatIf(s.pricesVatInclusive, p * q, v);
    const QString description = grid.field(kFieldDescription, r);
    const double g = documents::GetDiscountTextFactor(description, grid.field(kFieldDiscount, r));
    t.GridDiscount += (1 - g) * f;
    // A gift adds its VAT but no taxable or exempt amount: a net value of 90 at a rate of 22 adds
    // just 19.80 of VAT.
    if (documents::IsGiftLine(description)) {
      t.GridVat += core::GetVatRateOfCode(v) * g * f / 100;
    } else {
      AddToVatTotals(t, v, g * f);
    }
  }
  if (h.TrasportoDoc != 0) {
    double a = h.TrasportoDoc;
    // Below 0.5 in absolute value the transport is a fraction of the taxable total of the lines:
    // 0.05 on 1000 gives 50. From 0.5 up it is an amount. The expenses must be added after this,
    // or they would enter the base.
    if (std::abs(a) < 0.5) a *= t.GridTaxable;
    AddToVatTotals(t, h.IVATRASP, a);
  }
  // Code 0 sends the stamp duty to the exempt total, whatever the VAT of the lines.
  AddToVatTotals(t, 0, h.SPEBOLLI);
  AddToVatTotals(t, h.IVAVARIE, h.SPEVARIE);
  if (h.PercRitAcc != 0) {
    // A positive value is a percentage of taxable plus exempt, with transport, stamp duty and
    // expenses already in but not the contribution below. A negative one is a fixed amount: -150
    // withholds 150.
    const double w = h.PercRitAcc >= 0 ? h.PercRitAcc * (t.GridTaxable + t.GridExempt) / 100 : -double(h.PercRitAcc);
    t.GridWithholding = core::RoundByFormat(s.totalsFormat, true, w);
  }
  if (h.PercContrb3 > 0) {
    // The base is read before the contribution is added to it: 4 percent of a taxable 1000 gives
    // 40, which then raises the taxable to 1040 if its VAT code is not 0.
    h.TotaleContrb = core::RoundByFormat(s.totalsFormat, true, h.PercContrb3 * t.GridTaxable / 100);
    // The default code is stored in the header itself, so it stays there after this calculation.
    if (h.IvaContrb3 == 0) h.IvaContrb3 = float(s.defaultContributionVat);
    AddToVatTotals(t, h.IvaContrb3, h.TotaleContrb);
  }
  // It comes last because it sums the amount cells that RecalcRowFormulas has just written.
  ComputeSubtotalLines(grid, s.formulas.amountFormat, error);
}

void ComputeGridTotals() {
  bool error = false;
  ComputeGridTotals(CurrentGridTotalsSettings(), EditorLines(), documents::DocHeader(), GridTotals(), error);
  core::ReportNumericErrors(error, QStringLiteral("Quantità / Prezzo / IVA"));
}

// Rows with quantities 2 and 3 and amounts 10 and 15 give a subtotal of 5 and 25, and the next one
// starts again from zero. Rows after the last subtotal are shown in none.
void ComputeSubtotalLines(LineEditorGrid& grid, int amountFormat, bool& error) {
  const int last = grid.lastFilledRow();
  double s = 0, t = 0;
  for (int r = 1; r <= last; ++r) {
    if (documents::IsSubtotalLineCode(grid.field(kFieldCode, r))) {
      for (int c = 1; c < grid.columnCount(); ++c) {
        const int f = EditorFieldAt(c);
        // The subtotal row keeps its code, description and last extra column. Everything else from
        // column 1 on is blanked before the two sums are written.
        if (f != kFieldCode && f != kFieldDescription && f != kFieldExtra6) grid.setCell(c, r, QString());
      }
      grid.setField(kFieldQuantity, r, core::FormatNumber(amountFormat, true, s));
      grid.setField(kFieldAmount, r, core::FormatNumber(amountFormat, true, t));
      s = t = 0;
    } else {
      s += core::TextToFloatFlag(grid.field(kFieldQuantity, r), amountFormat, error);
      t += core::TextToFloatFlag(grid.field(kFieldAmount, r), amountFormat, error);
    }
  }
}

QString PackagesTotalText(const LineEditorGrid& grid, int packagesFormat, int quantityFormat, bool& error) {
  double sum = 0;
  const int last = grid.lastFilledRow();
  // The cells are read with the packages format, but the sum is shown with the quantity format.
  for (int r = 1; r <= last; ++r) sum += core::TextToFloatFlag(grid.field(kFieldPackages, r), packagesFormat, error);
  return core::FormatNumber(quantityFormat, true, sum);
}

QString SignedTotalText(bool blankIfZero, double value) {
  const QString text = core::FormatNumber(core::SystemData().TotalsFormat, blankIfZero, value);
  // Only a positive value needs a sign added here.
  return value > 0 ? QStringLiteral("+") + text : text;
}

RoundingGrid FillRoundingGrid(const documents::Rec_TestFatt2v& h) {
  const int totals = core::SystemData().TotalsFormat;
  RoundingGrid g;
  g.rows[0][0] = QStringLiteral("IVA %");
  g.rows[1][0] = QStringLiteral("Imponibile");
  g.rows[2][0] = QStringLiteral("Arrotond.");
  // Buckets are numbered from 1 in the header arrays too, so the same index serves both and column
  // 0 stays free for the titles.
  for (int i = 1; i <= documents::kVatBuckets; ++i) {
    g.rows[0][i] = documents::FormatVatCodeLabel(h.ALQ_IVA[i]);
    g.rows[1][i] = core::FormatNumber(totals, true, h.TOTALI_IMP[i]);
    g.rows[2][i] = core::FormatNumber(kRoundingCode, true, h.ArrotVentIva[i]);
  }
  g.totalRounding = core::FormatNumber(totals, true, h.ArrotTotDoc);
  return g;
}

bool ReadRoundingGrid(const RoundingGrid& g, documents::Rec_TestFatt2v& h) {
  bool error = false;
  for (int i = 1; i <= documents::kVatBuckets; ++i) {
    // The text is read with the same code FillRoundingGrid wrote it with. Cells go into the header
    // one by one, so it has already changed when the result is false.
    h.ArrotVentIva[i] = float(core::TextToFloatFlag(g.rows[2][i], kRoundingCode, error));
  }
  h.ArrotTotDoc = float(core::TextToFloatFlag(g.totalRounding, core::SystemData().TotalsFormat, error));
  core::ReportNumericErrors(error, QStringLiteral("Arrotondamenti"));
  return !error;
}

}  // namespace entry
