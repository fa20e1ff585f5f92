#pragma once
// One supplier order (kind 7) made from lines: the header filled from the supplier's master
// record and the document parameters, numbered and saved with its lines.
#include <QDate>
#include <QString>

#include "storage/archive_types.h"

namespace summaries {

// Fills the current header for a new document from the archive's current element (the party)
// and the document parameters of the current kind.
void FillHeaderFromParty(storage::PArchivio archive);

// The current lines saved as a new supplier order for the supplier named (the company name of
// the suppliers archive), dated date, in the series; true when saved, with its internal number
// appended to numbers (" - " between numbers). The order is made in the editing session's
// document, as the numbering and the store's save of a new document work only there; the
// document context is given back.
bool CreateSupplierOrder(const QString& supplier, const QDate& date, int series, QString& numbers);

}  // namespace summaries
