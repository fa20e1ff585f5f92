#pragma once
// The items of the lists of the e-invoice data page. A stored index refers to this order, so
// it never changes; each item is the code, blanks and the standard's description, and the
// code written into the XML is taken from the start of the item.
#include <QString>
#include <QStringList>

namespace einvoice {

enum class EInvoiceList {
  DocumentType,            // Cb_TipDoc4, ordinary invoice
  SimplifiedDocumentType,  // Cb_TipDoc4, simplified invoice
  PaymentConditions,       // Cb_TipoPag6
  PaymentMode,             // Cb_CondPag6
  VatChargeability,        // Cb_EsigIva5
  WithholdingType,         // Cb_TipRit4
  FundType,                // Cb_TpCas4
  WithholdingReason,       // Cb_CasPag4
  FundExemption,           // Cb_EsCas4
  Currency,                // Cbt_Divisa4 (a text, offered from the list)
  ArticleCodeType,         // Cbt_TipCod5 (a text, offered from the list)
};

QStringList EInvoiceListItems(EInvoiceList list);
// The item at an index, clamped into the list.
QString EInvoiceListItem(EInvoiceList list, int index);
// The code at the start of an item: its first word; empty for an item that begins with blanks.
QString EInvoiceItemCode(const QString& item);

}  // namespace einvoice
