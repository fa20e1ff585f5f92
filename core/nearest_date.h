#pragma once
// Dates typed without their year that stand beside a document's date rather than before it (the
// start of an invoice's payment terms): the parts left out are those of the date nearest the
// document's, before or after it, whenever it is typed ("31/12" beside an invoice of 15/12/2026
// is 31/12/2026, also typed in January; "31/01" is 31/01/2027). A typed year reads as typed.
#include <QDate>
#include <QString>

#include "core/date_text_parse.h"

namespace core {

// ReadDateExactly's date of the text, its parts left out taken from the date nearest `nearTo`;
// without `nearTo` as ReadDateExactly reads it. False when the text is no date.
bool ReadDateNearest(const QString& text, QDate& date, const QDate& nearTo);
// TakeTypedDateText of a date typed so: refused (after the message) as any typed date.
QString TakeTypedDateTextNearest(const QString& typed, const QString& previous, EmptyTypedDate empty,
                                 const QDate& nearTo);
// NormalizeDateField of a date typed so: empty stays empty, an unreadable text is told.
QString NormalizeDateFieldNearest(const QString& text, const QDate& nearTo);

}  // namespace core
