// The clock: the system's, or a fixed moment set by a test.
#include "core/clock.h"

#include <optional>

namespace core {
namespace {
std::optional<QDateTime>& Fixed() {
  static std::optional<QDateTime> fixed;  // the tests' seam, outside the reset: a restart in a test keeps its moment
  return fixed;
}
}  // namespace

QDateTime Now() {
  const std::optional<QDateTime>& fixed = Fixed();
  return fixed ? *fixed : QDateTime::currentDateTime();
}
QDate CurrentDate() { return Now().date(); }
bool ClockDateIs(const QDate& date) {
  if (const std::optional<QDateTime>& fixed = Fixed()) return fixed->date() == date;
  // The local date of the system clock costs a time zone reading; the moment since the epoch does
  // not, so it is held against the bounds of the day asked last.
  struct DayBounds {
    QDate date;
    qint64 start = 0;
    qint64 end = 0;
  };
  static DayBounds day;  // a cache that checks itself against the date asked
  if (day.date != date)
    day = {date, QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch(),
           QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch()};
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  return now >= day.start && now < day.end;
}
void SetFixedClock(const QDateTime& moment) { Fixed() = moment; }
void AdvanceClock(qint64 ms) {
  std::optional<QDateTime>& fixed = Fixed();
  if (fixed) fixed = fixed->addMSecs(ms);
}
void UseSystemClock() { Fixed().reset(); }
bool IsClockFixed() { return Fixed().has_value(); }

}  // namespace core
