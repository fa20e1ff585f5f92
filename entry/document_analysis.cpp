// The document analysis: the rows, the merge by article, totals and averages, the repricing and
// the colours of the grid.
#include "entry/document_analysis.h"

#include "core/access_rights.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace entry {

namespace {

// Builds the cost and profit table of the current document as formatted text, and supplies the
// repricing and the cell colours that go with it. ComputeAnalysisRows walks the linked lines,
// brings prices and costs to values without VAT, then adds a row or merges into an earlier one,
// and closes with totals and averages from its own running sums. RepriceDocumentLines writes into
// those same lines, so rows computed before it must be computed again.
DocumentAnalysisWindow* g_analysisWindow = nullptr;

struct AnalysisPrintState {
  QString columnMask;
};

// The order is shared with AnalysisHeadings and with the row literal in ComputeAnalysisRows, which
// are filled by position; AnalysisFontColour also relies on profit, markup and margin being last.
enum AnalysisColumn : int {
  kColCode,
  kColDescription,
  kColUnit,
  kColQuantity,
  kColDiscount,
  kColPrice,
  kColAmount,
  kColLastCost,
  kColTotalCost,
  kColProfit,
  kColMarkup,
  kColMargin
};

struct Formats {
  int quantity, price, totals, cost, percent;
};
Formats CurrentFormats() {
  const core::SystemDataState& s = core::SystemData();
  // Filled by position, so the order must follow the members of Formats.
  return {s.QuantityFormat, s.SalePriceFormat, s.TotalsFormat, s.PurchaseCostFormat, s.PercentMinusFormat};
}

QString Percent(double value, int code) {
  return value == 0 ? QString() : core::FormatNumber(code, true, value).remove(QLatin1Char(' ')) + QStringLiteral(" %");
}
// Merged rows keep no numbers beside their text, so running values are read back from the cells
// with the same format code that wrote them.
double Cell(const QStringList& row, int column, int code) { return core::TextToFloatDef0(row[column], code); }

}  // namespace

void InstallDocumentAnalysisWindow(DocumentAnalysisWindow* window) { g_analysisWindow = window; }

QString& AnalysisPrintColumnMask() { return core::StateOf<AnalysisPrintState>().columnMask; }

QStringList AnalysisHeadings(bool sales) {
  return {QStringLiteral("Codice"),
          QStringLiteral("Descrizione"),
          QStringLiteral("UM"),
          QStringLiteral("Q.t\u00e0"),
          QStringLiteral("Sc.%"),
          sales ? QStringLiteral("Prezzo") : QStringLiteral("Costo"),
          QStringLiteral("Importo"),
          QStringLiteral("Costo Ult."),
          QStringLiteral("Costo Tot."),
          sales ? QStringLiteral("Utile") : QStringLiteral("Aumento"),
          sales ? QStringLiteral("Ricarico %") : QStringLiteral(" in %"),
          sales ? QStringLiteral("Margine %") : QStringLiteral(" in %")};
}

