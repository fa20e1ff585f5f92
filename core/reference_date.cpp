// The reference date: the clock's date, or the date the user fixed, and the e-invoice rules
// level that follows from it.
#include "core/reference_date.h"

#include "core/clock.h"
#include "core/packed_date_calendar.h"
#include "core/packed_date_numbers.h"

namespace core {
namespace reference_date {
ReferenceDateState& Raw() { return StateOf<ReferenceDateState>(); }
QDate FixedDate(const ReferenceDateState& s) {
  return !s.UsePcDate && s.FixedWorkingDate >= 999 ? DateFromDateTime(s.FixedWorkingDate) : QDate();
}
}  // namespace reference_date

ReferenceDateState& ReferenceDateGlobals() {
  ReferenceDateState& s = reference_date::Raw();
  // Read again when the clock has passed into another day, so that no command or window works
  // on the day the program started.
  if (!s.Loaded || (!reference_date::FixedDate(s).isValid() && !ClockDateIs(s.ClockDate))) LoadReferenceDate();
  return s;
}

bool WorkingDateFollowsClock() { return !reference_date::FixedDate(reference_date::Raw()).isValid(); }

void LoadReferenceDate() {
  ReferenceDateState& s = reference_date::Raw();
  s.ClockDate = CurrentDate();
  const QDate fixed = reference_date::FixedDate(s);
  const QDate date = fixed.isValid() ? fixed : s.ClockDate;
  s.TodayYear = date.year();
  s.TodayMonth = date.month();
  s.TodayDay = date.day();
  s.TodayPacked = PackDate(s.TodayDay, s.TodayMonth, s.TodayYear);
  if (s.TodayPacked >= PackDate(1, 1, 2017)) {
    s.EInvoiceRulesLevel = 2;
  } else if (s.TodayPacked >= PackDate(1, 2, 2015)) {
    s.EInvoiceRulesLevel = 1;
  } else {
    s.EInvoiceRulesLevel = 0;
  }
  s.Loaded = true;
}

int TodayDay() { return ReferenceDateGlobals().TodayDay; }
int TodayMonth() { return ReferenceDateGlobals().TodayMonth; }
int TodayYear() { return ReferenceDateGlobals().TodayYear; }
int TodayPacked() { return ReferenceDateGlobals().TodayPacked; }

void ReferenceDatePlusDays(int& day, int& month, int& year, int count) {
  day = TodayDay();
  month = TodayMonth();
  year = TodayYear();
  AddDays(day, month, year, count);
}

}  // namespace core
