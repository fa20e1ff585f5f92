// The sale in progress: layout, typed cells, rows and lines, totals, number texts.
#include "retail/retail_sale.h"

#include <QLocale>
#include <QTime>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/line_pricing.h"
#include "retail/loyalty_points.h"
#include "retail/retail_services.h"
#include "storage/check_characters.h"

namespace retail {

RetailSaleState& RetailSale() { return core::StateOf<RetailSaleState>(); }

void ResetRetailSale() {
  RetailSaleState& s = RetailSale();
  const int kept[] = {s.saleNumber, s.saleOperator};
  const bool fromLineEditor = s.fromLineEditor;
  s = RetailSaleState{};
  s.saleNumber = kept[0];
  s.saleOperator = kept[1];
  s.fromLineEditor = fromLineEditor;
}

int SaleColumnOfField(int field, bool custom, const QString& layout) {
  if (!custom || field < 1 || field > 19) return field;
  const int position = int(layout.toUpper().indexOf(QChar(QLatin1Char('A').unicode() + field - 1))) + 1;
  return position >= 1 && position <= 19 ? position : field;
}

int SaleFieldOfColumn(int column, bool custom, const QString& layout) {
  for (int field = 1; field <= 19; ++field)
    if (SaleColumnOfField(field, custom, layout) == column) return field;
  return column;
}

QString EnteredQuantity(const QString& text, int row, const QString& above) {
  if (text.trimmed() == QLatin1String("+") && row >= 2) return above;
  return text;
}

int UsedSaleRows(const SaleGrid& grid) {
  int last = 0;
  for (int r = 1; r <= grid.count(); ++r)
    if (grid.row(r).used()) last = r;
  return last;
}

void SaleGridToLines(const SaleGrid& grid, bool onlyMarked) {
  documents::FreeDocumentLines();
  bool anyMarked = false;
  if (onlyMarked)
    for (const SaleRow& row : grid.rows) anyMarked = anyMarked || !row[kSaleCopy].trimmed().isEmpty();
  const core::SystemDataState& s = core::SystemData();
  for (const SaleRow& row : grid.rows) {
    if (!row.used()) continue;
    if (anyMarked && row[kSaleCopy].trimmed().isEmpty()) continue;
    documents::ARTC* node = documents::NewDocumentLine();
    documents::Rec_DettFatt2v& r = node->REC;
    r.CODART = row[kSaleCode].trimmed();
    r.DSCR = row[kSaleDescription];
    r.QTA1 = core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
    documents::ParseDiscountText(r.DSCR, row[kSaleDiscount], r.SC1, r.SC2, r.SC_3);
    r.PRZ = core::TextToFloatDef0(row[kSalePrice], s.SalePriceFormat);
    r.IVA3 = core::TextToFloatDef0(row[kSaleVat], core::Tables().VatRateFormat);
    r.UM3 = row[kSaleUnit];
    node->Importo3 = core::TextToFloatDef0(row[kSaleAmount], s.AmountFormat);
    documents::AppendDocumentLine(node);
  }
}

void SaleLinesToGrid(SaleGrid& grid) {
  grid.rows.clear();
  const core::SystemDataState& s = core::SystemData();
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    const documents::Rec_DettFatt2v& r = p->REC;
    SaleRow row;
    row[kSaleCode] = r.CODART;
    row[kSaleDescription] = r.DSCR;
    row[kSaleQuantity] = core::FormatNumber(s.QuantityFormat, true, r.QTA1);
    row[kSaleDiscount] = documents::FormatDiscountText(r.SC1, r.SC2, r.SC_3);
    row[kSalePrice] = core::FormatNumber(s.SalePriceFormat, true, r.PRZ);
    row[kSaleVat] = core::FormatNumber(core::Tables().VatRateFormat, false, r.IVA3);
    row[kSaleUnit] = r.UM3;
    const double amount = documents::ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3) * r.PRZ * r.QTA1;
    row[kSaleAmount] = core::FormatNumber(s.AmountFormat, true, amount);
    grid.rows << row;
  }
}

SaleTotals ComputeSaleTotals(const SaleGrid& grid, bool isReturn) {
  SaleTotals t;
  const core::SystemDataState& s = core::SystemData();
  for (const SaleRow& row : grid.rows) {
    if (!row.used()) continue;
    const double amount = core::TextToFloatDef0(row[kSaleAmount], s.AmountFormat);
    const double vat = core::TextToFloatDef0(row[kSaleVat], core::Tables().VatRateFormat);
    if (s.SalePricesIncludeVat) {
      const double taxable = amount / (1 + vat / 100);
      t.taxable += taxable;
      t.tax += amount - taxable;
    } else {
      t.taxable += amount;
      t.tax += amount * vat / 100;
    }
    t.quantity += core::TextToFloatDef0(row[kSaleQuantity], s.QuantityFormat);
  }
  t.taxable = core::RoundByFormat(s.AmountFormat, false, t.taxable);
  t.tax = core::RoundByFormat(s.AmountFormat, false, t.tax);
  t.total = t.taxable + t.tax;
  if (isReturn) {
    t.taxable = -t.taxable;
    t.tax = -t.tax;
    t.total = -t.total;
    t.quantity = -t.quantity;
  }
  return t;
}

int OpeningPriceList(int parameter) { return parameter <= 0 ? 1 : parameter; }

QString PriceListNote(int list) { return list == 7 ? QStringLiteral("Viene applicato il Costo Ultimo") : QString(); }

QString SaleNumberText(int number, int saleOperator) {
  QString text = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
  if (core::WS().MultiUserMode) text = QString::number(core::WS().WorkstationUserCode) + QLatin1Char('/') + text;
  if (saleOperator > 0) text += QStringLiteral("/U%1").arg(saleOperator, 2, 10, QLatin1Char('0'));
  return text;
}

QString SaleJournalDescription(const QString& timeText) {
  const RetailSaleState& s = RetailSale();
  QString text = s.reference;
  if (s.addPoints && !s.cardCode.trimmed().isEmpty()) text += QLatin1Char(' ') + s.cardCode.trimmed();
  if (s.insertTime) text += QStringLiteral(" [") + timeText + QLatin1Char(']');
  return text;
}

}  // namespace retail
