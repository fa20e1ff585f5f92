#pragma once
// Text routines used on electronic invoices (FatturaPA XML files): plain-ASCII forms of a text,
// taking the invoice out of a file that holds more than the XML, decoding a Base64 copy,
// cleaning an invoice for a plain-text reader and removing the marks a signed container
// leaves in the middle of its content.
#include <QByteArray>
#include <QString>

namespace core {

// "à" → "a'", "è"/"é" → "e'", "ì" → "i", "ò" → "o'", "ù" → "u'"; capitals unchanged.
QString AccentsToApostrophes(const QString& text);
// AccentsToApostrophes, then every character outside 32..126 becomes a blank.
QString ToPlainAsciiText(const QString& text);
// Position (from 1) of sub in text, exactly or else ignoring case; 0 when absent.
int PosIgnoreCase(const QString& sub, const QString& text);

// True when the bytes are one well-formed XML document (no DTD is loaded).
bool IsWellFormedXml(const QByteArray& bytes);

// Copies the invoice found in source (from its start to its end tag) into dest. True when
// both were found and dest was written; otherwise no dest is left behind.
bool ExtractEInvoiceXml(const QString& source, const QString& dest);

// Decodes a Base64 copy of an invoice, one element a line. False, with no dest left behind,
// when a file cannot be read or written or a line is not Base64 (the file is damaged).
bool DecodeBase64XmlFile(const QString& source, const QString& dest);

// Rewrites the file so a plain-text reader can take it (plain ASCII, CDATA opened, long blank
// runs cut); a file with nothing to change is left untouched. True when it was rewritten.
bool CleanEInvoiceXmlFile(const QString& fileName);

// The byte filter behind StripSignedContentMarks: every byte 4 and the length bytes after it
// are dropped by the container's usual layouts. markMet tells whether a byte 4 was met. A
// heuristic: its output is trusted only when it is well-formed XML.
QByteArray FilterSignedContentMarks(const QByteArray& bytes, bool& markMet);

// Removes the chunk marks of a signed container from an invoice taken out of it. The file is
// replaced only by a copy that is well-formed XML. True when it was replaced.
bool StripSignedContentMarks(const QString& fileName);

}  // namespace core
