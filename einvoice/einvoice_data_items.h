#pragma once
// The items of the lists of the e-invoice data page, as the e-invoice units name them: the lists
// themselves are values of the document model (documents/einvoice_data_lists.h).
#include <QStringList>

#include "documents/einvoice_data_lists.h"

namespace einvoice {

using EInvoiceList = documents::EInvoiceList;
using documents::EInvoiceItemCode;
using documents::EInvoiceListItem;
using documents::EInvoiceListItems;

// The items of the e-invoice data page's list that answers field 1..32 of the e-invoice data
// of the document parameters (payment conditions and methods, document type, withholding,
// fund, exemption nature, VAT chargeability); empty for a field with no list
QStringList EInvoiceFieldAnswerItems(int field);

}  // namespace einvoice
