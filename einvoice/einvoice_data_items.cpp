// The lists of the e-invoice data page that answer the e-invoice fields of the document parameters.
#include "einvoice/einvoice_data_items.h"

namespace einvoice {

QStringList EInvoiceFieldAnswerItems(int field) {
  struct FieldList {
    int field;
    EInvoiceList list;
  };
  static constexpr FieldList kFieldLists[] = {
      {7, EInvoiceList::PaymentConditions}, {8, EInvoiceList::PaymentMode},        {23, EInvoiceList::DocumentType},
      {24, EInvoiceList::WithholdingType},  {25, EInvoiceList::WithholdingReason}, {26, EInvoiceList::FundType},
      {27, EInvoiceList::FundExemption},    {29, EInvoiceList::VatChargeability},
  };
  for (const FieldList& f : kFieldLists)
    if (f.field == field) return EInvoiceListItems(f.list);
  return {};
}

}  // namespace einvoice
