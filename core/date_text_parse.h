#pragma once
// Date texts read as the user types them: any separator, digits only, month names, missing
// parts taken from the reference date, two-digit years expanded.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace core {

// Every reading below may be given `refersBackFrom`, the date of the document a date refers back
// from (a linked invoice, a reference, a DdT): the parts left out of the
// text are then those of the latest such date not after it ("31/12" read in January from a
// document of 10/01/2027 is 31/12/2026), not the reference date's. A typed year reads as typed.
//
// False when a part is unreadable or the text, filled, has no digit (even after month names are
// read: "abc" is no date; an empty text is today); there is no range check ("45/13/2024"
// succeeds).
bool ParseDateText(const QString& text, quint16& day, quint16& month, quint16& year, const QDate& refersBackFrom = {});
// A date the user typed, read exactly as typed: ParseDateText's reading, false when it would
// leave a digit out (past the year), a part holds more than it can (a year past 2899, more than
// four digits) or the date is no day of the calendar. A text mixed of two dates reads as none.
bool ReadDateExactly(const QString& text, quint16& day, quint16& month, quint16& year,
                     const QDate& refersBackFrom = {});
// ReadDateExactly of a date typed in a window; false after "Data "<text>" errata" when not.
bool ReadTypedDate(const QString& text, quint16& day, quint16& month, quint16& year, const QDate& refersBackFrom = {});
// Whether a blank typed date is today's date (the reading's rule), no date, or refused as a date
// that must be there.
enum class EmptyTypedDate { Today, StaysEmpty, Refused };
// A date the user typed into a field: ReadTypedDate of it; a blank text is no date (an invalid
// date) when the field may stay empty, and refused as no date when it is Refused. False, after
// the message, when the text is refused.
bool TakeTypedDate(const QString& typed, EmptyTypedDate empty, QDate& date, const QDate& refersBackFrom = {});
// The text a date cell keeps once the user has typed into it: DateText of the date taken, empty
// for no date, or (refused, after the message) the previous text.
QString TakeTypedDateText(const QString& typed, const QString& previous, EmptyTypedDate empty,
                          const QDate& refersBackFrom = {});
bool ParseIsoDateText(const QString& text, quint16& day, quint16& month, quint16& year);
int YearOfDateText(const QString& text);          // 0 when unreadable
QString YearTextOfDateText(const QString& text);  // empty when unreadable
bool IsValidDateText(const QString& text);        // blank, or day 1-31, month 1-12, year not 0
double DateTextToDateTime(const QString& text);   // 0 and an error when unreadable
QString NormalizeDateText(const QString& text);   // readable: DateText of it
QString NormalizeDateField(const QString& text);  // empty stays empty
QString NormalizeDateText(const QString& text, const QDate& refersBackFrom);
QString NormalizeDateField(const QString& text, const QDate& refersBackFrom);
QString DropDatePrefix(const QString& text);       // "Data: 5/3/24" gives "5/3/24"
QString MonthNamesToNumbers(const QString& text);  // "5 marzo 2024" gives "5 03 2024"
QString SplitDigitDate(const QString& text);       // "120524" gives "12/05/24"
int ExpandYear(int year);                          // 0-30 to 2000s, 31-99 to 1900s, max 2899

}  // namespace core
