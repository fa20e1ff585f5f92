#pragma once
// The two packed text formats of the records and settings: the "|" field list (each field
// followed by "|"; the last "|" may be missing when typed by hand) and the "~" field list of
// the text area of document headers (fields cleaned, trimmed and cut when written).
#include <QString>

namespace core {

// Generic fields. "Take" removes the field (and its separator) from the front of text.
QString TakeField(QString& text, const QString& sep);  // no sep: all, text emptied
QString TakeFieldTrimmed(QString& text, const QString& sep);
QString GetFirstField(const QString& text, const QString& sep);
QString TextBeforeSeparator(const QString& text, const QString& sep);                    // same as GetFirstField
QString GetSeparatedField(const QString& text, const QString& sep, int n);               // n from 0
void SetSeparatedField(QString& text, const QString& value, const QString& sep, int n);  // n from 0

// "|" lists.
QString TakeBarField(QString& text);
QString TakeBarFieldTrimmed(QString& text);
int TakeBarFieldInt(QString& text);   // 0 when unreadable
bool TakeBarFieldYes(QString& text);  // field begins with S/s
QString FirstBarField(const QString& text);
QString NthBarField(const QString& text, int n);  // n from 1
QString GetBarField(const QString& text, int n);  // n from 0; empty when missing
QString MakeBarField(const QString& value);       // cleaned, "|" made a blank, then "|"
QString IntBarField(int n);                       // decimal text + "|"
QString IntToBarFieldClean(int n);
QString FlagBarField(bool flag);                               // "S|" or "N|"
int IndexInBarList(const QString& text, const QString& list);  // 0-based; 0 when absent
QString LookupInParallelLists(const QString& key, const QString& keys, const QString& values);
QString TakeDollarField(QString& text);  // "$" field, trimmed

// "~" lists.
QString MakeTildeField(const QString& text);
void AppendTildeFieldMax(const QString& text, int maxLength, QString& packed);  // 300 when <= 0
void AppendTildeField(const QString& text, QString& packed);
QString TakeTildeField(QString& packed);
QString GetTildeField(const QString& text, int n);               // n from 1
void SetTildeField(QString& text, const QString& value, int n);  // n from 1, when it exists

// One field of a separated text line; a field starting with `quote` runs to the next quote.
void TakeQuotedField(QString& text, const QString& sep, const QString& quote, QString& field);
// A person's name line split into surname (first) and first names (rest).
void SplitAtDashOrBlank(QString& first, QString& rest, const QString& text);

}  // namespace core
