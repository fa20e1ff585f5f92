// The e-invoice data of a document as its print shows them: document type, stamp duty,
// currency, reasons, recipient data, payment, the reference tables and the exchange-system data.
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "documents/document_records.h"
#include "documents/document_texts.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_services.h"

namespace einvoice {

namespace einvoice_print_data {

// A row of a reference table: its name + ": ", then each filled column as two blanks, its
// label, a blank and the value; empty when columns 1, 5 and 6 are all empty.
QString ReferenceRow(const QString& name, const EInvoiceTable& table, int row) {
  static const char* const kLabels[] = {"Lin.", "N.", "", "Id", "Cod.", "CUP", "CIG"};
  if (core::IsBlank(table.cell(row, 0)) && core::IsBlank(table.cell(row, 4)) && core::IsBlank(table.cell(row, 5)))
    return {};
  QString text = name + QStringLiteral(": ");
  for (int c = 0; c < table.columns && c < int(std::size(kLabels)); ++c) {
    const QString value = table.cell(row, c).trimmed();
    if (value.isEmpty()) continue;
    text += QStringLiteral("  ") + QString::fromLatin1(kLabels[c]) + QLatin1Char(' ') + value;
  }
  return text;
}

// Row k of the first switched-on table among order, contract, agreement, receipt, linked invoices.
QString FirstReferenceRow(const EInvoiceData& d, int row) {
  const struct {
    bool on;
    const EInvoiceTable* table;
    const char* name;
  } tables[] = {{d.CheckBox_212, &d.StringGrid_212, "Ordine"},
                {d.CheckBox_213, &d.StringGrid_213, "Contratto"},
                {d.CheckBox_214, &d.StringGrid_214, "Convenzione"},
                {d.CheckBox_215, &d.StringGrid_215, "Ricezione"},
                {d.CheckBox_216, &d.StringGrid_216, "Fatture Collegate"}};
  for (const auto& t : tables)
    if (t.on) return ReferenceRow(QString::fromLatin1(t.name), *t.table, row);
  return {};
}

// The rows of a table joined by " - ", each row's filled cells joined by one blank.
QString JoinedRows(const EInvoiceTable& table) {
  QStringList rows;
  for (int r = 0; r < table.rows.size(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columns; ++c)
      if (!table.cell(r, c).trimmed().isEmpty()) cells << table.cell(r, c).trimmed();
    if (!cells.isEmpty()) rows << cells.join(QLatin1Char(' '));
  }
  return rows.join(QStringLiteral(" - "));
}

QString PaymentRow(const EInvoiceTable& table, int row) {
  QStringList cells;
  for (int c = 0; c < table.columns; ++c)
    if (!table.cell(row, c).trimmed().isEmpty()) cells << table.cell(row, c).trimmed();
  return cells.join(QLatin1Char(' '));
}

QString Text(const EInvoicePageState& page, int n) {
  const EInvoiceData& d = page.Data;
  if (n >= 54 && n <= 56) return d.StringGrid_Causale.cell(n - 54, 0);
  if (n >= 72 && n <= 76) return d.CheckBox_24 ? PaymentRow(d.StringGrid_242, n - 72) : QString();
  if (n >= 77 && n <= 81) return FirstReferenceRow(d, n - 77);
  switch (n) {
    case 51: return EInvoiceListItem(EInvoiceList::DocumentType, d.Cb_TipDoc4);
    case 52: return d.CheckBox_BolVirt ? d.Ed_21162 : QString();
    case 53: return d.Cbt_Divisa4;
    case 57: return d.Ed_Rif_126;
    case 58: return d.Ed_CodUf1;
    case 59: return page.SpinEdit_Inv > 0 ? QString::number(page.SpinEdit_Inv) : QString();
    case 60: return d.Ed_ProgrFile1;
    case 61: return d.Ed_NumInvio1;
    case 62: return d.Ed_TitOnor6;
    case 63: return d.Ed_NumEori6;
    case 64: return core::FlagToSN(d.CheckBox_Fis6);
    case 65: return core::NormalizeNationCode(d.Ed_IT6);
    case 66: return core::FlagToSOrBlank(d.RadioButton_UPA6);
    case 67: return core::FlagToSOrBlank(d.RadioButton_Prv6());
    case 68: return d.Ed_PecCl1;
    case 71: return d.CheckBox_24 ? EInvoiceListItem(EInvoiceList::PaymentConditions, d.Cb_TipoPag6) : QString();
    case 82: return d.CheckBox_217 ? JoinedRows(d.StringGrid_217) : QString();
    case 83: return d.CheckBox_25 ? JoinedRows(d.StringGrid_25) : QString();
    case 84: return EInvoiceListItem(EInvoiceList::WithholdingType, d.Cb_TipRit4);
    case 85: return EInvoiceListItem(EInvoiceList::WithholdingReason, d.Cb_CasPag4);
    case 86: return EInvoiceListItem(EInvoiceList::FundType, d.Cb_TpCas4);
    case 87: return EInvoiceListItem(EInvoiceList::FundExemption, d.Cb_EsCas4);
    case 88: return d.Ed_RifAmm4;
    case 89:
    case 90:
    case 91: return page.Sdi.edits.value(n - 82);  // "Riferimento file Sdi", "Consegna", "Data consegna"
    case 92:
      return page.Sdi.ComboBox_StatoFE > 0 ? documents::GetEInvoiceStatusName(page.Sdi.ComboBox_StatoFE) : QString();
    default: return {};
  }
}

}  // namespace einvoice_print_data

void LoadDocumentEInvoicePrintData(const documents::Rec_TestFatt2v& header) {
  LoadDocumentEInvoiceData(header.sFattutaPa);
  LoadSdiDataIntoForm(header.sDati_SdI, header);
}

bool EInvoicePrintDataLoaded() { return !EInvoicePage().Data.Ed_NumInvio1.trimmed().isEmpty(); }

QString EInvoicePrintText(int n) { return einvoice_print_data::Text(EInvoicePage(), n); }

}  // namespace einvoice
