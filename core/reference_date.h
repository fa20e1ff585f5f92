#pragma once
// The program's reference date, the today of every new document, default and filter: the
// computer's date (from the clock) or a fixed date chosen by the user.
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
};
// The state, loaded from the clock on first use.
ReferenceDateState& ReferenceDateGlobals();

void LoadReferenceDate();
int TodayDay();
int TodayMonth();
int TodayYear();
int TodayPacked();
// day, month, year := the reference date moved by count days.
void ReferenceDatePlusDays(int& day, int& month, int& year, int count);

}  // namespace core
