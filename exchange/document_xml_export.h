#pragma once
// The current document handed to an outside invoicing product as its document XML (root
// "EasyfattDocuments"), one document a file or a range of documents in one file, and the
// removal of the lines marked to stay out of a print or a transfer.
#include <QString>

#include "storage/archive_types.h"

namespace exchange {

// How a call writes the file: a whole file of one document, the start of a file with its first
// document, one more document, or only the closing tags.
enum class XmlExportPart { WholeFile = 0, StartFile = 1, AppendDocument = 2, CloseFile = 3 };

// The value as the file may hold it: plain ASCII, '&' the letter E, each angle bracket a blank,
// at most 600 characters.
QString MakeXmlSafeText(const QString& text);
// The number in the format without blanks or thousands points, decimal point; empty for 0.
QString XmlNumber(int formatCode, double value);
// "F", "N", "P", "R", "M", "O", "I", "D", "C", "Q", "H", "E", "B" or empty (Algorithms).
QString XmlDocumentTypeLetter();
struct XmlDeliveryPlace {
  QString postcode, city, province;
};
XmlDeliveryPlace ParseDeliveryCity(const QString& text);

// The text the call adds to the file (lines ended by CR LF).
QString BuildDocumentXmlText(storage::PArchivio partyArchive, XmlExportPart part);
// Writes the part (parts 0 and 1 replace the file, 2 and 3 append); false, after "Scrittura su "
// and the path, when the file cannot be written.
bool ExportDocumentXml(storage::PArchivio partyArchive, const QString& path, XmlExportPart part);

// Deletes from the current line list the lines hidden by their unit or sixth column for a
// transfer (with dropFullParcelLines also those whose parcels equal their quantity) or for a print
// with the given letters; true when any was deleted.
bool RemoveHiddenDocumentLinesOf(bool transferring, bool dropFullParcelLines, const QString& letters);

}  // namespace exchange
