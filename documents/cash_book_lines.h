#pragma once
// The cash-book lines an invoice's posting writes, named as the posting describes them and as the
// cancellation of its postings finds them again: one rule for both, since the cash-book record
// holds no key of the document, only its date, account, code and description.
#include <QString>

namespace documents {

struct Rec_TestFatt2v;

// The lines, in the order a posting writes them: the taxable amount, the VAT, its reversal under
// split payment, the total.
enum class CashBookLine { Taxable, Vat, VatReversal, Total };

// What names the document on each of its lines: the first letter of its name, ".", its number with
// its series, " di " and the party, and a blank ("F.02 di Verdi Marco ").
QString CashBookDocumentLabelOf(const Rec_TestFatt2v& h, int series);
// A line's description as the posting writes it for that label ("F.02 di Verdi Marco (Imp)"),
// without what a posting may put around it (the split-payment mark of a sale after it, a cost
// centre before it): the text the cancellation looks for within the descriptions.
QString CashBookLineTextOf(const QString& label, CashBookLine line);

}  // namespace documents