std::vector<QStringList> ComputeAnalysisRows(bool sales, const AnalysisOptions& options) {
  const Formats f = CurrentFormats();
  const bool vatInclusive = documents::ArePricesVatInclusiveForSide(sales);
  const bool costsInclusive = core::SystemData().PurchaseCostsIncludeVat;
  double sumQuantity = 0, sumGross = 0, sumNet = 0, sumCost = 0, sumProfit = 0;
  std::vector<QStringList> rows;
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) {
    const documents::Rec_DettFatt2v& l = node->REC;
    QStringList* target = nullptr;
    if (options.mergeByCode)
      for (QStringList& row : rows)
        if (row[kColCode] == l.CODART) {
          // The pointer stays valid because the merge branch finishes with continue before any
          // push_back can move the rows.
          target = &row;
          break;
        }
    const double netPrice = core::RemoveVatIf(vatInclusive, l.PRZ, l.IVA3);
    const double netCost = core::RemoveVatIf(costsInclusive, l.CstUlt, l.IVA3);
    // Gross leaves the line discounts out while net comes from the computed line amount; the
    // average discount below is the gap between their sums.
    const double gross = l.QTA1 * netPrice;
    const double net = core::RemoveVatIf(vatInclusive, documents::ComputeLineAmount(node), l.IVA3);
    // Left before the sums are touched, so a skipped line adds neither its quantity nor its cost
    // to the totals.
    if (net == 0 && !options.zeroAmounts) continue;
    const double totalCost = netCost * l.QTA1;
    const double profit = net - totalCost;
    sumQuantity += l.QTA1;
    sumGross += gross;
    sumNet += net;
    sumCost += totalCost;
    sumProfit += profit;
    // Markup compares the discounted price with the cost: price 100, factor 0.9 and cost 60 give
    // 1.5, hence 50 %. Without a cost it stays 0, which Percent shows as blank.
    const double quotient =
        netCost == 0 ? 0 : documents::ComputeDiscountFactor(l.SC1, l.SC2, l.SC_3) * netPrice / netCost;
    const double markup = quotient == 0 ? 0 : quotient * 100 - 100;
    // Margin relates profit to the amount and not to the cost: net 180 with cost 120 leaves 60,
    // which is 33.3 %.
    const double margin = net == 0 ? 0 : profit * 100 / net;
    if (target) {
      QStringList& row = *target;
      const double q = Cell(row, kColQuantity, f.quantity) + l.QTA1;
      const double amount = Cell(row, kColAmount, f.totals) + net;
      const double cost = Cell(row, kColTotalCost, f.totals) + totalCost;
      row[kColQuantity] = core::FormatNumber(f.quantity, true, q);
      row[kColAmount] = core::FormatNumber(f.totals, true, amount);
      // A merged price is the average after discounts: 2 pieces for 20 and 3 for 60 give 80 / 5 =
      // 16. Quantities that cancel out leave the cell blank instead of dividing by zero.
      row[kColPrice] = q == 0 ? QString() : core::FormatNumber(f.price, true, amount / q);
      row[kColTotalCost] = core::FormatNumber(f.totals, true, cost);
      row[kColProfit] = core::FormatNumber(f.totals, true, Cell(row, kColProfit, f.totals) + profit);
      row[kColLastCost] = q == 0 ? QString() : core::FormatNumber(f.cost, true, cost / q);
      // These three belonged to the first line alone and are not recomputed for the merged row, so
      // they are blanked.
      row[kColDiscount] = row[kColMarkup] = row[kColMargin] = QString();
      continue;
    }
    rows.push_back({l.CODART, l.DSCR, l.UM3, core::FormatNumber(f.quantity, true, l.QTA1),
                    documents::FormatDiscountText(l.SC1, l.SC2, l.SC_3), core::FormatNumber(f.price, true, netPrice),
                    core::FormatNumber(f.totals, true, net), core::FormatNumber(f.cost, true, netCost),
                    core::FormatNumber(f.totals, true, totalCost), core::FormatNumber(f.totals, true, profit),
                    Percent(markup, f.percent), Percent(margin, f.percent)});
  }
  if (!options.withTotals) return rows;
  QStringList blank, totals, averages;
  for (int c = 0; c < kAnalysisColumns; ++c) blank << QString();
  totals = averages = blank;
  rows.push_back(blank);
  totals[kColDescription] = QStringLiteral("Totali");
  totals[kColQuantity] = core::FormatNumber(f.quantity, true, sumQuantity);
  totals[kColAmount] = core::FormatNumber(f.totals, true, sumNet);
  totals[kColTotalCost] = core::FormatNumber(f.totals, true, sumCost);
  totals[kColProfit] = core::FormatNumber(f.totals, true, sumProfit);
  rows.push_back(totals);
  averages[kColDescription] = QStringLiteral("Valori Medi");
  averages[kColDiscount] = core::FormatPercentOf(true, sumGross - sumNet, sumGross);
  // This average is taken before discounts, unlike the price of a merged row; the amount next to
  // it is the discounted value per unit.
  averages[kColPrice] = core::FormatNumber(f.price, true, core::SafeDivide(sumGross, sumQuantity));
  averages[kColAmount] = core::FormatNumber(f.totals, true, core::SafeDivide(sumNet, sumQuantity));
  averages[kColLastCost] = core::FormatNumber(f.cost, true, core::SafeDivide(sumCost, sumQuantity));
  // Computed from the sums and not by averaging line percentages, so large lines weigh more: net
  // 180 over cost 120 gives 1.5, hence 50 %.
  const double quotient = core::SafeDivide(sumNet, sumCost);
  averages[kColMarkup] = Percent(quotient == 0 ? 0 : quotient * 100 - 100, f.percent);
  averages[kColMargin] = Percent(core::SafeDivide(sumProfit * 100, sumNet), f.percent);
  rows.push_back(averages);
  return rows;
}

// A user who may only look at the kind's documents is not offered prices to change.
bool IsRepricingOffered(bool sales) {
  // RepriceDocumentLines does not repeat this test, so a caller has to ask here first.
  return sales && documents::DocParams().DocLineDiscountMode != 3 &&
         core::ModuleAllowsChange(documents::GetDocumentAccessModule(documents::Doc().CurrentDocKind));
}

// Only the unit price is replaced; discounts stay as they are. Lines without a code or without a
// matching article keep their price.
void RepriceDocumentLines(int priceList) {
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) {
    if (node->REC.CODART.trimmed().isEmpty()) continue;
    const storage::PuntElem article = documents::GetLineArticle(node);
    if (!article) continue;
    double price = 0;
    // Price list 1 reads predefined field 6, list 2 field 7. When the field cannot be read the
    // line's price becomes 0 and the old one is lost.
    if (!storage::GetElementNumericPredefinedField(storage::ArticlesArchive(), article, 5 + priceList, price))
      price = 0;
    node->REC.PRZ = price;
  }
}

int AnalysisFontColour(int column, const QString& text, bool sales) {
  // The low byte holds red and the high one blue, so 0x0000FF is red and 0x800000 navy.
  constexpr int kBlack = 0x000000, kNavy = 0x800000, kMaroon = 0x000080, kGreen = 0x008000, kRed = 0x0000FF;
  if (column == kColPrice) return kNavy;
  if (column == kColLastCost || column == kColTotalCost) return kMaroon;
  // The sign is read from the text: in sales a minus is red and the rest green, while in purchases
  // a minus means the cost fell and is green.
  if (column >= kColProfit) return (text.contains(QLatin1Char('-')) != sales) ? kGreen : kRed;
  return kBlack;
}

int AnalysisCellColour(int row, int column) {
  const int base = row % 2 == 1 ? 0xFFFFFF : core::SystemData().SalesGridColor;
  // The shift applies to whichever base the row has, so the alternating rows stay visible in the
  // two emphasised columns.
  return column == kColAmount || column == kColTotalCost ? int(core::AdjustColorBrightness(quint32(base), -6)) : base;
}

bool ShowDocumentAnalysis(const QString& caption, bool sales) {
  return g_analysisWindow != nullptr && g_analysisWindow->run(caption, sales);
}

}  // namespace entry
