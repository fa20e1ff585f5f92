#pragma once
// The preparation of a number text before it is read: printable characters only, percentages,
// the decimal point, group separators and the euro symbol. Times are read with the numbers
// (ConvertTimeText, core/number_format_parse.h), since their parts are numbers themselves.
#include <QString>

namespace core {

QString KeepPrintableAscii(const QString& text);  // codes 32 to 128 only
QString PercentToDivision(const QString& text);   // "20%" to "20/100"
QString NormalizeDecimalPoint(const QString& text);
QString RemovePoints(const QString& text);
QString RemoveBlanks(const QString& text);  // trimmed, then every blank removed
QString StripGroupingIfComma(const QString& text);
QString ReplaceEuroSymbol(const QString& text);  // "€" and "EURO" become the lire-euro rate

}  // namespace core
