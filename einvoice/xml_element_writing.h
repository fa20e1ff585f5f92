#pragma once
// The writers of single FatturaPA elements: every value is reduced to the format's characters,
// escaped, trimmed, checked against the format's lengths and cut, and every defect becomes an
// entry of the creation's error list. A creation never stops: the file keeps a line for every mandatory
// element, empty or not.
#include <QString>
#include <QStringView>

#include "einvoice/xml_writer_context.h"

namespace einvoice {

// One output line: `indent` blanks and the text.
void AddXmlLine(XmlWriterContext& ctx, int indent, const QString& text);
// The opening tag of a block as a line; the block's number is quoted by later entries.
void OpenXmlBlock(XmlWriterContext& ctx, int indent, const QString& openingTag, const QString& blockNumber);

// A value as it enters the file: the format's characters (ToFatturaPaText), "&", "<", ">" escaped, trimmed.
QString PrepareXmlValue(const QString& value);
// The first `maximum` characters of a prepared value, cut before an entity that would not fit.
QString CutXmlValue(const QString& prepared, int maximum);

// "<name>value</name>"; an empty mandatory value is written as an empty pair of tags and is an
// error, an empty optional one writes nothing. Lengths are of the escaped text. A value in the
// format's characters with nothing to trim, within its lengths, is checked once and written
// straight into the file's text, escaped on the way; any other goes through PrepareXmlValue.
void WriteMandatoryElement(XmlWriterContext& ctx, int indent, const QString& name, QStringView value, int maximum,
                           int minimum);
void WriteOptionalElement(XmlWriterContext& ctx, int indent, const QString& name, QStringView value, int maximum,
                          int minimum);

// "n -> block - message" (with " sulla linea " + n inside a detail line); counted.
void AddXmlError(XmlWriterContext& ctx, const QString& message);
// "Attenzione! -> block - message"; not counted.
void AddXmlWarning(XmlWriterContext& ctx, const QString& message);

// While allFilled is set, a blank value turns it off.
void MarkGroupFilled(XmlWriterContext& ctx, const QString& value);

}  // namespace einvoice
