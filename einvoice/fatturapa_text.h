#pragma once
// The text of a FatturaPA value: the characters the format accepts (Basic Latin and the Latin-1
// Supplement, "Müller", "Hauptstraße", "città") stay as they are; control characters become
// blanks; any other character becomes its plain equivalent ("€" → "EUR", typographic quotes
// and dashes → ' " -, "č" → "c"), or a blank when it has none.
#include <QString>

namespace einvoice {

QString ToFatturaPaText(const QString& text);

}  // namespace einvoice
