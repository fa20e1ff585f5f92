#pragma once
// Template variables: names written between square brackets ("[DATA OGGI]", "[NOME UTENTE]",
// a field's name) replaced by their values in formulas and in free texts of documents, labels
// and mails. A value inserted is never searched again.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace storage {

// "[" + name + "]"; empty for an empty name.
QString BracketName(const QString& name);
QString BracketUpperName(const QString& name);
// Every "[" + name + "]" of the text (found in its capitals; name given in capitals) := value.
QString ReplaceTemplateVariable(const QString& text, const QString& name, const QString& value);
// The date, time, user and company variables of formulas, in the order they are replaced.
const QStringList& GeneralVariableNames();
// The value of one of them ("DATA OGGI", "ORA OGGI", "NOME UTENTE", ...); empty for another name.
QString GeneralVariableValue(const QString& name);
// The document variables and the general ones of a free text of a document.
QString ReplaceDocumentVariables(const QString& text, const QString& progressive, const QString& documentDate,
                                 const QString& documentNumber, const QString& deliveryDate);
// Every bracketed field name := the field's value before its comment; then the bracket groups
// left are removed.
QString ReplaceFieldVariables(const QString& text, PArchivio archive, const QString& recordText);
// Removes "[...]" groups from the start while the first "]" follows the first "[".
QString RemoveBracketGroups(const QString& text);
// The first field whose bracketed name the text holds; 0 when none.
int FindFirstFieldVariable(PArchivio archive, const QString& text);
// Whether the text holds one of the document or general variables.
bool HasTemplateVariable(const QString& text);

}  // namespace storage
