#pragma once
// One supplier order (kind 7) made from lines: the header filled from the supplier's master
// record and the document parameters, numbered and saved with its lines.
#include <QDate>
#include <QString>

#include "storage/archive_types.h"

namespace documents {
struct Document;
struct DocumentParameters;
class DocumentLines;
}  // namespace documents

namespace summaries {

// Fills the header of a new document (kind and number in its ref) from the archive's current
// element (the party) and the parameters of its kind given.
void FillHeaderFromPartyOf(documents::Document& document, storage::PArchivio archive,
                           const documents::DocumentParameters& p);

// The lines given saved as a new supplier order for the supplier named (the company name of the
// suppliers archive), dated date, in the series; true when saved, with its internal number
// appended to numbers (" - " between numbers). The order is made and saved as a value: the
// editing session's document is not touched.
bool CreateSupplierOrderOf(const QString& supplier, const QDate& date, int series,
                           const documents::DocumentLines& lines, QString& numbers);

}  // namespace summaries
