#pragma once
// Received invoice files made plain: a plain XML file, a signed ".p7m" (DER or Base64/PEM,
// or an S/MIME message) or a ".m7m" (the signed file and its time stamp in one MIME message)
// becomes the one plain XML file "NomeFileVis.xml" that the import reads.
#include <QByteArray>
#include <QString>

namespace exchange {

// The plain XML of the file written into "NomeFileVis.xml" of the temporary folder, whose path
// goes to xmlFile; false, with no such file left, when the file holds no invoice (text that
// starts as XML goes on as it is, for the tree's reader to judge).
bool DecodeEInvoiceFile(const QString& fileName, QString& xmlFile);
// The same, with the reason in the user's words when it fails.
bool DecodeEInvoiceFile(const QString& fileName, QString& xmlFile, QString& problem);

// The signed part of a MIME message (the ".p7m" inside a ".m7m"), decoded from its transfer
// encoding; empty when the bytes are no MIME message holding one.
QByteArray SignedPartOfMimeMessage(const QByteArray& bytes);

}  // namespace exchange
