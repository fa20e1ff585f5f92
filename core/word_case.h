#pragma once
// Words put in upper or lower case as addresses and names are written: each word capitalised,
// the articles and prepositions lower case, Roman numerals kept when asked.
#include <QString>

namespace core {

QString LowerArticles(const QString& text, bool keepUpperI);  // " Il " → " il " and the like
QString CapitalizeAsAddress(const QString& text);             // "VIA DI SOTTO" → "Via di Sotto"
QString CapitalizeWords(const QString& text);
QString CapitalizeWordsKeepingRoman(const QString& text);

}  // namespace core
