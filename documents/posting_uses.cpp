// The built-in posting rows of each use.
#include "documents/posting_uses.h"

#include "core/invoice_posting_defaults.h"

namespace documents {

// Gives the default posting rows of a use: four-row literals for three uses, and the core default
// for sales invoices, reached through the break.
QString BuiltInPostingString(PostingUse use) {
  switch (use) {
    case PostingUse::RetailSale: return QStringLiteral("S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|");
    case PostingUse::Purchase: return QStringLiteral("S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||");
    case PostingUse::OtherSales: return QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|");
    case PostingUse::SalesInvoice: break;
  }
  return core::DefaultInvoicePostingAccounts();
}

// Never yields SalesInvoice: kind 1 gives OtherSales, so a caller wanting the invoice rows names
// that use itself.
PostingUse PostingUseOfKind(int kind) {
  if (kind >= 5 && kind <= 7) return PostingUse::Purchase;
  return kind == 30 ? PostingUse::RetailSale : PostingUse::OtherSales;
}

}  // namespace documents
