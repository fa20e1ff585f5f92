#pragma once
// The cash book a new company starts with: the account list every built-in posting row and
// default names (the till, the banks, the taxable amount, the VAT, the invoice totals of sales
// and purchases, the collections' mirror account and the retail takings), and the movement
// codes those rows and defaults post with, in the till's and the banks' code files.
#include <QString>
#include <QStringList>

namespace accounts {

// "Conti.Dat" of a new company: pairs of kind line ("C01") and name ("Cassa").
QStringList DefaultAccountLines();
// A code file of a new company: pairs of code ("EIF01") and description.
QStringList DefaultMovementCodeLines();

// Writes the account list and the two shared code files into folder, each only when it is
// missing; an existing file is left byte for byte. False when a file could not be written.
bool WriteDefaultCashBook(const QString& folder);

}  // namespace accounts
