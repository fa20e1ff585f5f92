#pragma once
// The first-entry posting rows of issued invoices ("InvoicePostingAccounts") as a new
// installation has them, and the repair of a stored value whose rows post nothing, so that no
// window ever shows, and no save ever writes back, rows that were never filled.
#include <QString>

namespace core {

// "S|04|EIF01|S|05|EIF01|S|06|EIF01|": the taxable amount on account 04, the tax on 05, the
// total on 06, each under the code EIF01.
QString DefaultInvoicePostingAccounts();
// True when the rows are bare: every row holds at most its flag ("S", "N" or nothing) and no
// account or movement code ("N|||N|||N|||", "|||||", blank): nothing could ever be posted.
bool IsBarePostingString(const QString& text);
// The rows to use: the stored ones when they are not bare, else the older value kept with the
// customisation when it is not (nine characters at least), else the built-in rows.
QString UsableInvoicePostingAccounts(const QString& stored, const QString& legacy);

}  // namespace core
