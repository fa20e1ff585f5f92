#pragma once
// The items of the lists of the e-invoice data page, as the e-invoice units name them: the lists
// themselves are values of the document model (documents/einvoice_data_lists.h).
#include "documents/einvoice_data_lists.h"

namespace einvoice {

using EInvoiceList = documents::EInvoiceList;
using documents::EInvoiceItemCode;
using documents::EInvoiceListItem;
using documents::EInvoiceListItems;

}  // namespace einvoice
