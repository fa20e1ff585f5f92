#pragma once
// A document handed to an outside invoicing product as its document XML (root
// "EasyfattDocuments"), one document a file or a range of documents in one file, and the
// removal of the lines marked to stay out of a print or a transfer.
#include <QString>

#include "documents/document_value.h"
#include "exchange/exchange_services.h"
#include "storage/archive_types.h"

namespace exchange {

// The value as the file may hold it: plain ASCII, '&' the letter E, each angle bracket a blank,
// at most 600 characters.
QString MakeXmlSafeText(const QString& text);
// The number in the format without blanks or thousands points, decimal point; empty for 0.
QString XmlNumber(int formatCode, double value);
// "F", "N", "P", "R", "M", "O", "I", "D", "C", "Q", "H", "E", "B" or empty (Algorithms).
QString XmlDocumentTypeLetterOf(int kind, const documents::Rec_TestFatt2v& h);
struct XmlDeliveryPlace {
  QString postcode, city, province;
};
XmlDeliveryPlace ParseDeliveryCity(const QString& text);

// The text the call adds to the file (lines ended by CR LF), by the document kind's parameters.
QString BuildDocumentXmlText(const documents::Document& document, const documents::DocumentParameters& parameters,
                             storage::PArchivio partyArchive, XmlExportPart part);
// ExportDocumentXml is a service (exchange_services.h).

// Deletes from the current line list the lines hidden by their unit or sixth column for a
// transfer (with dropFullParcelLines also those whose parcels equal their quantity) or for a print
// with the given letters; true when any was deleted.
// The same in the lines given, of a document of the kind given (whose letter a mark may name).
bool RemoveHiddenDocumentLinesOf(documents::LineChain lines, int kind, bool transferring, bool dropFullParcelLines,
                                 const QString& letters);

}  // namespace exchange
