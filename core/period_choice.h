#pragma once
// The period combos of the lists: items 1-12 the months, 13-16 the quarters, 17 the whole year of
// a given year, 18-22 the days from the day before yesterday to the day after tomorrow.
#include <QDate>

namespace core {

// The period of an item; false (dates untouched) for item 0 or an unknown item.
bool PeriodOfChoice(int item, int year, const QDate& today, QDate& from, QDate& to);

}  // namespace core
