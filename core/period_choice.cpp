/*
 * Turns a combo item into its first and last day, both included in the period.
 */
#include "core/period_choice.h"

namespace core {

bool PeriodOfChoice(int item, int year, const QDate& today, QDate& from, QDate& to) {
  if (item <= 0 || item > 22) return false;
  if (item <= 12) {
    from = QDate(year, item, 1);
    to = QDate(year, item, from.daysInMonth());
  } else if (item <= 16) {
    // Item 15 starts at month 7: 1 July to 30 September.
    from = QDate(year, (item - 13) * 3 + 1, 1);
    to = from.addMonths(3).addDays(-1);
  } else if (item == 17) {
    from = QDate(year, 1, 1);
    to = QDate(year, 12, 31);
  } else {
    from = to = today.addDays(item - 20);
  }
  return true;
}

}  // namespace core
