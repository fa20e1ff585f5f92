// Dates typed without their year, read as the date nearest a document's.
#include "core/nearest_date.h"

#include "core/date_text.h"
#include "core/text_utils.h"

namespace core {

namespace nearest_date {

using DateReader = bool (*)(const QString&, quint16&, quint16&, quint16&, const QDate&);

// Each reading refers back from one anchor: from `nearTo` itself it is the latest such date not
// after it; from a month, a year and four years later, the earliest after it (a day typed alone
// recurs every month, a day and month every year, 29/02 every four). The nearest of them wins,
// the earlier on a tie.
bool ReadNearest(DateReader read, const QString& text, const QDate& nearTo, QDate& date) {
  date = QDate();
  const QDate anchors[] = {nearTo, nearTo.addMonths(1), nearTo.addYears(1), nearTo.addYears(4)};
  for (const QDate& anchor : anchors) {
    quint16 day = 0, month = 0, year = 0;
    if (!read(text, day, month, year, anchor)) return false;
    const QDate candidate(year, month, day);
    if (!candidate.isValid()) return false;
    if (!date.isValid() || qAbs(nearTo.daysTo(candidate)) < qAbs(nearTo.daysTo(date))) date = candidate;
  }
  return true;
}

}  // namespace nearest_date

bool ReadDateNearest(const QString& text, QDate& date, const QDate& nearTo) {
  return nearest_date::ReadNearest(ReadDateExactly, text, nearTo, date);
}

QString TakeTypedDateTextNearest(const QString& typed, const QString& previous, EmptyTypedDate empty,
                                 const QDate& nearTo) {
  QDate date;
  if (!IsBlank(typed) && ReadDateNearest(typed, date, nearTo)) return DateText(date.day(), date.month(), date.year());
  return TakeTypedDateText(typed, previous, empty);  // blank, or refused as any typed date and told
}

QString NormalizeDateFieldNearest(const QString& text, const QDate& nearTo) {
  const QString dated = DropDatePrefix(TrimControls(text));
  QDate date;
  // A text that is all prefix ("abc") is no date: told as NormalizeDateField tells it.
  if (dated.isEmpty() || !nearest_date::ReadNearest(ParseDateText, dated, nearTo, date))
    return NormalizeDateField(text);
  return DateText(date.day(), date.month(), date.year());
}

}  // namespace core
