#pragma once
// The program's reference date, the today of every new document, default and filter: the
// computer's date (from the clock) or a fixed date chosen by the user. While it is the computer's,
// every read follows the clock: a program left running past midnight works on the new day.
#include <QDate>

#include "core/state.h"

namespace core {

struct ReferenceDateState {
  int TodayDay = 0;
  int TodayMonth = 0;
  int TodayYear = 0;
  int TodayPacked = 0;
  bool UsePcDate = true;        // "Utilizzare la data rilevata sul pc"
  double FixedWorkingDate = 0;  // date-time chosen by the user, used when >= 999
  int EInvoiceRulesLevel = 0;   // 0 before 1/2/2015, 1 until 31/12/2016, 2 from 1/1/2017
  bool Loaded = false;          // LoadReferenceDate has run
  QDate ClockDate;              // the clock's date when it last ran
};
// The state, loaded from the clock on first use.
ReferenceDateState& ReferenceDateGlobals();

void LoadReferenceDate();
// The working date is the computer's (no fixed date chosen): it follows the clock.
bool WorkingDateFollowsClock();
int TodayDay();
int TodayMonth();
int TodayYear();
int TodayPacked();
// day, month, year := the reference date moved by count days.
void ReferenceDatePlusDays(int& day, int& month, int& year, int count);

}  // namespace core
