#pragma once
// Records appended to the end of a shared text file of the accounts (cash-book postings,
// deadline ledgers): Windows-1252 lines ended by CR LF, every byte checked, and a file that does
// not exist yet created whole with its first lines.
#include <QString>
#include <QStringList>

namespace accounts {

// Appends lines to path; a missing file is created with headerIfNew followed by lines. False,
// after "Impossibile scrivere il file " + path, when anything failed (the file then holds
// whole records only as far as the system lets a short write be undone).
bool AppendTextLinesChecked(const QString& path, const QStringList& lines, const QStringList& headerIfNew = {});

// Whole-file rewrite of a store file (temporary file and rename); false after the message.
bool RewriteTextFileChecked(const QString& path, const QStringList& lines);

// Reads a store file into lines: Missing when it is not there, Unreadable (after a message
// naming it) when it is there but cannot be read.
enum class StoreRead { Read, Missing, Unreadable };
StoreRead ReadStoreLines(const QString& path, QStringList& lines);

// The amount as the store files keep it: " 1.50000000000000E+0001".
QString StoredAmountText(double value);
// Any real written with '.' (with or without exponent); false when the line is no number.
bool ParseStoredAmount(const QString& line, double& value);
bool ParseStoredInteger(const QString& line, int& value);

}  // namespace accounts
