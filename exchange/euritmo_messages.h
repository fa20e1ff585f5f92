#pragma once
// The Euritmo messages of a document: the records of INVOIC (invoice or credit note), DESADV
// (dispatch advice) and ORDERS (order), and the INVOIC reader.
#include <QString>
#include <QStringList>

#include "exchange/euritmo_common.h"
#include "storage/archive_types.h"

namespace exchange {

// The records of the document in order, without line ends.
QStringList BuildInvoicRecords(const documents::Document& document, EdiExportRun& run);
QStringList BuildDesadvRecords(const documents::Document& document, EdiExportRun& run);
QStringList BuildOrdersRecords(const documents::Document& document, EdiExportRun& run);

// Reads an INVOIC file into the document given (header and lines, emptied first), by the
// parameters of its kind (the withholding charges); the key and the place stay. False without an archive
// or when the file cannot be opened; partyNotFound when no element of the archive matches the
// invoicee. Bad numbers and records not imported are reported at the end; IVA records past
// the fourth VAT bucket are listed among those not imported.
// A file without the records the layout requires (BGM first, at least one DET, TMA), with a record
// cut short, a control character, a line not ended by CR LF or no end at all is refused: the
// error names the file and the reason, and nothing is read.
bool ReadEuritmoInvoiceInto(documents::Document& document, const documents::DocumentParameters& parameters,
                            storage::PArchivio partyArchive, bool& partyNotFound, const QString& path);
// The reason a file cannot be an INVOIC message ("il file è vuoto", "riga 3: ..."); empty when
// its records are whole.
QString CheckEuritmoInvoicFile(const QByteArray& bytes);

}  // namespace exchange
