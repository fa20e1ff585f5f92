#pragma once
// The first-entry posting rows a use starts with at installation ("Inizializza"): sales invoices
// printed and posted (three rows), retail sales, purchase documents, the other sales documents;
// and the use of a document kind's posting frame.
#include <QString>

namespace documents {

enum class PostingUse { SalesInvoice, RetailSale, Purchase, OtherSales };
// "S|04|EIF01|S|05|EIF01|S|06|EIF01|" for sales invoices: per row the flag, account and code.
QString BuiltInPostingString(PostingUse use);
// The four-row use of a document kind's posting frame: purchase kinds 5 to 7, the retail sale
// (kind 30), else the sales documents.
PostingUse PostingUseOfKind(int kind);

}  // namespace documents
